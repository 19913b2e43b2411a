/*
 * Inspects a state of the drying film for conditions that undermine its figures. Look measures the
 * state against the limits of the models and their data; a finding that leaves the run usable goes
 * to Warn, which keeps the first of each kind, while an unstable solution is returned as a text
 * giving the reason. The order matters: the stability test comes first, because the activity test
 * after it relies on a stable solution.
 */
#include "drying_watch.h"

#include <algorithm>

#include "drying_summary.h"

namespace filmdry {

namespace {

// Keys by which Warn tells the kinds apart, so each needs its own value.
enum Kind {
    kAirOutsideAntoine,
    kFilmOutsideAntoine,
    kFilmOutsideChiT,
    kFilmOutsideChiPhi2,
    kNoFreeVolume,
    kSupersaturated,
    kOutsideFitData
};

constexpr double kMicrometrePerCm = 1e4;
constexpr int kDigits = 4;

std::string Figure(double value) { return FigureText(value, kDigits); }
std::string Temperature(double T) { return FigureText(T) + " °C"; }

std::string AntoineRange(const DryingParams& p)
{
    return "the range of the Antoine constants (" + FigureText(p.antoine_tmin) + " to " + Temperature(p.antoine_tmax) +
           ")";
}

// The limits themselves count as inside, and NaN limits never report anything.
bool OutsideAntoine(const DryingParams& p, double T) { return T < p.antoine_tmin || T > p.antoine_tmax; }

/// Whether `value` lies outside min … max; never when they are NaN (no range).
bool Outside(double value, double min, double max) { return value < min || value > max; }

}  // namespace

// Drops a kind already met, so the stored time and text are those of its first occurrence.
void StepWatch::Warn(int kind, double t, std::string text)
{
    if (std::find(met_.begin(), met_.end(), kind) != met_.end()) return;
    met_.push_back(kind);
    warnings_.push_back({t, std::move(text)});
}

// Returns a text only when the solution is unstable; the checks below that point add warnings and
// end in nullopt.
std::optional<std::string> StepWatch::Look(double t, std::span<const double> y)
{
    const DryingParams& p = system_.Params();
    const std::size_t n = static_cast<std::size_t>(system_.Nodes());
    const double T = system_.Temperature(y);
    const auto place = [&](std::size_t node) {
        return Figure(system_.Heights(y)[node] * kMicrometrePerCm) + " µm above the substrate";
    };
    const auto at = [&](std::size_t node) { return "at t = " + Figure(t) + " s, " + place(node); };

    // Flory–Huggins for a polymer of large molar volume: ∂ln a1/∂ln φ1 =
    // φ2·(1 − 2χφ1), which vanishes at the spinodal; beyond it D < 0.
    std::size_t wettest = n - 1;
    // Starts from the surface and moves only to a strictly wetter node, so among equals the one
    // nearest the surface is named.
    for (std::size_t k = n - 1; k-- > 0;)
        if (y[k] > y[wettest]) wettest = k;
    const double phi1 = system_.Phi1(y[wettest]);
    // The wettest node decides: for chi > 0 this falls as phi1 rises, and for chi ≤ 0 it stays at
    // 1 or above. With chi = 0.8, phi1 = 0.5 gives 0.2, and 0.7 gives −0.12, unstable.
    const double stability = 1.0 - 2.0 * p.chi * phi1;
    if (stability <= 0.0) {
        return "the solution turns unstable " + place(wettest) + ": 1 - 2*chi*phi1 = " + Figure(stability) +
               " (chi = " + Figure(p.chi) + ", phi1 = " + Figure(phi1) +
               "), where it splits into two phases and D changes sign; check chi and omega1";
    }
    // In a stable solution a1 rises with phi1, so the wettest node has the largest. It can pass 1
    // before instability: chi = 0.6 and phi1 = 0.8 give a1 ≈ 1.001 with stability still 0.04.
    const double a1 = system_.Activity(y[wettest]);
    if (a1 > 1.0) {
        Warn(kSupersaturated, t,
             "the solution is supersaturated (a1 = " + Figure(a1) + " > 1, past the binodal) " + at(wettest) +
                 " (phi1 = " + Figure(phi1) + ")");
    }

    // The air is checked apart from the film, which may still be within the range when the air is
    // not.
    const double air = system_.Air().t_air;
    if (OutsideAntoine(p, air))
        Warn(kAirOutsideAntoine, t, "the air (" + Temperature(air) + ") lies outside " + AntoineRange(p));
    if (OutsideAntoine(p, T)) {
        Warn(kFilmOutsideAntoine, t,
             "the film (" + Temperature(T) + ") left " + AntoineRange(p) + " at t = " + Figure(t) + " s");
    }

    if (Outside(T, p.chi_tmin, p.chi_tmax)) {
        Warn(kFilmOutsideChiT, t,
             "the film (" + Temperature(T) + ") left the range chi was measured over (" + FigureText(p.chi_tmin) +
                 " to " + Temperature(p.chi_tmax) + ") at t = " + Figure(t) + " s");
    }
    // Goes from the surface down and stops at the first node outside, so the warning names the one
    // nearest the surface. The test k-- > 0 lets the unsigned index reach 0 without wrapping.
    for (std::size_t k = n; k-- > 0;) {
        const double phi2 = 1.0 - system_.Phi1(y[k]);
        if (!Outside(phi2, p.chi_phi2_min, p.chi_phi2_max)) continue;
        Warn(kFilmOutsideChiPhi2, t,
             "phi2 left the range chi was measured over (" + FigureText(p.chi_phi2_min) + " to " +
                 FigureText(p.chi_phi2_max) + "): " + Figure(phi2) + " " + at(k));
        break;
    }

    // A polynomial of degree 8 extrapolates wildly past its data.
    if (p.d_model == DiffusionModel::Transfit) {
        for (std::size_t k = n; k-- > 0;) {
            const double omega = system_.Omega1(y[k]);
            if (!Outside(omega, p.omega_min, p.omega_max)) continue;
            Warn(kOutsideFitData, t,
                 "omega1 left the range of the transfit fit's data (" + FigureText(p.omega_min) + " to " +
                     FigureText(p.omega_max) + "), where its D is extrapolated: " + Figure(omega) + " " + at(k));
            break;
        }
    }

    // The surface dries first: look from there down.
    for (std::size_t k = n; k-- > 0;) {
        // False at every node unless the free-volume model is in use, so other models pass through
        // without a warning.
        if (!system_.FreeVolumeVanished(y[k], T)) continue;
        Warn(kNoFreeVolume, t,
             "D was taken as 0 where the free volume vanished, first " + at(k) + " (omega1 = " +
                 Figure(system_.Omega1(y[k])) + ", T = " + Temperature(T) + ")");
        break;
    }
    return std::nullopt;
}

}  // namespace filmdry

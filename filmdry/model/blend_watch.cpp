/*
 * Checks the accepted states of a two-solvent run one at a time and words what it finds. Look
 * first asks whether a node splits into two phases and, if so, returns the reason at once;
 * otherwise it goes on to supersaturation, the Antoine range and vanished free volume, and hands
 * each finding to Warn. Warn remembers the kinds already met across calls, so one object belongs
 * to one run.
 */
#include "blend_watch.h"

#include <algorithm>

#include "drying_summary.h"

namespace filmdry {

namespace {

enum Kind { kAirOutsideAntoine, kFilmOutsideAntoine, kNoFreeVolume, kSupersaturated };

constexpr double kMicrometrePerCm = 1e4;
constexpr int kDigits = 4;

std::string Figure(double value) { return FigureText(value, kDigits); }
std::string Temperature(double T) { return FigureText(T) + " °C"; }

std::string AntoineRange(const DryingParams& p)
{
    return "the range of solvent 1's Antoine constants (" + FigureText(p.antoine_tmin) + " to " +
           Temperature(p.antoine_tmax) + ")";
}

bool OutsideAntoine(const DryingParams& p, double T) { return T < p.antoine_tmin || T > p.antoine_tmax; }

}  // namespace

void BlendWatch::Warn(int kind, double t, std::string text)
{
    // A kind already met is dropped, so the time and place kept are those of the first finding,
    // even if a later state is worse.
    if (std::find(met_.begin(), met_.end(), kind) != met_.end()) return;
    met_.push_back(kind);
    warnings_.push_back({t, std::move(text)});
}

std::optional<std::string> BlendWatch::Look(double t, std::span<const double> y)
{
    const DryingParams& p = system_.Params();
    const std::size_t n = static_cast<std::size_t>(system_.Nodes());
    const double T = system_.Temperature(y);
    const auto at = [&](std::size_t node) {
        return "at t = " + Figure(t) + " s, " + Figure(system_.Heights(y)[node] * kMicrometrePerCm) +
               " µm above the substrate";
    };
    const auto fractions = [&](std::size_t k) {
        return "omega1 = " + Figure(system_.Omega(y[2 * k], y[2 * k + 1], 0)) +
               ", omega2 = " + Figure(system_.Omega(y[2 * k], y[2 * k + 1], 1));
    };
    // The test comes before the decrement, so the body sees n - 1 down to 0 and the unsigned index
    // is not used once it wraps. Splitting is looked for ahead of the warnings: a state that ends
    // the run adds none.
    for (std::size_t k = n; k-- > 0;) {
        if (system_.Splits(y[2 * k], y[2 * k + 1])) {
            return "the blend splits into two phases " + at(k) + " (" + fractions(k) +
                   "), where the Flory-Huggins free energy stops being convex; check chi_solvents, chi and "
                   "solvent2_chi";
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        const std::array<double, 2> a = system_.Activities(y[2 * k], y[2 * k + 1]);
        // A value of exactly 1 passes: a1 = 1.0 with a2 = 0.4 goes on to the next node, while a1 =
        // 1.02 is reported and ends the scan.
        if (a[0] <= 1.0 && a[1] <= 1.0) continue;
        Warn(kSupersaturated, t,
             "the blend is supersaturated (a1 = " + Figure(a[0]) + ", a2 = " + Figure(a[1]) + ") " + at(k) + " (" +
                 fractions(k) + ")");
        break;
    }
    const double air = system_.Air().t_air;
    if (OutsideAntoine(p, air))
        Warn(kAirOutsideAntoine, t, "the air (" + Temperature(air) + ") lies outside " + AntoineRange(p));
    if (OutsideAntoine(p, T)) {
        Warn(kFilmOutsideAntoine, t,
             "the film (" + Temperature(T) + ") left " + AntoineRange(p) + " at t = " + Figure(t) + " s");
    }
    for (std::size_t k = n; k-- > 0;) {
        if (!system_.FreeVolumeVanished(y[2 * k], y[2 * k + 1], T)) continue;
        Warn(kNoFreeVolume, t,
             "D was taken as 0 where the free volume vanished, first " + at(k) + " (" + fractions(k) +
                 ", T = " + Temperature(T) + ")");
        break;
    }
    return std::nullopt;
}

}  // namespace filmdry

#include "evaluation.h"

#include <cmath>

#include "number_text.h"

namespace freevol {

namespace {

/// Each parameter's key and member, in the order the window reads them.
const std::pair<std::string_view, double FreeVolumeParams::*> kReadOrder[] = {
    {"m1", &FreeVolumeParams::M1},
    {"v1_star", &FreeVolumeParams::V1Star},
    {"k11_gamma", &FreeVolumeParams::K11Gamma},
    {"k21_minus_tg1", &FreeVolumeParams::K21MinusTg1},
    {"d0", &FreeVolumeParams::D0},
    {"m2j", &FreeVolumeParams::M2j},
    {"v2_star", &FreeVolumeParams::V2Star},
    {"k12_gamma", &FreeVolumeParams::K12Gamma},
    {"k22_minus_tg2", &FreeVolumeParams::K22MinusTg2},
    {"chi", &FreeVolumeParams::chi},
    {"rho_s", &FreeVolumeParams::rhoS},
    {"rho_p", &FreeVolumeParams::rhoP},
    {"t", &FreeVolumeParams::T},
    {"e", &FreeVolumeParams::E},
};

}  // namespace

FreeVolumeParams ConvertParameters(const std::function<double(std::string_view key)>& number)
{
    FreeVolumeParams p;
    for (const auto& [key, member] : kReadOrder) p.*member = number(key);
    return p;
}

FreeVolumeParams ReadParameters(const std::function<double(std::string_view key)>& number)
{
    FreeVolumeParams p = ConvertParameters(number);
    DeriveXi(p);
    return p;
}

FreeVolumeParams ReadParameters(const suite::document::Texts& texts)
{
    return ReadParameters([&](std::string_view key) {
        const auto found = texts.find(key);
        return suite::TextToFloat(found == texts.end() || found->second.empty() ? std::string() : found->second.front());
    });
}

std::optional<Diffusion> RowDiffusion(const FreeVolumeParams& params, double omega1)
{
    if (omega1 <= 0.0) return std::nullopt;
    return MutualAndSelfDiffusion(params, omega1);
}

double RowResult(const FreeVolumeParams& params, std::string_view omega1Text)
{
    if (omega1Text.empty()) return 0.0;
    const std::optional<Diffusion> row = RowDiffusion(params, suite::TextToFloat(omega1Text));
    return row ? row->D : 0.0;
}

std::string RowOutsideDomain(const FreeVolumeParams& params, double omega1)
{
    if (std::isnan(params.T) || std::isnan(omega1)) return "T or omega1 is not a number";
    if (!(params.T > -kZeroCelsius)) return "T is at or below -273 C: there is no absolute temperature";
    if (!(omega1 > 0.0)) return "omega1 is 0 or below: there is no solvent";
    if (omega1 > 1.0) return "omega1 is above 1";
    if (!(AvailableFreeVolume(params, omega1) > 0.0)) return "there is no free volume at this T and omega1";
    // D carries the factor 1 − 2χφ1 of Flory–Huggins: at and past the
    // spinodal it is 0 or negative, and the solution splits into two phases.
    const double phi1 = SolventVolumeFraction(params, omega1);
    if (!(1.0 - 2.0 * params.chi * phi1 > 0.0)) return "the solution is unstable here: 1 - 2*chi*phi1 is 0 or below";
    return {};
}

double SolventVolumeFraction(const FreeVolumeParams& params, double omega1)
{
    const double solvent = omega1 / params.rhoS;
    return solvent / (solvent + (1.0 - omega1) / params.rhoP);
}

std::string ResultText(double D)
{
    if (D > 0.0) return suite::FormatExponent(D, 4, 2);
    return {};
}

}  // namespace freevol

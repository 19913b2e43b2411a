/*
 * Turns the window's texts into a parameter set and one row's weight fraction into a result.
 * Parameters are converted in the fixed order of kReadOrder, and ξ is derived only after all of
 * them are in place. Faults pass to the caller as exceptions, while a row without coefficients
 * gives 0, which ResultText shows as nothing.
 */
#include "evaluation.h"

#include "number_text.h"
#include "freevol_row.h"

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
        // A missing key and a key without texts are both converted as an empty text.
        return suite::TextToFloat(found == texts.end() || found->second.empty() ? std::string() : found->second.front());
    });
}

double RowResult(const FreeVolumeParams& params, std::string_view omega1Text)
{
    // Tested before conversion, so an empty row gives 0 and never reaches TextToFloat.
    if (omega1Text.empty()) return 0.0;
    const RowOutcome row = EvaluateRow(RowSet{params, std::nullopt, nullptr}, {params.T, suite::TextToFloat(omega1Text)});
    if (row.coefficientsFault) throw *row.coefficientsFault;
    return row.coefficients ? row.coefficients->D : 0.0;
}

double SolventVolumeFraction(const FreeVolumeParams& params, double omega1)
{
    // Weight over density gives volume. With omega1 = 0.4, rhoS = 0.8 and rhoP = 1.2, both volumes
    // are 0.5, so the fraction is 0.5.
    const double solvent = omega1 / params.rhoS;
    return solvent / (solvent + (1.0 - omega1) / params.rhoP);
}

std::string ResultText(double D)
{
    // NaN fails this comparison too and shows as nothing.
    if (D > 0.0) return suite::FormatExponent(D, 4, 2);
    return {};
}

}  // namespace freevol

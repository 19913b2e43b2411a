#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "free_volume.h"
#include "fit_report.h"
#include "least_squares.h"

// The free-volume model fitted to measured diffusion coefficients D(ω1, T),
// or to the solvent's self-diffusion coefficients D1: least squares on ln D,
// each fitted key in a scaled form that keeps it in its domain, the other
// keys from the parameter set.

namespace freevol {

/// The measurements, one entry per point.
struct FitData {
    std::vector<double> T;         ///< [°C]
    std::vector<double> omega1;    ///< solvent weight fraction [-]
    std::vector<double> D;         ///< D, or D1 when selfDiffusion [cm²/s]
    std::vector<double> sigmaLnD;  ///< the standard error of ln D [-]; empty when not known
    bool selfDiffusion = false;    ///< D holds the solvent's self-diffusion coefficient D1
};

/// The most keys one fit takes.
constexpr std::size_t kMostFitKeys = 6;

using suite::fit::FitInputError;
using suite::fit::FitKeyError;
using suite::fit::NoFitError;

/// The document keys a fit can take: every numeric key but t.
std::vector<std::string> FittableKeys();

/// d0 and m2j when the data hold one temperature, else d0, m2j and e.
std::vector<std::string> DefaultFitKeys(const FitData& data);

/// The scaled form a key is fitted in: the logarithm of a key that is above
/// 0 by its nature, else the key over its start's size.
suite::fit::ParameterForm FitForm(const std::string& key, double start);

using suite::fit::FittedKey;

struct DiffusionFit {
    std::vector<FittedKey> keys;
    suite::fit::FitResult fit;          ///< the statistics; residuals are of ln D
    FreeVolumeParams params;            ///< the start with the fitted values, ξ derived
    std::vector<std::string> warnings;  ///< the pairs the data cannot tell apart, in English
    bool selfDiffusion = false;
    std::vector<suite::fit::ParameterForm> forms;  ///< each key's scaled form
};

/// The fit's parameter set with its keys at the scaled values `scaled`, ξ not derived.
FreeVolumeParams ParamsAt(const DiffusionFit& fit, std::span<const double> scaled);

/// Fits `keys` (empty: DefaultFitKeys) to the data from `start`, whose T is
/// not used. Throws FitInputError or NoFitError.
DiffusionFit FitDiffusion(const FreeVolumeParams& start, const FitData& data, std::vector<std::string> keys);

/// ln of the model's D (or D1) at each point for the parameter set; false
/// where the model has no positive value at one of them.
bool ModelLogDiffusion(FreeVolumeParams params, const FitData& data, std::span<double> lnD);

}  // namespace freevol

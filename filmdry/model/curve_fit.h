#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "drying_curve.h"
#include "fit_report.h"
#include "least_squares.h"

// filmdry's keys fitted to a measured drying curve: least squares on the
// measured quantity, each point a run of the model at the curve's times,
// the Jacobian by central differences of whole runs.

namespace filmdry {

/// The most keys one fit takes.
constexpr std::size_t kMostCurveFitKeys = 6;

/// Whether a fit goes on; false stops it. Each adapter's own stop flag
/// (the command line's signals, Python's Ctrl+C, the window's Cancel).
using KeepFitting = std::function<bool()>;

/// A fit stopped by its KeepFitting before it had an answer.
class CurveFitCancelled : public std::runtime_error {
public:
    CurveFitCancelled() : std::runtime_error("the fit was cancelled") {}
};

/// The keys a curve's fit can take: every numeric key but the run's own
/// (t_end, target_omega1) and the ranges of the property data.
std::vector<std::string> CurveFittableKeys();

/// d0 and k_gas.
std::vector<std::string> DefaultCurveFitKeys();

/// The scaled form a key is fitted in: the logarithm of a key above 0 by its
/// nature, else the key over its start's size.
suite::fit::ParameterForm CurveFitForm(const std::string& key, double start);

struct CurveFit {
    std::vector<suite::fit::FittedKey> keys;
    suite::fit::FitResult fit;          ///< residuals in the curve's quantity's unit
    DryingParams params;                ///< the start with the fitted values
    std::vector<std::string> warnings;  ///< the pairs the curve cannot tell apart, in English
    std::vector<suite::fit::ParameterForm> forms;
    CurveQuantity quantity = CurveQuantity::Mass;
};

/// The fit's parameter set with its keys at the scaled values `scaled`.
DryingParams ParamsAt(const CurveFit& fit, std::span<const double> scaled);

/// Fits `keys` (empty: DefaultCurveFitKeys) to the curve from `start`, a run
/// of the model (one solvent or two, no zones) for every residual. Throws
/// suite::fit::FitInputError, suite::fit::FitKeyError, suite::fit::NoFitError,
/// or CurveFitCancelled once `keepGoing` (when given) says false, which is
/// asked between runs and at each of a run's steps.
CurveFit FitDryingCurve(const DryingParams& start, const DryingCurve& curve, std::vector<std::string> keys,
                        const KeepFitting& keepGoing = {});

}  // namespace filmdry

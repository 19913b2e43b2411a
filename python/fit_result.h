#pragma once

#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "fit_report.h"

// A fit's answer as the Python side takes it, whatever was fitted
// (freevol_fit, filmdry.fit_curve): the names of the command line's --json.

namespace pymodule {

/// A one-dimensional array of numbers as a column of a fit's data. Throws
/// ValueError naming `name` for anything else.
std::vector<double> FitColumn(const pybind11::object& input, const char* name);

/// {"keys", "fit": {key: {"value", "stderr", "ci95"}}, "covariance",
/// "correlation" (numpy, NaN where singular), "residuals", "rms",
/// "max_residual", "points", "iterations", "warnings"}.
pybind11::dict FitResultDict(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                             const std::vector<std::string>& warnings);

}  // namespace pymodule

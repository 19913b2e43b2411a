#pragma once

#include <pybind11/pybind11.h>

// freevol's fit to measured D (or D1) over numpy arrays: the values, their
// standard errors, intervals, covariance and correlation, and the residuals.

namespace pymodule {

void AddFreevolFit(pybind11::module_& module);

}  // namespace pymodule

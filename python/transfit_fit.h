#pragma once

#include <pybind11/pybind11.h>

// transfit's fit over numpy arrays of ω and D: the coefficients, each row
// recalculated and the statistics of the command line's --stats.

namespace pymodule {

void AddTransfitFit(pybind11::module_& module);

}  // namespace pymodule

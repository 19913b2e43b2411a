#pragma once

#include <pybind11/pybind11.h>

// filmdry from Python: one run's rows over time, its dry time, and the cases
// of a sweep on the machine's cores.

namespace pymodule {

void AddFilmdryRuns(pybind11::module_& module);

}  // namespace pymodule

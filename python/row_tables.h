#pragma once

#include <pybind11/pybind11.h>

// phimix, boilmix and freevol over numpy arrays: two inputs broadcast against
// each other, one row a pair, the command line's columns out.

namespace pymodule {

void AddRowTables(pybind11::module_& module);

}  // namespace pymodule

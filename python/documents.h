#pragma once

#include <pybind11/pybind11.h>

// The windows' documents from Python, read and written by the document
// library, and each program's keys with their units and presets.

namespace pymodule {

void AddDocuments(pybind11::module_& module);

}  // namespace pymodule

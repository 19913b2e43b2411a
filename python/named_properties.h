#pragma once

#include <pybind11/pybind11.h>

#include "property_data.h"

// The property data from Python: the parameters a named solvent, polymer or
// pair fills, as the command line's --solvent1, --pair and --solvent do, and
// the rows boilmix's range warnings look for.

namespace pymodule {

void AddNamedProperties(pybind11::module_& module);

/// The data of the file the package named at import, with the user's own file
/// over them, read at the first call; nullptr when they cannot be read. Call
/// it holding the GIL: a user file that is left out is a Python warning.
const suite::data::PropertyData* ModuleDataIfAny();

}  // namespace pymodule

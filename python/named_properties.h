#pragma once

#include <pybind11/pybind11.h>

#include <map>
#include <string>

#include "named_texts.h"
#include "property_data.h"

// The property data from Python: the parameters a named solvent, polymer or
// pair fills, as the command line's --solvent1, --pair and --solvent do, and
// the rows boilmix's range warnings look for.

namespace pymodule {

void AddNamedProperties(pybind11::module_& module);

/// What `names` (keyword to name) choose in `program`'s parameters from the
/// module's data. ValueError for a keyword the program does not take, a
/// name the data do not have, or data that cannot be read.
application::NamedSystem ChosenSystem(const std::string& program, const std::map<std::string, std::string>& names);

/// The data of the file the package named at import, with the user's own file
/// over them, read at the first call; nullptr when they cannot be read. Call
/// it holding the GIL: a user file that is left out is a Python warning.
const suite::data::PropertyData* ModuleDataIfAny();

}  // namespace pymodule

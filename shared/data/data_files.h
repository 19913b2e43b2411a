#pragma once

#include <string>

#include "property_data.h"

// Where the property files are, and reading them as the programs do.

namespace suite::data {

/// The shipped property file: properties.toml in $SOLVENTSUITE_DATA when
/// that is set, else in share/solvent-polymer-calculators one folder above
/// the running program's (an installed /usr/bin/boilmix reads
/// /usr/share/solvent-polymer-calculators/properties.toml; the build tree
/// has the same layout, with the file a link to the source's data/).
std::string ShippedDataFile();

/// The user's own file, $XDG_DATA_HOME/solvent-polymer-calculators/properties.toml
/// ($HOME/.local/share when XDG_DATA_HOME is not set); empty with neither.
std::string UserDataFile();

/// LoadFiles of the shipped file and the user's.
LoadedData LoadInstalledData();

}  // namespace suite::data

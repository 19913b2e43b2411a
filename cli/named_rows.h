#pragma once

#include <string>

#include "data_files.h"
#include "property_data.h"

// The property data on the command line: read once, the user's own file
// over the shipped one, and rows named by options such as --solvent1.

namespace cli {

/// The property data. The first call reads them; a user file that cannot be
/// used is named on standard error, once, and its rows are left out. Throws
/// InputError when the shipped file cannot be read.
const suite::data::LoadedData& CommandLineData();

/// The data for what needs them only where they are (the Antoine range
/// warnings): nullptr when the shipped file cannot be read.
const suite::data::PropertyData* CommandLineDataIfAny();

/// The row `find` gives for the name given to `option`; an unknown name is a
/// UsageError naming the option and the near names.
const suite::data::Row& NamedRow(const std::string& option, const std::string& name,
                                 const suite::data::Row& (*find)(const suite::data::PropertyData&, std::string_view));

/// The status of a row computed outside an Antoine range: "warning: …";
/// empty for an empty `warning`.
std::string WarningStatus(const std::string& warning);

}  // namespace cli

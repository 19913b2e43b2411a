#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "command_options.h"
#include "data_files.h"
#include "property_data.h"

// The property data on the command line: read once, the user's own file
// over the shipped one, and rows named by options such as --solvent1.

namespace cli {

/// The property data. The first call reads them; a user file that cannot be
/// used is named on standard error, once, and its rows are left out. Throws
/// application::InputError when the shipped file cannot be read.
const suite::data::LoadedData& CommandLineData();

/// The data for what needs them only where they are (the Antoine range
/// warnings): nullptr when the shipped file cannot be read.
const suite::data::PropertyData* CommandLineDataIfAny();

/// The parameters as ReadParameters reads them, with the texts that the
/// names given to `program`'s options fill (option without its "--" to name;
/// an empty name is none) over the document's. An unknown name is a
/// application::UsageError naming its option and the near names; so is a key of a named
/// group that the data leave unfilled and that neither the document, a
/// --set, a shortcut nor `swept` (--sweep's keys) gives.
application::Parameters ReadNamedParameters(std::string_view program, const application::ProgramDocument& document,
                               const CommonOptions& options, const std::map<std::string, std::string>& names,
                               const std::vector<std::string>& swept = {});

}  // namespace cli

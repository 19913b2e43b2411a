#pragma once

#include <string>
#include <vector>

#include "filmdry/model/drying_params.h"
#include "parameters.h"

// A filmdry run's parameters from its texts, with or without a coating
// line: with zones the top-level oven keys they replace are not read, and
// giving one of them is refused. The tool and the Python module read them
// here.

namespace application {

/// With zones: refuses a key the zones replace that the user gave (a --set,
/// a keyword, the document) or sweeps, naming it and where it came from, and
/// takes the presets' texts of those keys away. Throws InputError.
void SettleZones(Parameters& p, const std::vector<std::string>& swept = {});

/// The run's parameters, the coating line's keys and zones included. Throws
/// InputError naming the key whose text is not a number or is missing.
filmdry::DryingParams ReadDryingParams(const Parameters& p);

}  // namespace application

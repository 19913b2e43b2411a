#pragma once

#include "filmdry/model/drying_params.h"
#include "parameters.h"

// A filmdry run's parameters from its texts, with or without a coating
// line: with zones the top-level oven keys they replace are not read
// (Parameters::SettleTables refuses them given). The tool and the Python
// module read them here.

namespace application {

/// The run's parameters, the coating line's keys and zones included. Throws
/// InputError naming the key whose text is not a number or is missing.
filmdry::DryingParams ReadDryingParams(const Parameters& p);

}  // namespace application

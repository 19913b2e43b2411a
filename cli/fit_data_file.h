#pragma once

#include <string>

#include "freevol/model/diffusion_fit.h"

// freevol --fit's data, read whole from a file or standard input (see
// freevol/model/fit_data_text.h for its columns).

namespace cli {

/// Reads every point of `path` ("-" for standard input). Throws
/// application::InputError at the line and column of what is wrong.
freevol::FitData ReadFitData(const std::string& path);

}  // namespace cli

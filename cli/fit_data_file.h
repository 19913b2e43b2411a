#pragma once

#include <string>

#include "freevol/model/diffusion_fit.h"

// A fit's data, read whole from a file or standard input: freevol --fit's
// (see freevol/model/fit_data_text.h for its columns), filmdry --fit-curve's.

namespace cli {

/// The whole text of `path` ("-" for standard input). Throws
/// application::InputError past 256 MiB.
std::string ReadFitText(const std::string& path);

/// Reads every point of `path` ("-" for standard input). Throws
/// application::InputError at the line and column of what is wrong.
freevol::FitData ReadFitData(const std::string& path);

}  // namespace cli

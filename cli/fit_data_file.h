#pragma once

#include <string>

#include "freevol/model/diffusion_fit.h"

// freevol --fit's data: a CSV whose header names its columns, T_C, omega1
// and D_cm2_s (or D1_cm2_s, self-diffusion), with sigma_ln_d optional, in
// any order.

namespace cli {

/// Reads every row of `path` ("-" for standard input). Throws
/// application::InputError at the line and column of what is wrong: a
/// missing or unknown column, a cell that is not a number, a D of 0 or below.
freevol::FitData ReadFitData(const std::string& path);

}  // namespace cli

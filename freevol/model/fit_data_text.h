#pragma once

#include <string>
#include <string_view>

#include "diffusion_fit.h"

// The measurements of a fit as text: a header naming the columns T_C,
// omega1 and D_cm2_s (or D1_cm2_s, self-diffusion), with sigma_ln_d
// optional, in any order, then one row per point; the delimiter (tab,
// semicolon or comma) is the header's. A line that begins with # is a
// comment (a source, a unit), anywhere. The command line reads it from a file,
// the window from a file or from what is pasted.

namespace freevol {

/// The points of `text`. Throws FitInputError as "<name>:<line>:<column>:
/// <what>": a missing or unknown column, a row of another length, a cell
/// that is not a number, a D of 0 or below.
FitData ParseFitData(std::string_view text, const std::string& name);

}  // namespace freevol

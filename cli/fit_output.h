#pragma once

#include <string>
#include <vector>

#include "fit_report.h"
#include "output.h"

// A fit's answer as the command line writes it, whatever was fitted
// (freevol --fit, filmdry --fit-curve): JSON, {"fit": {key: {"value",
// "stderr", "ci95"}}, "correlation", "rms", "max_residual", "points",
// "iterations", "warnings"}, or three tables (the keys, the figures, the
// correlation) with a blank line between them.

namespace cli {

/// --fit-keys' text as keys; empty text: none. Throws application::UsageError
/// for an empty key.
std::vector<std::string> SplitKeys(const std::string& text);

/// The fit in `format`; a value that is not there is null in JSON, an empty cell in a table.
std::string FitText(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                    const std::vector<std::string>& warnings, TableFormat format, const NumberStyle& style);

}  // namespace cli

#pragma once

#include <cstdint>
#include <string>

#include "evaluation.h"

// The results file: one plain-text report per evaluated data set, CR LF line
// ends, 8-bit text.

namespace transfit {

/// Fixed text of `value` with precision `width` and `digits` decimals, padded
/// with spaces in front to `width` characters when it is at least 3 and
/// fewer than `width` characters long; never cut (0.35 at 5, 2 is " 0.35").
std::string FormatFixedPadded(double value, std::uint8_t width, std::uint8_t digits);

/// Writes the report of `result` to `fileName` (a bare name lands in the
/// current folder). A file that cannot be created, or a current folder that
/// has not answered, is reported through `window` with "Can not write results
/// to file" and false is returned. The report is synced to disk with its
/// folder (see suite::TextFile).
/// A failure while writing or closing throws suite::CalcError(InputOutput)
/// and leaves an earlier file of that name as it was.
bool WriteResultsFile(const DataSetResult& result, const std::string& fileName, WindowServices& window);

}  // namespace transfit

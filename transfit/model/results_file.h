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

/// The message of a report that cannot be created.
extern const char* const kCannotWriteReport;

/// What became of a report.
struct ReportOutcome {
    enum class Kind {
        Written,       ///< in place, synced with its folder
        CannotCreate,  ///< the file cannot be created there; message is kCannotWriteReport
        WriteFailed,   ///< writing or closing failed; message is the error's text
    };
    Kind kind = Kind::Written;
    std::string message;         ///< as the window shows it
    std::string englishMessage;  ///< as the command line says it

    /// Whether the file list should be read again: the folder may hold
    /// another file now, unless the write failed and left it as it was.
    bool RefreshFiles() const { return kind != Kind::WriteFailed; }
};

/// The report of `result`: its lines, each ending in CR LF.
std::string ResultsText(const DataSetResult& result);

/// The outcome of a report that cannot be created, and of one whose write
/// failed with `errorNumber`.
ReportOutcome ReportCannotCreate();
ReportOutcome ReportWriteFailed(int errorNumber);

/// Writes the report of `result` to `path`, whole or not at all: it is
/// synced to disk with its folder (see suite::TextFile), and a failure
/// leaves an earlier file of that name as it was.
ReportOutcome WriteResultsFile(const DataSetResult& result, const std::string& path);

}  // namespace transfit

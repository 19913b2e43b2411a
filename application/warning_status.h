#pragma once

#include <string>
#include <string_view>

// The status of a row computed but to be doubted, as the command line's
// tables and Python's show it.

namespace application {

/// What a status starts with when the row was computed but is to be doubted.
constexpr std::string_view kWarningPrefix = "warning: ";

/// The status of a row computed with warnings (outside an Antoine range, a
/// run's): "warning: …"; empty for an empty `warning`.
inline std::string WarningStatus(const std::string& warning)
{
    return warning.empty() ? "" : std::string(kWarningPrefix) + warning;
}

}  // namespace application

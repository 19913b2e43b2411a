#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The cells of a fit's data as text: a header, then one row per point, the
// delimiter (tab, semicolon or comma) the header's, a pair of quotes around a
// cell taken off. What the columns mean is the fit's own.

namespace suite::fit {

struct Cell {
    std::string_view text;
    std::size_t column;  ///< 1-based byte column
};

/// The cells of one line.
std::vector<Cell> SplitLine(std::string_view line, char delimiter);

/// The delimiter a header uses: a tab, else a semicolon when there is no comma, else a comma.
char DelimiterOf(std::string_view header);

}  // namespace suite::fit

#pragma once

#include <cstddef>
#include <functional>
#include <string>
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

/// Where a fit's data text comes from, to refuse a place in it.
class TablePlaces {
public:
    explicit TablePlaces(const std::string& name) : name_(name) {}
    const std::string& Name() const { return name_; }
    /// Throws FitInputError as "<name>:<line>:<column>: <what>".
    [[noreturn]] void Refuse(std::size_t line, std::size_t column, const std::string& what) const;

private:
    const std::string& name_;
};

/// The cells of a line and the line's number (1-based).
using TableLine = std::function<void(const std::vector<Cell>& cells, std::size_t line)>;

/// Reads `text` line by line, a UTF-8 byte order mark, blank lines and lines
/// that begin with # skipped: the first line left to `header`, each later
/// one to `row` once it has as many cells as the header (else refused).
/// Throws FitInputError as "<name>: no header and no rows" when no line is left.
void ReadTable(std::string_view text, const TablePlaces& places, const TableLine& header, const TableLine& row);

/// The number in `cell` under the strict grammar, else refused at its place
/// with the number's own English message.
double NumberCell(const Cell& cell, std::size_t line, const TablePlaces& places);

}  // namespace suite::fit

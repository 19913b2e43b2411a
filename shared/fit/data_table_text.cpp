/*
 * Splits delimited text into a header and rows and hands them to the caller's callbacks, turning
 * bad input into errors that name the place. ReadTable picks the delimiter from the first line
 * that counts and holds later rows to that line's cell count. The cells are views into the text
 * read, so they are valid only as long as it is.
 */
#include "data_table_text.h"

#include <algorithm>

#include "calc_error.h"
#include "fit_report.h"
#include "number_text.h"

namespace suite::fit {

std::vector<Cell> SplitLine(std::string_view line, char delimiter)
{
    std::vector<Cell> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(line.find(delimiter, start), line.size());
        std::string_view text = line.substr(start, end - start);
        // Quotes come off after the split, so they do not protect a delimiter inside them. The
        // column stays that of the opening quote.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        cells.push_back({text, start + 1});
        // Tested after the cell is stored, so "a," gives two cells, the second empty, and an empty
        // line gives one.
        if (end == line.size()) return cells;
        start = end + 1;
    }
}

char DelimiterOf(std::string_view header)
{
    if (header.find('\t') != std::string_view::npos) return '\t';
    // "a;b" is split at semicolons, "a;b,c" at the comma.
    if (header.find(';') != std::string_view::npos && header.find(',') == std::string_view::npos) return ';';
    return ',';
}

void TablePlaces::Refuse(std::size_t line, std::size_t column, const std::string& what) const
{
    throw FitInputError(name_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
}

void ReadTable(std::string_view text, const TablePlaces& places, const TableLine& header, const TableLine& row)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t cells = 0, line = 0, start = 0;
    char delimiter = ',';
    bool beforeHeader = true;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view lineText = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so that messages carry the line
        // number an editor shows.
        ++line;
        if (lineText.ends_with('\r')) lineText.remove_suffix(1);
        if (lineText.empty() || lineText.starts_with('#')) continue;
        if (beforeHeader) {
            delimiter = DelimiterOf(lineText);
            const std::vector<Cell> names = SplitLine(lineText, delimiter);
            // Runs before any row is read, so a callback that throws on bad column names stops the
            // reading there.
            header(names, line);
            cells = names.size();
            beforeHeader = false;
            continue;
        }
        const std::vector<Cell> rowCells = SplitLine(lineText, delimiter);
        if (rowCells.size() != cells)
            places.Refuse(line, 1, "this row has " + std::to_string(rowCells.size()) + " cells, the header " +
                                       std::to_string(cells));
        row(rowCells, line);
    }
    if (beforeHeader) throw FitInputError(places.Name() + ": no header and no rows");
}

double NumberCell(const Cell& cell, std::size_t line, const TablePlaces& places)
{
    try {
        return TextToFloat(cell.text);
    } catch (const CalcError& e) {
        // Refuse does not return, so no value is needed after the catch.
        places.Refuse(line, cell.column, EnglishMessage(e));
    }
}

}  // namespace suite::fit

#include "data_table_text.h"

#include <algorithm>

namespace suite::fit {

std::vector<Cell> SplitLine(std::string_view line, char delimiter)
{
    std::vector<Cell> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(line.find(delimiter, start), line.size());
        std::string_view text = line.substr(start, end - start);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        cells.push_back({text, start + 1});
        if (end == line.size()) return cells;
        start = end + 1;
    }
}

char DelimiterOf(std::string_view header)
{
    if (header.find('\t') != std::string_view::npos) return '\t';
    if (header.find(';') != std::string_view::npos && header.find(',') == std::string_view::npos) return ';';
    return ',';
}

}  // namespace suite::fit

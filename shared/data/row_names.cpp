/*
 * Matches names as users type them. IsNamed accepts a row's name or another name whole, while
 * NearNames ranks rows by edit distance to suggest what was meant. Both compare through Lower, so
 * case never counts.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "property_data.h"

namespace suite::data {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // Folds only A to Z; other bytes, such as those of UTF-8 letters, stay as they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

/// The Levenshtein distance: insertions, deletions and substitutions.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // One row serves for the whole table: `diagonal` saves the old value to the upper left
        // before it is overwritten. "tolune" to "toluene" gives 1.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

bool IsNamed(const Row& row, std::string_view name)
{
    const std::string wanted = Lower(name);
    if (Lower(row.name) == wanted) return true;
    for (const std::string& other : row.otherNames)
        if (Lower(other) == wanted) return true;
    return false;
}

std::vector<std::string> NearNames(const std::vector<Row>& rows, std::string_view name)
{
    constexpr std::size_t kMostListed = 5;
    const std::string wanted = Lower(name);
    // A typo or two, more in a long name; or a part of the name ("xylene").
    const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 4);
    std::vector<std::pair<std::size_t, std::string>> near;
    for (const Row& row : rows) {
        std::size_t best = std::string::npos;
        std::vector<std::string_view> names{row.name};
        names.insert(names.end(), row.otherNames.begin(), row.otherNames.end());
        for (const std::string_view candidate : names) {
            const std::string lower = Lower(candidate);
            std::size_t distance = EditDistance(wanted, lower);
            // "benzene" is 5 edits from "ethylbenzene" but is capped at the allowed 2. Under three
            // letters, containment would match too much.
            if (wanted.size() >= 3 && lower.find(wanted) != std::string::npos) distance = std::min(distance, allowed);
            best = std::min(best, distance);
        }
        if (best <= allowed) near.emplace_back(best, row.name);
    }
    // Stable, so equally near rows keep their order in the data.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (const auto& [distance, rowName] : near)
        if (names.size() < kMostListed) names.push_back(rowName);
    return names;
}

}  // namespace suite::data

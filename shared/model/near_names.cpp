/*
 * Ranks known names by how closely any of their spellings matches a mistyped one, and words the
 * result as a question. Both lookups share one ranked list and differ only in where they cut it;
 * the wording step takes plain strings, so either result can go into it.
 */
#include "near_names.h"

#include <algorithm>
#include <utility>

namespace suite {

namespace {

/// The Levenshtein distance: insertions, deletions and substitutions.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    // One row serves the whole table: before pass i, row[j] is the distance from the first i - 1
    // bytes of `a` to the first j of `b`.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, since the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

constexpr std::size_t kMostListed = 5;

/// The choices near `name` with their distances, nearest first.
std::vector<std::pair<std::size_t, std::string_view>> Near(const std::vector<NameChoice>& choices,
                                                           std::string_view name)
{
    // The allowance stays at 2 up to 11 bytes and becomes 3 at 12.
    const std::string wanted = LowerAscii(name);
    // A typo or two, more in a long name; or a part of the name ("xylene").
    const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 4);
    std::vector<std::pair<std::size_t, std::string_view>> near;
    for (const NameChoice& choice : choices) {
        std::size_t best = std::string::npos;
        for (const std::string_view candidate : choice.spellings) {
            const std::string lower = LowerAscii(candidate);
            std::size_t distance = EditDistance(wanted, lower);
            // Capped, not zeroed: "ethyl" in "ethylbenzene" is 7 edits away but counts as 2, so it
            // passes yet ranks behind a one-letter typo.
            if (wanted.size() >= 3 && lower.find(wanted) != std::string::npos) distance = std::min(distance, allowed);
            best = std::min(best, distance);
        }
        if (best <= allowed) near.emplace_back(best, choice.listed);
    }
    // Stable, so equal distances keep the order of `choices`, which decides who survives the cut
    // at kMostListed.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return near;
}

}  // namespace

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::vector<std::string> NearNames(const std::vector<NameChoice>& choices, std::string_view name)
{
    std::vector<std::string> names;
    for (const auto& [distance, listed] : Near(choices, name))
        if (names.size() < kMostListed) names.emplace_back(listed);
    return names;
}

std::vector<std::string> NearestNames(const std::vector<NameChoice>& choices, std::string_view name)
{
    const auto near = Near(choices, name);
    std::vector<std::string> names;
    // front() is read only inside the loop, so an empty list is fine.
    for (const auto& [distance, listed] : near)
        if (distance == near.front().first && names.size() < kMostListed) names.emplace_back(listed);
    return names;
}

std::string DidYouMean(const std::vector<std::string>& names, char quote)
{
    if (names.empty()) return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += quote + names[i] + quote;
    }
    return text + "?";
}

}  // namespace suite

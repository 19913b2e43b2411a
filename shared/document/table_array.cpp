// The paths of the keys of an array of tables: "zone[2].t_air".
#include <algorithm>
#include <charconv>

#include "document.h"

namespace suite::document {

int LatestFormat(const Schema& schema)
{
    // Format 1 is the floor, and the answer for a schema without keys or arrays.
    int latest = 1;
    for (const KeySpec& key : schema.keys) latest = std::max(latest, key.format);
    for (const TableArraySpec& array : schema.tableArrays) latest = std::max(latest, array.format);
    return latest;
}

// The inverse of SplitPath, which takes numbers from 1 without leading zeros.
std::string TablePath(std::string_view array, std::size_t index, std::string_view key)
{
    return std::string(array) + "[" + std::to_string(index) + "]." + std::string(key);
}

namespace {

/// The table's number and key of `path` under `array`: "[2].t_air" after
/// its name; none for another form.
std::optional<std::pair<std::size_t, std::string_view>> SplitPath(std::string_view array, std::string_view path)
{
    if (!path.starts_with(array) || path.substr(array.size(), 1) != "[") return std::nullopt;
    const std::string_view rest = path.substr(array.size() + 1);
    const std::size_t close = rest.find(']');
    // Refusing a leading 0 rules out table 0 and leaves one spelling per table: "[2]" but not
    // "[02]".
    if (close == std::string_view::npos || close == 0 || rest[0] == '0') return std::nullopt;
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + close, index);
    // The number must fill the brackets: "[2x]" stops early, and one too large for size_t sets the
    // error.
    if (error != std::errc() || end != rest.data() + close) return std::nullopt;
    if (rest.substr(close + 1, 1) != ".") return std::nullopt;
    return std::pair{index, rest.substr(close + 2)};
}

}  // namespace

// The result points into `schema`, which must outlive it.
std::optional<TableKey> FindTableKey(const Schema& schema, std::string_view path)
{
    for (const TableArraySpec& array : schema.tableArrays) {
        const auto split = SplitPath(array.name, path);
        if (!split) continue;
        for (const KeySpec& key : array.keys)
            if (key.path == split->second) return TableKey{&array, split->first, &key};
    }
    return std::nullopt;
}

// The highest table number in use, not how many tables there are: keys under zone[1] and zone[3]
// give 3.
std::size_t TableCount(const TableArraySpec& array, const Texts& texts)
{
    const std::string start = std::string(array.name) + "[";
    std::size_t count = 0;
    // Paths with the same start stand together in the ordered map, but as text, "zone[10]" before
    // "zone[2]". The last one therefore need not have the highest number, and the whole run is
    // scanned.
    for (auto it = texts.lower_bound(start); it != texts.end() && it->first.starts_with(start); ++it)
        if (const auto split = SplitPath(array.name, it->first)) count = std::max(count, split->first);
    return count;
}

}  // namespace suite::document

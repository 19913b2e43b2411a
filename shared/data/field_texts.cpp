/*
 * Carries a row's values into document fields under their document keys, with the text unchanged.
 * For each filled key it can also record which row, file and line the value came from, which
 * OriginOf later looks up for messages.
 */
#include "field_texts.h"

namespace suite::data {

std::string RowOrigin(const Row& row)
{
    // The row's place is "<path>:<line>:<column>"; the path may hold ':'.
    const std::string& place = row.Place();
    const std::size_t column = place.rfind(':');
    if (column == std::string::npos || column == 0) return "row '" + row.name + "'";
    const std::size_t line = place.rfind(':', column - 1);
    if (line == std::string::npos) return "row '" + row.name + "'";
    return "row '" + row.name + "' of " + place.substr(0, line) + ", line " + place.substr(line + 1, column - line - 1);
}

void AddFieldTexts(const Row& row, std::span<const FieldKey> keys, document::Texts& texts, FieldOrigins* origins)
{
    for (const FieldKey& key : keys) {
        const Value* value = row.Find(key.dataKey);
        if (value == nullptr) continue;
        texts[std::string(key.documentKey)] = {value->text};
        if (origins) (*origins)[std::string(key.documentKey)] = RowOrigin(row);
    }
}

const std::string& OriginOf(const FieldOrigins& origins, std::string_view key)
{
    static const std::string none;
    const auto found = origins.find(key);
    return found == origins.end() ? none : found->second;
}

}  // namespace suite::data

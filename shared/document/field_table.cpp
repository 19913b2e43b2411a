/*
 * Derives a program's document schema and presets from its fields in one pass. Results are set
 * aside, and consecutive cells of one key merge into a single array key. The name lookups search
 * the inputs only.
 */
#include "field_table.h"

#include <stdexcept>
#include <string>

namespace suite::document {

FieldTable::FieldTable(std::string_view program, std::string_view heading, std::span<const FieldSpec> fields,
                       std::span<const KeySpec> unshown)
    : keys_(unshown.begin(), unshown.end())
{
    for (const FieldSpec& field : fields) {
        if (field.role == FieldRole::Result) {
            results_.push_back(field);
            continue;
        }
        inputs_.push_back(field);
        // The size test keeps a cell from joining an unshown key. Three cell rows of one key thus
        // count 1, 2, 3.
        const bool continues = field.cell && keys_.size() > unshown.size() && keys_.back().path == field.key;
        if (continues) {
            ++keys_.back().cells;
        } else {
            keys_.push_back({field.key, field.cell ? 1 : 0, field.unit, field.fixed});
        }
        presets_[std::string(field.key)].emplace_back(field.preset);
    }
    // Set last, since a growing `keys_` could move the keys the schema points to.
    schema_ = {program, heading, keys_};
}

std::vector<std::string_view> FieldTable::FieldNames(std::string_view key) const
{
    std::vector<std::string_view> names;
    for (const FieldSpec& field : inputs_)
        if (field.key == key) names.push_back(field.field);
    return names;
}

std::string_view FieldTable::FieldName(std::string_view key) const
{
    for (const FieldSpec& field : inputs_)
        if (field.key == key && !field.cell) return field.field;
    throw std::out_of_range("no field for the key " + std::string(key));
}

}  // namespace suite::document

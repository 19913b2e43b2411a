#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "document.h"

// A program's fields in one table: the document key each is saved or shown
// under, its unit, whether the window locks it, the object name of the
// window's field that shows it, the text it starts with, what a reader of
// the form calls it and whether it is typed in or written by the
// calculation. The document's schema and presets, the window's fields and
// their binding, and the command line's keys are all read from it.

namespace suite::document {

/// Whether a field is typed in or written by the calculation.
enum class FieldRole {
    Input,   ///< read by the calculation, saved in the document
    Result,  ///< written by the calculation, never saved
};

/// One field. The cells of an array key are consecutive rows of that key,
/// each with `cell` set, in cell order.
struct FieldSpec {
    std::string_view key;     ///< the document key of an input, the name of a result: "m1", "omega1", "cp"
    std::string_view unit;    ///< written as the key's comment: "[g/mol]"
    bool fixed;               ///< locked until the user unlocks the fixed fields
    std::string_view field;   ///< the window field's object name: "Edit37"
    std::string_view preset;  ///< the text an input starts with (the worked example)
    bool cell = false;        ///< one cell of the array `key`
    std::string_view label = {};          ///< what a screen reader calls it; empty: the form names it
    FieldRole role = FieldRole::Input;
};

/// An input of a plain key.
constexpr FieldSpec InputField(std::string_view key, std::string_view unit, bool fixed, std::string_view field,
                               std::string_view preset, std::string_view label = {})
{
    return {key, unit, fixed, field, preset, false, label, FieldRole::Input};
}

/// One cell of an array input.
constexpr FieldSpec InputCell(std::string_view key, std::string_view unit, bool fixed, std::string_view field,
                              std::string_view preset, std::string_view label = {})
{
    return {key, unit, fixed, field, preset, true, label, FieldRole::Input};
}

/// A result of a plain name.
constexpr FieldSpec ResultField(std::string_view key, std::string_view unit, std::string_view field,
                                std::string_view label)
{
    return {key, unit, false, field, {}, false, label, FieldRole::Result};
}

/// One cell of an array result.
constexpr FieldSpec ResultCell(std::string_view key, std::string_view unit, std::string_view field,
                               std::string_view label)
{
    return {key, unit, false, field, {}, true, label, FieldRole::Result};
}

/// The schema and presets of a program's documents, derived from its fields.
/// Built once, kept where it is: the schema points into it.
class FieldTable {
public:
    /// `program` and `heading` as in Schema; `fields` holds inputs and
    /// results in any mix, and the texts it points into must outlive the table.
    /// `unshown` are keys that no field shows and that have no preset (the
    /// names chosen from the property data): a document may hold them, the
    /// window neither shows nor saves them. They come first in the schema.
    FieldTable(std::string_view program, std::string_view heading, std::span<const FieldSpec> fields,
               std::span<const KeySpec> unshown = {});
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;

    const Schema& DocumentSchema() const { return schema_; }
    const Texts& Presets() const { return presets_; }
    /// The input fields, in table order.
    std::span<const FieldSpec> Fields() const { return inputs_; }
    /// The result fields, in table order.
    std::span<const FieldSpec> Results() const { return results_; }

    /// The object names of the input fields of `key`, one a cell; none for a
    /// key the table lacks or that no field shows.
    std::vector<std::string_view> FieldNames(std::string_view key) const;

    /// The object name of the input field of the plain key `key`. Throws
    /// std::out_of_range for a key the table lacks.
    std::string_view FieldName(std::string_view key) const;

private:
    std::vector<FieldSpec> inputs_;
    std::vector<FieldSpec> results_;
    std::vector<KeySpec> keys_;
    Schema schema_;
    Texts presets_;
};

}  // namespace suite::document

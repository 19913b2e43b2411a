#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "document.h"

// A program's input fields in one table: the document key each is saved
// under, its unit, whether the window locks it, the object name of the
// window's field that shows it and the text it starts with. The document's
// schema and presets, the window's fields and the command line's keys are
// all read from it.

namespace suite::document {

/// One input field. The cells of an array key are consecutive rows of that
/// key, each with `cell` set, in cell order.
struct FieldSpec {
    std::string_view key;     ///< the document key: "m1", "omega1"
    std::string_view unit;    ///< written as the key's comment: "[g/mol]"
    bool fixed;               ///< locked until the user unlocks the fixed fields
    std::string_view field;   ///< the window field's object name: "Edit37"
    std::string_view preset;  ///< the text the field starts with (the worked example)
    bool cell = false;        ///< one cell of the array `key`
};

/// The schema and presets of a program's documents, derived from its fields.
/// Built once, kept where it is: the schema points into it.
class FieldTable {
public:
    /// `program` and `heading` as in Schema; `fields` must outlive the table.
    /// `unshown` are keys that no field shows and that have no preset (the
    /// names chosen from the property data): a document may hold them, the
    /// window neither shows nor saves them. They come first in the schema.
    FieldTable(std::string_view program, std::string_view heading, std::span<const FieldSpec> fields,
               std::span<const KeySpec> unshown = {});
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;

    const Schema& DocumentSchema() const { return schema_; }
    const Texts& Presets() const { return presets_; }
    std::span<const FieldSpec> Fields() const { return fields_; }

    /// The object names of the fields of `key`, one a cell; none for a key
    /// the table lacks or that no field shows.
    std::vector<std::string_view> FieldNames(std::string_view key) const;

    /// The object name of the field of the plain key `key`. Throws
    /// std::out_of_range for a key the table lacks.
    std::string_view FieldName(std::string_view key) const;

private:
    std::span<const FieldSpec> fields_;
    std::vector<KeySpec> keys_;
    Schema schema_;
    Texts presets_;
};

}  // namespace suite::document

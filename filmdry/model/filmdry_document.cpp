#include "filmdry_document.h"

#include <string>
#include <vector>

#include "filmdry_fields.h"

namespace filmdry {

namespace {

/// The comment the document writes beside a key: "[°C, initial]".
std::string CommentOf(const FieldRow& field)
{
    std::string comment = "[" + std::string(field.unit.document);
    if (!field.unit.document.empty() && !field.note.empty()) comment += ", ";
    return comment + std::string(field.note) + "]";
}

/// The schema's keys, with the comments they point into.
struct SchemaKeys {
    std::vector<std::string> comments;
    std::vector<suite::document::KeySpec> keys;

    SchemaKeys()
    {
        for (const FieldRow& field : kFields) comments.push_back(CommentOf(field));
        // The comments are all in place: the keys' views of them stay valid.
        for (std::size_t i = 0; i < std::size(kFields); ++i) {
            const FieldRow& field = kFields[i];
            keys.push_back({field.key, 0, comments[i], field.fixed, field.role == Role::Check});
        }
    }
};

}  // namespace

const suite::document::Schema& DocumentSchema()
{
    static const SchemaKeys keys;
    static const suite::document::Schema schema{
        "filmdry", "Filmdry document: a solvent-polymer film drying in an oven", keys.keys};
    return schema;
}

const suite::document::Texts& PresetTexts()
{
    static const suite::document::Texts presets = [] {
        suite::document::Texts texts;
        for (const FieldRow& field : kFields)
            if (field.role != Role::Name) texts[std::string(field.key)] = {std::string(field.preset)};
        return texts;
    }();
    return presets;
}

DryingParams ReadParams(const std::function<double(std::string_view key)>& number,
                        const std::function<std::string(std::string_view key)>& text)
{
    DryingParams params;
    for (const NumberKey& key : NumberKeys()) {
        const bool none = key.optional && text(key.key).empty();
        params.*key.member = none ? std::numeric_limits<double>::quiet_NaN() : number(key.key);
    }
    params.isothermal = ParseBoolean("isothermal", text("isothermal"));
    params.d_model = ParseDiffusionModel(text("d_model"));
    return params;
}

}  // namespace filmdry

/*
 * Builds the document schema and the preset texts from the field tables, and turns a document's
 * texts into DryingParams. The same tables drive both directions, so a row's position ties a zone
 * key to its member. ReadParams makes the parameters from the top-level keys, and ReadLine then
 * fills in the coating line and its zones. FindNumberSetter resolves a key to a member pointer
 * without needing any parameters; the NumberSetter it returns can later be applied to any
 * parameter set, and its zone is looked up only then.
 */
#include "filmdry_document.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "calc_error.h"
#include "filmdry_fields.h"

namespace filmdry {

namespace {

// Read in two places, the schema's [[zone]] array and ReadParams, so what a document with zones
// may not hold and what is skipped on reading stay the same list.
constexpr std::string_view kReplacedKeys[] = {"t_air", "p1_air", "h_top", "h_bottom", "k_gas", "t_end"};

/// The coating line's numeric keys and their members.
constexpr NumberKey kLineKeys[] = {
    {"line_speed", &DryingParams::line_speed, true},   {"p_ambient", &DryingParams::p_ambient, true},
    {"web_width_m", &DryingParams::web_width_m, true}, {"spec_ppm", &DryingParams::spec_ppm, true},
    {"spec_mg_m2", &DryingParams::spec_mg_m2, true},   {"t_substrate_max", &DryingParams::t_substrate_max, true},
};

/// Each zone key's member, in kZoneFields' order.
constexpr double Zone::*kZoneMembers[] = {&Zone::length, &Zone::t_air,  &Zone::h_top,       &Zone::h_bottom,
                                          &Zone::k_gas,  &Zone::p1_air, &Zone::exhaust_m3_h};
// This compares only the lengths. A new zone key must also go at the same index in both lists,
// since ReadLine and FindNumberSetter pair them by index: t_air is 1 in each.
static_assert(std::size(kZoneMembers) == std::size(kZoneFields));

/// The comment the document writes beside a key: "[°C, initial]".
std::string CommentOf(const FieldRow& field)
{
    // The comma stands only between two non-empty parts: thickness gives "[µm, wet]", m1 gives
    // "[g/mol]" and d_model, which has no unit, "[free-volume or constant]".
    std::string comment = "[" + std::string(field.unit.document);
    if (!field.unit.document.empty() && !field.note.empty()) comment += ", ";
    return comment + std::string(field.note) + "]";
}

/// The schema's keys, with the comments they point into.
struct SchemaKeys {
    // The strings that the key specs view. They must live as long as the specs, and a copy of this
    // struct would still view the strings of the one it was copied from.
    std::vector<std::string> comments;
    std::vector<std::string> zoneComments;
    std::vector<suite::document::KeySpec> keys;
    std::vector<suite::document::KeySpec> zoneKeys;
    std::vector<suite::document::TableArraySpec> tableArrays;

    SchemaKeys()
    {
        // Both comment lists are finished before any key is made: a growing vector moves its
        // strings, and a short string keeps its characters inside itself, so an earlier view would
        // dangle.
        for (const FieldRow& field : kFields) comments.push_back(CommentOf(field));
        for (const FieldRow& field : kZoneFields) zoneComments.push_back(CommentOf(field));
        // The comments are all in place: the keys' views of them stay valid.
        for (std::size_t i = 0; i < std::size(kFields); ++i) {
            const FieldRow& field = kFields[i];
            keys.push_back({field.key, 0, comments[i], field.fixed, field.role == Role::Check, field.format});
        }
        for (std::size_t i = 0; i < std::size(kZoneFields); ++i)
            zoneKeys.push_back({kZoneFields[i].key, 0, zoneComments[i], false});
        // Comes last because it needs zoneKeys complete. It is the only table array, which
        // ZoneCount relies on when it takes the front one.
        tableArrays.push_back({kZoneTable, kMaxZones, zoneKeys, kReplacedKeys, 2});
    }
};

}  // namespace

const suite::document::Schema& DocumentSchema()
{
    // Both statics are made once, at the first call, and keys must stand before schema, which is
    // built from its vectors.
    static const SchemaKeys keys;
    static const suite::document::Schema schema{
        "filmdry", "Filmdry document: a solvent-polymer film drying in an oven", keys.keys, keys.tableArrays};
    return schema;
}

const suite::document::Texts& PresetTexts()
{
    static const suite::document::Texts presets = [] {
        suite::document::Texts texts;
        // Names and format 2 keys get no entry at all, while a key whose preset is empty, such as
        // chi_tmin, gets an entry with an empty text.
        for (const FieldRow& field : kFields)
            if (field.role != Role::Name && field.format == 1) texts[std::string(field.key)] = {std::string(field.preset)};
        return texts;
    }();
    return presets;
}

std::size_t ZoneCount(const suite::document::Texts& texts)
{
    return suite::document::TableCount(DocumentSchema().tableArrays.front(), texts);
}

std::string ZonePath(std::size_t zone, std::string_view key) { return suite::document::TablePath(kZoneTable, zone, key); }

DryingParams ReadParams(const std::function<double(std::string_view key)>& number,
                        const std::function<std::string(std::string_view key)>& text, std::size_t zones)
{
    DryingParams params;
    for (const NumberKey& key : NumberKeys()) {
        // A skipped key leaves its member at the DryingParams default; neither callback is asked
        // for it.
        if (zones > 0 && std::find(std::begin(kReplacedKeys), std::end(kReplacedKeys), key.key) != std::end(kReplacedKeys))
            continue;
        // Only an optional key's text is tested for being empty. An empty text of a required key
        // still goes to `number`, which has to deal with it.
        const bool none = key.optional && text(key.key).empty();
        params.*key.member = none ? std::numeric_limits<double>::quiet_NaN() : number(key.key);
    }
    params.isothermal = ParseBoolean("isothermal", text("isothermal"));
    params.d_model = ParseDiffusionModel(text("d_model"));
    return params;
}

void ReadLine(DryingParams& params, const std::function<double(std::string_view key)>& number,
              const std::function<std::string(std::string_view key)>& text, std::size_t zones)
{
    // An empty line key is set back to its default, so a value that `params` already held does not
    // survive.
    const DryingParams defaults;
    for (const NumberKey& key : kLineKeys)
        params.*key.member = text(key.key).empty() ? defaults.*key.member : number(key.key);
    // Replaces any zones already there, and sizes the vector before references into it are taken
    // below. With `zones` 0 the list ends up empty.
    params.zones.assign(zones, Zone{});
    for (std::size_t k = 0; k < zones; ++k) {
        for (std::size_t i = 0; i < std::size(kZoneFields); ++i) {
            const FieldRow& field = kZoneFields[i];
            // Documents count zones from 1 and the vector from 0: "zone[1].length" fills zones[0].
            const std::string path = ZonePath(k + 1, field.key);
            double& value = params.zones[k].*kZoneMembers[i];
            if (!text(path).empty()) {
                value = number(path);
            } else if (!field.optional) {
                // By now the line keys and the earlier zones are already written, so `params` is
                // left partly filled when this throws.
                throw suite::CalcError(suite::ErrorKind::OutOfDomain, path + " must be given");
            } else {
                value = Zone{}.*kZoneMembers[i];  // p1_air 0, no exhaust
            }
        }
    }
}

void NumberSetter::operator()(DryingParams& params, double value) const
{
    // A non-null member decides the case; `zone` and `zoneMember` count only when it is null.
    if (member != nullptr) {
        params.*member = value;
        return;
    }
    // `zone` counts from 1: in an oven of two zones, zone 2 passes (2 > 2 is false) and sets
    // zones[1], while zone 3 throws.
    if (zone > params.zones.size())
        throw suite::CalcError(suite::ErrorKind::OutOfDomain,
                               std::string(kZoneTable) + "[" + std::to_string(zone) +
                                   "] is not a zone of this oven: it has " + std::to_string(params.zones.size()));
    params.zones[zone - 1].*zoneMember = value;
}

std::optional<NumberSetter> FindNumberSetter(std::string_view key)
{
    if (const auto member = FindNumberKey(key)) return NumberSetter{member};
    for (const NumberKey& line : kLineKeys)
        if (line.key == key) return NumberSetter{line.member};
    // A zone's key carries its table index, as in "zone[2].t_air", so it cannot be taken for the
    // top-level t_air tried first. The key's path inside the table then finds the row, and the
    // row's index the member.
    if (const auto zoneKey = suite::document::FindTableKey(DocumentSchema(), key)) {
        for (std::size_t i = 0; i < std::size(kZoneFields); ++i)
            if (kZoneFields[i].key == zoneKey->key->path) return NumberSetter{nullptr, zoneKey->index, kZoneMembers[i]};
    }
    return std::nullopt;
}

std::vector<std::string> NumberSetterKeys()
{
    std::vector<std::string> keys;
    for (const NumberKey& key : NumberKeys()) keys.emplace_back(key.key);
    for (const NumberKey& key : kLineKeys) keys.emplace_back(key.key);
    for (const FieldRow& field : kZoneFields) keys.push_back(ZonePath(1, field.key));
    return keys;
}

}  // namespace filmdry

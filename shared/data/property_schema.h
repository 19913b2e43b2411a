#pragma once

#include <span>
#include <string_view>

// What a row of each table may hold: its text keys and its numbers, each
// number in a group that shares one source (<group>_source).

namespace suite::data {

enum class TableKind { Solvents, Polymers, Pairs };

struct QuantitySpec {
    std::string_view key;    ///< with its unit at the end: "density_g_cm3"
    std::string_view group;  ///< its source is the row's <group>_source
    std::string_view unit;   ///< as listed: "g/cm3"
    double min;              ///< the plausible range: a value outside it is
    double max;              ///< refused, which catches most wrong units
    bool optional;           ///< may be left out of a group that has values
};

struct TextSpec {
    std::string_view key;
    bool required;
    bool list;  ///< an array of texts (other_names)
};

/// A group that, once it has a value, needs another group too (an Antoine
/// set needs its range and a boiling point to check it against).
struct GroupNeed {
    std::string_view group;
    std::string_view needs;
};

struct TableSpec {
    TableKind kind;
    std::string_view name;      ///< the array of tables: "solvents"
    std::string_view singular;  ///< "solvent"
    std::span<const TextSpec> texts;
    std::span<const QuantitySpec> quantities;
    std::span<const std::string_view> requiredGroups;
    std::span<const GroupNeed> needs;
};

const TableSpec& SpecOf(TableKind kind);
/// The table of the array of tables `name` ("solvents"), or nullptr.
const TableSpec* FindTable(std::string_view name);

/// The quantity of `key` in `table`, or nullptr.
const QuantitySpec* FindQuantity(const TableSpec& table, std::string_view key);

/// The suffix of a group's source key.
inline constexpr std::string_view kSourceSuffix = "_source";

}  // namespace suite::data

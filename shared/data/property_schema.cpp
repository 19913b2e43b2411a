#include "property_schema.h"

#include "property_data.h"

namespace suite::data {

namespace {

constexpr TextSpec kSolventTexts[] = {
    {"name", true, false}, {"other_names", false, true}, {"cas", false, false}, {"formula", true, false}};
constexpr TextSpec kPolymerTexts[] = {{"name", true, false}, {"other_names", false, true}};
// There is no name key: the reader builds a pair's name from these two texts.
constexpr TextSpec kPairTexts[] = {{"solvent", true, false}, {"polymer", true, false}};

// The ranges are wide enough for any solvent or polymer the programs serve,
// and narrow enough to refuse the usual wrong units: a density in kg/m³, an
// Antoine C in K (negative), K11/γ in cm³/(g·K) written as its inverse.
constexpr QuantitySpec kSolventQuantities[] = {
    {"density_g_cm3", "density", "g/cm3", 0.5, 3.0, false},
    {"density_t_c", "density", "°C", -60, 150, false},
    {"antoine_a_mmhg", "antoine", "log10 mmHg", 2, 12, false},
    {"antoine_b_c", "antoine", "°C", 100, 5000, false},
    {"antoine_c_c", "antoine", "°C", 50, 400, false},
    {"antoine_tmin_c", "antoine_range", "°C", -150, 500, false},
    {"antoine_tmax_c", "antoine_range", "°C", -150, 500, false},
    {"tb_c", "tb", "°C", -150, 500, false},
    {"dhvap_j_g", "dhvap", "J/g", 20, 5000, false},
    {"dhvap_t_c", "dhvap", "°C", -150, 500, false},
    {"v1_star_cm3_g", "free_volume", "cm3/g", 0.2, 3.0, false},
    {"k11_gamma_cm3_g_k", "free_volume", "cm3/(g K)", 1e-6, 0.1, false},
    {"k21_minus_tg1_k", "free_volume", "K", -1000, 1000, false},
};
constexpr QuantitySpec kPolymerQuantities[] = {
    {"density_g_cm3", "density", "g/cm3", 0.5, 3.0, false},
    {"density_t_c", "density", "°C", -60, 150, true},
    {"tg_k", "tg", "K", 50, 800, false},
    {"v2_star_cm3_g", "free_volume", "cm3/g", 0.2, 3.0, false},
    {"k12_gamma_cm3_g_k", "free_volume", "cm3/(g K)", 1e-7, 0.1, false},
    {"k22_minus_tg2_k", "free_volume", "K", -1000, 1000, false},
};
// A pair's free-volume set has M2j or ξ (checked apart: exactly one); χ may
// have the temperatures and polymer volume fractions it was measured over
// (checked apart: all four or none).
constexpr QuantitySpec kPairQuantities[] = {
    {"chi", "chi", "-", -5, 5, false},
    {"chi_tmin_c", "chi", "°C", -150, 500, true},
    {"chi_tmax_c", "chi", "°C", -150, 500, true},
    {"chi_phi2_min", "chi", "-", 0, 1, true},
    {"chi_phi2_max", "chi", "-", 0, 1, true},
    {"d0_cm2_s", "free_volume", "cm2/s", 1e-15, 10, false},
    {"e_kcal_mol", "free_volume", "kcal/mol", 0, 100, true},
    {"m2j_g_mol", "free_volume", "g/mol", 1, 1e7, true},
    {"xi", "free_volume", "-", 1e-3, 100, true},
};

constexpr std::string_view kSolventRequired[] = {"density"};
// Antoine constants need their range and a boiling point, and a range needs constants; a boiling
// point may stand alone.
constexpr GroupNeed kSolventNeeds[] = {{"antoine", "antoine_range"}, {"antoine", "tb"}, {"antoine_range", "antoine"}};

constexpr TableSpec kTables[] = {
    {TableKind::Solvents, "solvents", "solvent", kSolventTexts, kSolventQuantities, kSolventRequired, kSolventNeeds},
    {TableKind::Polymers, "polymers", "polymer", kPolymerTexts, kPolymerQuantities, {}, {}},
    {TableKind::Pairs, "pairs", "pair", kPairTexts, kPairQuantities, {}, {}},
};

}  // namespace

// Indexes by the enum's value, so kTables must keep the order of TableKind.
const TableSpec& SpecOf(TableKind kind) { return kTables[static_cast<int>(kind)]; }

const TableSpec* FindTable(std::string_view name)
{
    for (const TableSpec& table : kTables)
        if (table.name == name) return &table;
    return nullptr;
}

const QuantitySpec* FindQuantity(const TableSpec& table, std::string_view key)
{
    for (const QuantitySpec& quantity : table.quantities)
        if (quantity.key == key) return &quantity;
    return nullptr;
}

// The first table with the key decides, so a key shared by tables, such as density_g_cm3, must
// have one unit in all of them. m_g_mol is computed and stands in no table, hence its own line; an
// unknown key gives "".
std::string_view UnitOf(std::string_view key)
{
    if (key == "m_g_mol") return "g/mol";
    for (const TableSpec& table : kTables)
        if (const QuantitySpec* quantity = FindQuantity(table, key)) return quantity->unit;
    return "";
}

}  // namespace suite::data

#pragma once

#include <cstddef>
#include <string_view>

// filmdry's fields in one table, one row a field in the order the document
// writes them and the window lists them: its document key, the window's
// label, its unit, what else the document's comment says, its group, how the
// window shows it and the worked example's text. The document's schema and
// presets and the window's groups are read from it.

namespace filmdry {

/// A unit as the document's comment spells it (ASCII, to be typed by hand)
/// and as the window's label shows it.
struct Unit {
    std::string_view document;
    std::string_view shown;
};

namespace unit {
inline constexpr Unit kNone{"", ""};
inline constexpr Unit kDimensionless{"-", "-"};
inline constexpr Unit kGramPerMole{"g/mol", "g/mol"};
inline constexpr Unit kGramPerCm3{"g/cm3", "g/cm³"};
inline constexpr Unit kCm3PerGram{"cm3/g", "cm³/g"};
inline constexpr Unit kCm3PerGramKelvin{"cm3/(g K)", "cm³/(g·K)"};
inline constexpr Unit kCelsius{"°C", "°C"};
inline constexpr Unit kKelvin{"K", "K"};
inline constexpr Unit kJoulePerGram{"J/g", "J/g"};
inline constexpr Unit kJoulePerGramKelvin{"J/(g K)", "J/(g·K)"};
inline constexpr Unit kCm2PerSecond{"cm2/s", "cm²/s"};
inline constexpr Unit kKcalPerMole{"kcal/mol", "kcal/mol"};
inline constexpr Unit kMicrometre{"µm", "µm"};
inline constexpr Unit kMmHg{"mmHg", "mmHg"};
inline constexpr Unit kWattPerM2Kelvin{"W/(m2 K)", "W/(m²·K)"};
inline constexpr Unit kCmPerSecond{"cm/s", "cm/s"};
inline constexpr Unit kSecond{"s", "s"};
inline constexpr Unit kGramPerGram{"g/g", "g/g"};
inline constexpr Unit kMetre{"m", "m"};
inline constexpr Unit kMetrePerMinute{"m/min", "m/min"};
inline constexpr Unit kM3PerHour{"m3/h", "m³/h"};
inline constexpr Unit kPpm{"ppm", "ppm"};
inline constexpr Unit kMgPerM2{"mg/m2", "mg/m²"};
}  // namespace unit

/// The window's groups, in the order they are built.
/// Line holds the coating line's keys; Zones the keys of each [[zone]].
enum class Group { Solvent, Polymer, Film, Oven, Diffusion, Run, Line, Zones };

/// How the window shows a field: a number in a line edit, a check box, a
/// combo box, or the name a material box shows.
enum class Role { Number, Check, Choice, Name };

struct FieldRow {
    std::string_view key;
    std::string_view label;  ///< the window's, before its unit: "Wet thickness"
    Unit unit;
    std::string_view note;  ///< the document's comment after the unit: "wet"
    Group group;
    Role role = Role::Number;
    bool fixed = false;           ///< locked until the user unlocks the fixed fields
    std::string_view preset = {};  ///< the worked example's text (toluene in polystyrene); names have none
    bool optional = false;         ///< an empty text is not given: NaN, or the default the note names
    int format = 1;                ///< the first document format with the key
};

// clang-format off
inline constexpr FieldRow kFields[] = {
    {"solvent_name", "Solvent", unit::kNone, "name in the property data", Group::Solvent, Role::Name},
    {"m1", "Molar mass M1", unit::kGramPerMole, "", Group::Solvent, Role::Number, true, "92.13"},
    {"rho_s", "Density ρ1", unit::kGramPerCm3, "", Group::Solvent, Role::Number, true, "0.85"},
    {"antoine_a", "Antoine A", unit::kDimensionless, "", Group::Solvent, Role::Number, true, "6.95464"},
    {"antoine_b", "Antoine B", unit::kCelsius, "", Group::Solvent, Role::Number, true, "1344.8"},
    {"antoine_c", "Antoine C", unit::kCelsius, "", Group::Solvent, Role::Number, true, "219.482"},
    {"antoine_tmin", "Antoine range from", unit::kCelsius, "the Antoine constants' range", Group::Solvent, Role::Number, true, "13.29"},
    {"antoine_tmax", "Antoine range to", unit::kCelsius, "the Antoine constants' range", Group::Solvent, Role::Number, true, "136.46"},
    {"latent_heat", "Heat of vaporisation", unit::kJoulePerGram, "", Group::Solvent, Role::Number, true, "360"},
    {"v1_star", "V1*", unit::kCm3PerGram, "", Group::Solvent, Role::Number, true, "0.917"},
    {"k11_gamma", "K11/γ", unit::kCm3PerGramKelvin, "", Group::Solvent, Role::Number, true, "0.00145"},
    {"k21_minus_tg1", "K21 − Tg1", unit::kKelvin, "", Group::Solvent, Role::Number, true, "-86.32"},

    {"polymer_name", "Polymer", unit::kNone, "name in the property data", Group::Polymer, Role::Name},
    {"m2j", "Jumping unit M2j", unit::kGramPerMole, "", Group::Polymer, Role::Number, true, "163.6"},
    {"rho_p", "Density ρ2", unit::kGramPerCm3, "", Group::Polymer, Role::Number, true, "1.0"},
    {"v2_star", "V2*", unit::kCm3PerGram, "", Group::Polymer, Role::Number, true, "0.85"},
    {"k12_gamma", "K12/γ", unit::kCm3PerGramKelvin, "", Group::Polymer, Role::Number, true, "0.000582"},
    {"k22_minus_tg2", "K22 − Tg2", unit::kKelvin, "", Group::Polymer, Role::Number, true, "-327.0"},
    {"chi", "Flory–Huggins χ", unit::kDimensionless, "", Group::Polymer, Role::Number, true, "0.354"},
    {"chi_tmin", "χ measured from", unit::kCelsius, "chi's range; empty: none", Group::Polymer, Role::Number, true, ""},
    {"chi_tmax", "χ measured to", unit::kCelsius, "chi's range; empty: none", Group::Polymer, Role::Number, true, ""},
    {"chi_phi2_min", "χ measured from φ2", unit::kDimensionless, "chi's range of phi2; empty: none", Group::Polymer, Role::Number, true, ""},
    {"chi_phi2_max", "χ measured to φ2", unit::kDimensionless, "chi's range of phi2; empty: none", Group::Polymer, Role::Number, true, ""},
    {"d0", "D0", unit::kCm2PerSecond, "", Group::Polymer, Role::Number, true, "0.000482"},
    {"e", "Activation energy E", unit::kKcalPerMole, "", Group::Polymer, Role::Number, true, "0"},

    {"thickness", "Wet thickness", unit::kMicrometre, "wet", Group::Film, Role::Number, false, "50"},
    {"omega1", "Initial ω1", unit::kDimensionless, "initial, uniform", Group::Film, Role::Number, false, "0.5"},
    {"cp_film", "Film cp", unit::kJoulePerGramKelvin, "", Group::Film, Role::Number, false, "1.7"},
    {"substrate_thickness", "Substrate thickness", unit::kMicrometre, "", Group::Film, Role::Number, false, "100"},
    {"rho_substrate", "Substrate density", unit::kGramPerCm3, "", Group::Film, Role::Number, false, "1.39"},
    {"cp_substrate", "Substrate cp", unit::kJoulePerGramKelvin, "", Group::Film, Role::Number, false, "1.17"},
    {"t_film", "Initial temperature", unit::kCelsius, "initial", Group::Film, Role::Number, false, "25"},

    {"t_air", "Air temperature", unit::kCelsius, "", Group::Oven, Role::Number, false, "80"},
    {"p1_air", "Solvent p1 in the air", unit::kMmHg, "", Group::Oven, Role::Number, false, "0"},
    {"h_top", "h above the film", unit::kWattPerM2Kelvin, "", Group::Oven, Role::Number, false, "30"},
    {"h_bottom", "h below the substrate", unit::kWattPerM2Kelvin, "", Group::Oven, Role::Number, false, "30"},
    {"k_gas", "Mass transfer kG", unit::kCmPerSecond, "", Group::Oven, Role::Number, false, "1.3"},
    {"isothermal", "Isothermal: film at the air temperature", unit::kNone, "true: the film stays at t_air", Group::Oven, Role::Check, false, "false"},

    {"d_model", "D model", unit::kNone, "free-volume or constant", Group::Diffusion, Role::Choice, false, "free-volume"},
    {"d_constant", "Constant D", unit::kCm2PerSecond, "when d_model is constant", Group::Diffusion, Role::Number, false, "1e-7"},

    {"t_end", "End time t_end", unit::kSecond, "", Group::Run, Role::Number, false, "600"},
    {"target_omega1", "Dry at mean ω1", unit::kDimensionless, "the mean omega1 that counts as dry", Group::Run, Role::Number, false, "0.1"},

    {"line_speed", "Line speed", unit::kMetrePerMinute, "with zones", Group::Line, Role::Number, false, "", true, 2},
    {"p_ambient", "Pressure in the oven", unit::kMmHg, "for the blister margin; empty: 760", Group::Line, Role::Number, false, "", true, 2},
    {"web_width_m", "Web width", unit::kMetre, "for the exhaust's concentration; empty: none", Group::Line, Role::Number, false, "", true, 2},
    {"spec_ppm", "Residual solvent at most", unit::kPpm, "at the oven's exit; empty: none", Group::Line, Role::Number, false, "", true, 2},
    {"spec_mg_m2", "Residual solvent at most", unit::kMgPerM2, "at the oven's exit; empty: none", Group::Line, Role::Number, false, "", true, 2},
    {"t_substrate_max", "Film temperature at most", unit::kCelsius, "over the whole run; empty: none", Group::Line, Role::Number, false, "", true, 2},
};

/// The keys of each [[zone]] table, in the order written and the window's
/// columns; a preset is the text a new zone starts with (the worked
/// example's oven).
inline constexpr FieldRow kZoneFields[] = {
    {"length", "Length", unit::kMetre, "", Group::Zones, Role::Number, false, "1"},
    {"t_air", "Air temperature", unit::kCelsius, "", Group::Zones, Role::Number, false, "80"},
    {"h_top", "h above", unit::kWattPerM2Kelvin, "", Group::Zones, Role::Number, false, "30"},
    {"h_bottom", "h below", unit::kWattPerM2Kelvin, "", Group::Zones, Role::Number, false, "30"},
    {"k_gas", "kG", unit::kCmPerSecond, "", Group::Zones, Role::Number, false, "1.3"},
    {"p1_air", "p1 in the air", unit::kMmHg, "empty: 0", Group::Zones, Role::Number, false, "0", true},
    {"exhaust_m3_h", "Exhaust air", unit::kM3PerHour, "for the exhaust's concentration; empty: none", Group::Zones, Role::Number, false, "", true},
};

/// The name of the zones' array of tables: [[zone]], "zone[2].t_air".
inline constexpr std::string_view kZoneTable = "zone";
// clang-format on

/// The number of rows of `group` that the window shows as a row of its own
/// (a name is shown in the group's material box).
constexpr std::size_t RowsIn(Group group)
{
    std::size_t rows = 0;
    for (const FieldRow& field : kFields)
        if (field.group == group && field.role != Role::Name) ++rows;
    return rows;
}

}  // namespace filmdry

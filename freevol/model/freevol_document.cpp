#include "freevol_document.h"

#include "evaluation.h"

namespace freevol {

namespace {

using suite::document::FieldSpec;
using suite::document::KeySpec;

constexpr bool kFixed = true, kCell = true;

// The worked example: toluene in polystyrene at 50 °C.
constexpr FieldSpec kFields[] = {
    // key, unit, fixed, field, preset
    {"m1", "[g/mol]", kFixed, "Edit37", "92.13"},
    {"v1_star", "[cm3/g]", kFixed, "Edit38", "0.917"},
    {"k11_gamma", "[cm3/(g K)]", kFixed, "Edit39", "0.00145"},
    {"k21_minus_tg1", "[K]", kFixed, "Edit40", "-86.32"},
    {"d0", "[cm2/s]", kFixed, "Edit41", "0.000482"},
    {"m2j", "[g/mol]", kFixed, "Edit42", "163.6"},
    {"v2_star", "[cm3/g]", kFixed, "Edit43", "0.85"},
    {"k12_gamma", "[cm3/(g K)]", kFixed, "Edit44", "0.000582"},
    {"k22_minus_tg2", "[K]", kFixed, "Edit45", "-327.0"},
    {"chi", "[-]", kFixed, "Edit48", "0.354"},
    {"e", "[kcal/mol]", kFixed, "Edit36", "0.0"},
    {"rho_s", "[g/cm3]", kFixed, "Edit9", "0.85"},
    {"rho_p", "[g/cm3]", kFixed, "Edit10", "1.0"},
    {"t", "[°C]", false, "Edit11", "50.0"},
    // The weight fractions of rows 1-12.
    {"omega1", "[-]", false, "Edit24", "0.05", kCell},
    {"omega1", "[-]", false, "Edit25", "0.1", kCell},
    {"omega1", "[-]", false, "Edit26", "0.15", kCell},
    {"omega1", "[-]", false, "Edit27", "0.2", kCell},
    {"omega1", "[-]", false, "Edit28", "0.25", kCell},
    {"omega1", "[-]", false, "Edit29", "0.3", kCell},
    {"omega1", "[-]", false, "Edit30", "0.35", kCell},
    {"omega1", "[-]", false, "Edit31", "0.4", kCell},
    {"omega1", "[-]", false, "Edit32", "0.45", kCell},
    {"omega1", "[-]", false, "Edit33", "0.5", kCell},
    {"omega1", "[-]", false, "Edit34", "0.6", kCell},
    {"omega1", "[-]", false, "Edit35", "0.7", kCell},
};

// The pair's name ("toluene/polystyrene") when it was chosen from the
// property data; the window has no field for it.
constexpr KeySpec kNames[] = {{"pair_name", 0, "[solvent/polymer, names in the property data]", false}};

}  // namespace

const suite::document::FieldTable& Fields()
{
    static const suite::document::FieldTable table(
        "freevol", "Freevol document: free-volume parameters of a solvent in a polymer", kFields, kNames);
    return table;
}

const suite::document::Schema& DocumentSchema() { return Fields().DocumentSchema(); }

const suite::document::Texts& PresetTexts() { return Fields().Presets(); }

FreeVolumeParams WorkedExample() { return ReadParameters(PresetTexts()); }

}  // namespace freevol

#include "boilmix_document.h"

namespace boilmix {

namespace {

using suite::document::FieldSpec;
using suite::document::KeySpec;

constexpr bool kFixed = true;

// The presets are toluene (1) and THF (2); their Antoine constants and
// molecular weights are the fixed fields. log10 p [mmHg] = A - B/(C + T [°C]).
constexpr FieldSpec kFields[] = {
    // key, unit, fixed, field, preset
    {"phi1", "[-]", false, "Edit1", "0.3732"},
    {"phi2", "[-]", false, "Edit2", "0.3647"},
    {"chi13", "[-]", false, "Edit3", "0.354"},
    {"chi23", "[-]", false, "Edit4", "0.34"},
    {"chi12", "[-]", false, "Edit5", "1.0"},
    {"antoine_a1", "[-]", kFixed, "Edit6", "6.95464"},
    {"antoine_b1", "[°C]", kFixed, "Edit8", "1344.8"},
    {"antoine_c1", "[°C]", kFixed, "Edit10", "219.482"},
    {"antoine_a2", "[-]", kFixed, "Edit7", "6.99514"},
    {"antoine_b2", "[°C]", kFixed, "Edit9", "1202.29"},
    {"antoine_c2", "[°C]", kFixed, "Edit11", "226.25"},
    {"m1", "[g/mol]", kFixed, "Edit12", "92.13"},
    {"m2", "[g/mol]", kFixed, "Edit13", "72.11"},
    {"rho1", "[g/cm3]", false, "Edit14", "0.86"},
    {"rho2", "[g/cm3]", false, "Edit15", "0.88"},
};

// The solvents' names when they were chosen from the property data; the
// window has no field for them.
constexpr KeySpec kNames[] = {
    {"solvent1_name", 0, "[name in the property data]", false},
    {"solvent2_name", 0, "[name in the property data]", false},
};

}  // namespace

const suite::document::FieldTable& Fields()
{
    static const suite::document::FieldTable table(
        "boilmix", "Boilmix document: the bubble temperature of two solvents in a polymer", kFields, kNames);
    return table;
}

const suite::document::Schema& DocumentSchema() { return Fields().DocumentSchema(); }

const suite::document::Texts& PresetTexts() { return Fields().Presets(); }

}  // namespace boilmix

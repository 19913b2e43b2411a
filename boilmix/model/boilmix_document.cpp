#include "boilmix_document.h"

namespace boilmix {

namespace {

using suite::document::FieldSpec;
using suite::document::InputField;
using suite::document::KeySpec;
using suite::document::ResultField;

constexpr bool kFixed = true;

// The presets are toluene (1) and THF (2); their Antoine constants and
// molecular weights are the fixed fields. log10 p [mmHg] = A - B/(C + T [°C]).
// The labels are what a screen reader says: the row's heading before the
// column's, as a sighted user reads them beside the field. The results are
// displays, named by their headings.
constexpr FieldSpec kFields[] = {
    // key, unit, fixed, field, preset, label
    InputField("phi1", "[-]", false, "Edit1", "0.3732", "Volume Frac φ, Solvent 1"),
    InputField("phi2", "[-]", false, "Edit2", "0.3647", "Volume Frac φ, Solvent 2"),
    InputField("chi13", "[-]", false, "Edit3", "0.354", "Interac. Param. χ [χ13], Solvent 1"),
    InputField("chi23", "[-]", false, "Edit4", "0.34", "Interac. Param. χ [χ23], Solvent 2"),
    InputField("chi12", "[-]", false, "Edit5", "1.0", "Interac. Param. χ [χ12]"),
    InputField("antoine_a1", "[-]", kFixed, "Edit6", "6.95464", "Antoine Param. A, Solvent 1"),
    InputField("antoine_b1", "[°C]", kFixed, "Edit8", "1344.8", "Antoine Param. B, Solvent 1"),
    InputField("antoine_c1", "[°C]", kFixed, "Edit10", "219.482", "Antoine Param. C, Solvent 1"),
    InputField("antoine_a2", "[-]", kFixed, "Edit7", "6.99514", "Antoine Param. A, Solvent 2"),
    InputField("antoine_b2", "[°C]", kFixed, "Edit9", "1202.29", "Antoine Param. B, Solvent 2"),
    InputField("antoine_c2", "[°C]", kFixed, "Edit11", "226.25", "Antoine Param. C, Solvent 2"),
    InputField("m1", "[g/mol]", kFixed, "Edit12", "92.13", "Molecular Weight, Solvent 1"),
    InputField("m2", "[g/mol]", kFixed, "Edit13", "72.11", "Molecular Weight, Solvent 2"),
    InputField("rho1", "[g/cm3]", false, "Edit14", "0.86", "Specific Weight ρ (g/cm3), Solvent 1"),
    InputField("rho2", "[g/cm3]", false, "Edit15", "0.88", "Specific Weight ρ (g/cm3), Solvent 2"),
    // name, unit, field, label
    ResultField("phi3", "[-]", "Label5", "Volume Frac φ, Polymer"),
    ResultField("t", "[°C]", "Label19", "Bubbling Temp. (℃)"),
    ResultField("p1", "[mmHg]", "Label20", "Pressure (mmHg), Solvent 1"),
    ResultField("p2", "[mmHg]", "Label21", "Pressure (mmHg), Solvent 2"),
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

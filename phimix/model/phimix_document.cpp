#include "phimix_document.h"

namespace phimix {

namespace {

using suite::document::FieldSpec;
using suite::document::InputField;
using suite::document::ResultField;

constexpr bool kFixed = true;

// The labels are what a screen reader says: the row's heading before the
// column's, as a sighted user reads them beside the field.
constexpr FieldSpec kFields[] = {
    // key, unit, fixed, field, preset, label
    InputField("c1", "[g/cm3]", kFixed, "Edit1", "0.321", "Conc. g/cm3, Solvent 1"),
    InputField("c2", "[g/cm3]", kFixed, "Edit2", "0.321", "Conc. g/cm3, Solvent 2"),
    InputField("rho1", "[g/cm3]", false, "Edit4", "0.86", "Density g/cm3, Solvent 1"),
    InputField("rho2", "[g/cm3]", false, "Edit5", "0.88", "Density g/cm3, Solvent 2"),
    InputField("rho_p", "[g/cm3]", false, "Edit6", "1.083", "Density g/cm3, Polymer"),
    // name, unit, field, label
    ResultField("cp", "[g/cm3]", "Edit3", "Conc. g/cm3, Polymer"),
    ResultField("w1", "[-]", "Edit7", "Weight Fraction w, Solvent 1"),
    ResultField("w2", "[-]", "Edit8", "Weight Fraction w, Solvent 2"),
    ResultField("wp", "[-]", "Edit9", "Weight Fraction w, Polymer"),
    ResultField("phi1", "[-]", "Edit10", "Volume Fraction φ, Solvent 1"),
    ResultField("phi2", "[-]", "Edit11", "Volume Fraction φ, Solvent 2"),
    ResultField("phip", "[-]", "Edit12", "Volume Fraction φ, Polymer"),
};

}  // namespace

const suite::document::FieldTable& Fields()
{
    // Built on the first call and kept until the program ends, so references to it stay valid
    // between calls.
    static const suite::document::FieldTable table(
        "phimix", "Phimix document: concentrations of two solvents in a polymer solution", kFields);
    return table;
}

const suite::document::Schema& DocumentSchema() { return Fields().DocumentSchema(); }

const suite::document::Texts& PresetTexts() { return Fields().Presets(); }

}  // namespace phimix

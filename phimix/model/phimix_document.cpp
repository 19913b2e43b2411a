/*
 * Ties each document key to its unit, edit field and preset text in one table. The schema and the
 * presets both come from that table, so they cannot disagree about the keys.
 */
#include "phimix_document.h"

namespace phimix {

namespace {

using suite::document::FieldSpec;

constexpr bool kFixed = true;

constexpr FieldSpec kFields[] = {
    // key, unit, fixed, field, preset
    {"c1", "[g/cm3]", kFixed, "Edit1", "0.321"},
    {"c2", "[g/cm3]", kFixed, "Edit2", "0.321"},
    {"rho1", "[g/cm3]", false, "Edit4", "0.86"},
    {"rho2", "[g/cm3]", false, "Edit5", "0.88"},
    {"rho_p", "[g/cm3]", false, "Edit6", "1.083"},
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

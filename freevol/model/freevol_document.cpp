/*
 * Keeps the window's fields in one constant table, from which the document schema, the preset
 * texts and the worked example are all taken. Fields builds the table object on first use, and the
 * other functions go through it, so they can be called in any order. The twelve omega1 cells share
 * one key, as do the twelve d cells, so a row is told apart by its place in the table and its
 * window field, not by its key. A changed preset therefore reaches the presets and the worked
 * example together.
 */
#include "freevol_document.h"

#include "evaluation.h"

namespace freevol {

namespace {

using suite::document::FieldSpec;
using suite::document::InputCell;
using suite::document::InputField;
using suite::document::KeySpec;
using suite::document::ResultCell;

// Gives the table's third column a readable name. The temperature and the weight fractions pass
// false there, since they vary between calculations with the same set.
constexpr bool kFixed = true;

// The worked example: toluene in polystyrene at 50 °C. The labels are what a
// screen reader says: the label beside a parameter, the heading of a row's
// column with the row's number.
constexpr FieldSpec kFields[] = {
    // key, unit, fixed, field, preset, label
    InputField("m1", "[g/mol]", kFixed, "Edit37", "92.13", "M1"),
    InputField("v1_star", "[cm3/g]", kFixed, "Edit38", "0.917", "V1*"),
    InputField("k11_gamma", "[cm3/(g K)]", kFixed, "Edit39", "0.00145", "K11/γ"),
    InputField("k21_minus_tg1", "[K]", kFixed, "Edit40", "-86.32", "K21-Tg1"),
    InputField("d0", "[cm2/s]", kFixed, "Edit41", "0.000482", "D0"),
    InputField("m2j", "[g/mol]", kFixed, "Edit42", "163.6", "M2j"),
    InputField("v2_star", "[cm3/g]", kFixed, "Edit43", "0.85", "V2*"),
    InputField("k12_gamma", "[cm3/(g K)]", kFixed, "Edit44", "0.000582", "K12/γ"),
    InputField("k22_minus_tg2", "[K]", kFixed, "Edit45", "-327.0", "K22-Tg2"),
    InputField("chi", "[-]", kFixed, "Edit48", "0.354", "χ"),
    InputField("e", "[kcal/mol]", kFixed, "Edit36", "0.0", "E"),
    InputField("rho_s", "[g/cm3]", kFixed, "Edit9", "0.85", "ρs"),
    InputField("rho_p", "[g/cm3]", kFixed, "Edit10", "1.0", "ρp"),
    InputField("t", "[°C]", false, "Edit11", "50.0", "T, Temp. to Calc. Diff. Coeff."),
    // The weight fractions of rows 1-12.
    InputCell("omega1", "[-]", false, "Edit24", "0.05", "Solvent Weight Frac. ω1, Row 1"),
    InputCell("omega1", "[-]", false, "Edit25", "0.1", "Solvent Weight Frac. ω1, Row 2"),
    InputCell("omega1", "[-]", false, "Edit26", "0.15", "Solvent Weight Frac. ω1, Row 3"),
    InputCell("omega1", "[-]", false, "Edit27", "0.2", "Solvent Weight Frac. ω1, Row 4"),
    InputCell("omega1", "[-]", false, "Edit28", "0.25", "Solvent Weight Frac. ω1, Row 5"),
    InputCell("omega1", "[-]", false, "Edit29", "0.3", "Solvent Weight Frac. ω1, Row 6"),
    InputCell("omega1", "[-]", false, "Edit30", "0.35", "Solvent Weight Frac. ω1, Row 7"),
    InputCell("omega1", "[-]", false, "Edit31", "0.4", "Solvent Weight Frac. ω1, Row 8"),
    InputCell("omega1", "[-]", false, "Edit32", "0.45", "Solvent Weight Frac. ω1, Row 9"),
    InputCell("omega1", "[-]", false, "Edit33", "0.5", "Solvent Weight Frac. ω1, Row 10"),
    InputCell("omega1", "[-]", false, "Edit34", "0.6", "Solvent Weight Frac. ω1, Row 11"),
    InputCell("omega1", "[-]", false, "Edit35", "0.7", "Solvent Weight Frac. ω1, Row 12"),
    // name, unit, field, label: the diffusion coefficients of rows 1-12.
    ResultCell("d", "[cm2/s]", "Edit12", "Diffusion Coeff., Row 1"),
    ResultCell("d", "[cm2/s]", "Edit13", "Diffusion Coeff., Row 2"),
    ResultCell("d", "[cm2/s]", "Edit14", "Diffusion Coeff., Row 3"),
    ResultCell("d", "[cm2/s]", "Edit15", "Diffusion Coeff., Row 4"),
    ResultCell("d", "[cm2/s]", "Edit16", "Diffusion Coeff., Row 5"),
    ResultCell("d", "[cm2/s]", "Edit17", "Diffusion Coeff., Row 6"),
    ResultCell("d", "[cm2/s]", "Edit18", "Diffusion Coeff., Row 7"),
    ResultCell("d", "[cm2/s]", "Edit19", "Diffusion Coeff., Row 8"),
    ResultCell("d", "[cm2/s]", "Edit20", "Diffusion Coeff., Row 9"),
    ResultCell("d", "[cm2/s]", "Edit21", "Diffusion Coeff., Row 10"),
    ResultCell("d", "[cm2/s]", "Edit22", "Diffusion Coeff., Row 11"),
    ResultCell("d", "[cm2/s]", "Edit23", "Diffusion Coeff., Row 12"),
};

// The pair's name ("toluene/polystyrene") when it was chosen from the
// property data; the window has no field for it.
constexpr KeySpec kNames[] = {{"pair_name", 0, "[solvent/polymer, names in the property data]", false}};

}  // namespace

// The local static is built once, on the first call, even when threads arrive together. This also
// keeps it independent of the order in which other source files initialize their globals.
const suite::document::FieldTable& Fields()
{
    // kFields and kNames have static storage, so they last as long as the table made from them.
    // kNames adds pair_name, a document key that has no window field.
    static const suite::document::FieldTable table(
        "freevol", "Freevol document: free-volume parameters of a solvent in a polymer", kFields, kNames);
    return table;
}

// A first call here also builds the table.
const suite::document::Schema& DocumentSchema() { return Fields().DocumentSchema(); }

// These are texts as typed in the table, such as "-327.0", not parsed numbers.
const suite::document::Texts& PresetTexts() { return Fields().Presets(); }

// Reads the texts anew on each call and returns a copy the caller may change. Nothing here calls
// DeriveXi, so the derived ξ relies on ReadParameters. The defaults in FreeVolumeParams repeat the
// same numbers, and a changed preset has to be changed there too if the two are to stay equal.
FreeVolumeParams WorkedExample() { return ReadParameters(PresetTexts()); }

}  // namespace freevol

// Temporary: the schemas and presets until the document library's own
// per-program headers are merged.
#include "program_document.h"

#include <array>

#include "transfit/model/worked_example.h"

namespace cli {

namespace {

using suite::document::KeySpec;
using suite::document::Schema;
using suite::document::Texts;

// The second field is 0 for a key with one text and otherwise the number of texts in its list,
// such as the 40 that set2.d is filled with below.
constexpr KeySpec kTransfitKeys[] = {
    {"count", 0, "[-]", true},          {"save_file_name", 0, "", false}, {"omega", 40, "[-]", false},
    {"set1.dconst", 0, "[cm2/s]", true}, {"set1.omega_g", 0, "[-]", true}, {"set1.d", 40, "[cm2/s]", false},
    {"set2.dconst", 0, "[cm2/s]", true}, {"set2.omega_g", 0, "[-]", true}, {"set2.d", 40, "[cm2/s]", false},
};
// Fifteen keys, and BoilmixDocument gives a text for each of them; a key added here needs a text
// there.
constexpr KeySpec kBoilmixKeys[] = {
    {"phi1", 0, "[-]", false},        {"phi2", 0, "[-]", false},        {"chi13", 0, "[-]", false},
    {"chi23", 0, "[-]", false},       {"chi12", 0, "[-]", false},       {"antoine_a1", 0, "[-]", true},
    {"antoine_b1", 0, "[-]", true},   {"antoine_c1", 0, "[-]", true},   {"antoine_a2", 0, "[-]", true},
    {"antoine_b2", 0, "[-]", true},   {"antoine_c2", 0, "[-]", true},   {"m1", 0, "[g/mol]", true},
    {"m2", 0, "[g/mol]", true},       {"rho1", 0, "[g/cm3]", false},    {"rho2", 0, "[g/cm3]", false},
};
// omega1 is the one list in this table, and its 12 must agree with the twelve values in
// FreevolDocument.
constexpr KeySpec kFreevolKeys[] = {
    {"m1", 0, "", true},     {"v1_star", 0, "", true},       {"k11_gamma", 0, "", true}, {"k21_minus_tg1", 0, "", true},
    {"d0", 0, "", true},     {"m2j", 0, "", true},           {"v2_star", 0, "", true},   {"k12_gamma", 0, "", true},
    {"k22_minus_tg2", 0, "", true}, {"chi", 0, "", true},    {"e", 0, "", true},         {"rho_s", 0, "", true},
    {"rho_p", 0, "", true},  {"t", 0, "", false},            {"omega1", 12, "", false},
};
// c1 and c2 are ordinary keys here, and the phimix subcommand also names them as its two row
// inputs.
constexpr KeySpec kPhimixKeys[] = {
    {"c1", 0, "[g/cm3]", true}, {"c2", 0, "[g/cm3]", true}, {"rho1", 0, "[g/cm3]", false},
    {"rho2", 0, "[g/cm3]", false}, {"rho_p", 0, "[g/cm3]", false},
};

// Each schema joins a program's name to its key table. The functions below return it together with
// texts stored under the same key names, so a renamed key has to change in both places.
const Schema kTransfit{"transfit", "# transfit", kTransfitKeys};
const Schema kBoilmix{"boilmix", "# boilmix", kBoilmixKeys};
const Schema kFreevol{"freevol", "# freevol", kFreevolKeys};
const Schema kPhimix{"phimix", "# phimix", kPhimixKeys};

}  // namespace

// Set 1 and omega come from the model's worked example, while set 2 is laid out with the same keys
// and blank texts.
ProgramDocument TransfitDocument()
{
    const transfit::EvaluationTexts example = transfit::WorkedExample();
    // Even a single-valued key holds a list, here of one text; the three long lists are not in
    // this initializer and are added by the lines after it.
    Texts texts{{"count", {example.count}}, {"save_file_name", {example.fileName}},
                {"set1.dconst", {example.dConst}}, {"set1.omega_g", {example.omegaG}},
                {"set2.dconst", {""}}, {"set2.omega_g", {""}}};
    texts["omega"].assign(example.omega.begin(), example.omega.end());
    texts["set1.d"].assign(example.dValue.begin(), example.dValue.end());
    // This 40 must match the size given for set2.d in kTransfitKeys.
    texts["set2.d"].assign(40, "");
    return {kTransfit, texts};
}

// Values are kept as texts, so "1.0" keeps its written form; they become numbers when a caller
// asks the parameters for one.
ProgramDocument BoilmixDocument()
{
    return {kBoilmix,
            {{"phi1", {"0.3732"}}, {"phi2", {"0.3647"}}, {"chi13", {"0.354"}}, {"chi23", {"0.34"}},
             {"chi12", {"1.0"}}, {"antoine_a1", {"6.95464"}}, {"antoine_b1", {"1344.8"}},
             {"antoine_c1", {"219.482"}}, {"antoine_a2", {"6.99514"}}, {"antoine_b2", {"1202.29"}},
             {"antoine_c2", {"226.25"}}, {"m1", {"92.13"}}, {"m2", {"72.11"}}, {"rho1", {"0.86"}},
             {"rho2", {"0.88"}}}};
}

// omega1 goes from 0.05 to 0.5 in steps of 0.05, ten values, and then takes 0.6 and 0.7.
ProgramDocument FreevolDocument()
{
    return {kFreevol,
            {{"m1", {"92.13"}}, {"v1_star", {"0.917"}}, {"k11_gamma", {"0.00145"}}, {"k21_minus_tg1", {"-86.32"}},
             {"d0", {"0.000482"}}, {"m2j", {"163.6"}}, {"v2_star", {"0.85"}}, {"k12_gamma", {"0.000582"}},
             {"k22_minus_tg2", {"-327.0"}}, {"chi", {"0.354"}}, {"e", {"0.0"}}, {"rho_s", {"0.85"}},
             {"rho_p", {"1.0"}}, {"t", {"50.0"}},
             {"omega1", {"0.05", "0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5", "0.6", "0.7"}}}};
}

// The preset leaves room for polymer: 0.321/0.86 + 0.321/0.88 is about 0.373 + 0.365 = 0.738,
// below the limit of 1 that phimix puts on this sum.
ProgramDocument PhimixDocument()
{
    return {kPhimix, {{"c1", {"0.321"}}, {"c2", {"0.321"}}, {"rho1", {"0.86"}}, {"rho2", {"0.88"}}, {"rho_p", {"1.083"}}}};
}

}  // namespace cli

#include "freevol_document.h"

namespace freevol {

namespace {

using suite::document::KeySpec;

constexpr int kWeightFractionRows = 12;

constexpr KeySpec kKeys[] = {
    {"m1", 0, "[g/mol]", true},
    {"v1_star", 0, "[cm3/g]", true},
    {"k11_gamma", 0, "[cm3/(g K)]", true},
    {"k21_minus_tg1", 0, "[K]", true},
    {"d0", 0, "[cm2/s]", true},
    {"m2j", 0, "[g/mol]", true},
    {"v2_star", 0, "[cm3/g]", true},
    {"k12_gamma", 0, "[cm3/(g K)]", true},
    {"k22_minus_tg2", 0, "[K]", true},
    {"chi", 0, "[-]", true},
    {"e", 0, "[kcal/mol]", true},
    {"rho_s", 0, "[g/cm3]", true},
    {"rho_p", 0, "[g/cm3]", true},
    {"t", 0, "[°C]", false},
    {"omega1", kWeightFractionRows, "[-]", false},
};

constexpr suite::document::Schema kSchema{
    "freevol", "Freevol document: free-volume parameters of a solvent in a polymer", kKeys};

}  // namespace

const suite::document::Schema& DocumentSchema() { return kSchema; }

const suite::document::Texts& PresetTexts()
{
    static const suite::document::Texts presets{
        {"m1", {"92.13"}},
        {"v1_star", {"0.917"}},
        {"k11_gamma", {"0.00145"}},
        {"k21_minus_tg1", {"-86.32"}},
        {"d0", {"0.000482"}},
        {"m2j", {"163.6"}},
        {"v2_star", {"0.85"}},
        {"k12_gamma", {"0.000582"}},
        {"k22_minus_tg2", {"-327.0"}},
        {"chi", {"0.354"}},
        {"e", {"0.0"}},
        {"rho_s", {"0.85"}},
        {"rho_p", {"1.0"}},
        {"t", {"50.0"}},
        {"omega1", {"0.05", "0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5", "0.6", "0.7"}},
    };
    return presets;
}

}  // namespace freevol

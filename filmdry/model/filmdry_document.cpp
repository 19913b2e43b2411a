#include "filmdry_document.h"

namespace filmdry {

namespace {

using suite::document::KeySpec;

constexpr KeySpec kKeys[] = {
    // Solvent
    {"solvent_name", 0, "[name in the property data]", false},
    {"m1", 0, "[g/mol]", true},
    {"rho_s", 0, "[g/cm3]", true},
    {"antoine_a", 0, "[-]", true},
    {"antoine_b", 0, "[°C]", true},
    {"antoine_c", 0, "[°C]", true},
    {"antoine_tmin", 0, "[°C, the Antoine constants' range]", true},
    {"antoine_tmax", 0, "[°C, the Antoine constants' range]", true},
    {"latent_heat", 0, "[J/g]", true},
    {"v1_star", 0, "[cm3/g]", true},
    {"k11_gamma", 0, "[cm3/(g K)]", true},
    {"k21_minus_tg1", 0, "[K]", true},
    // Polymer and pair
    {"polymer_name", 0, "[name in the property data]", false},
    {"m2j", 0, "[g/mol]", true},
    {"rho_p", 0, "[g/cm3]", true},
    {"v2_star", 0, "[cm3/g]", true},
    {"k12_gamma", 0, "[cm3/(g K)]", true},
    {"k22_minus_tg2", 0, "[K]", true},
    {"chi", 0, "[-]", true},
    {"d0", 0, "[cm2/s]", true},
    {"e", 0, "[kcal/mol]", true},
    // Film and substrate
    {"thickness", 0, "[µm, wet]", false},
    {"omega1", 0, "[-, initial, uniform]", false},
    {"cp_film", 0, "[J/(g K)]", false},
    {"substrate_thickness", 0, "[µm]", false},
    {"rho_substrate", 0, "[g/cm3]", false},
    {"cp_substrate", 0, "[J/(g K)]", false},
    {"t_film", 0, "[°C, initial]", false},
    // Oven
    {"t_air", 0, "[°C]", false},
    {"p1_air", 0, "[mmHg]", false},
    {"h_top", 0, "[W/(m2 K)]", false},
    {"h_bottom", 0, "[W/(m2 K)]", false},
    {"k_gas", 0, "[cm/s]", false},
    {"isothermal", 0, "[true: the film stays at t_air]", false, true},
    // Diffusion
    {"d_model", 0, "[free-volume or constant]", false},
    {"d_constant", 0, "[cm2/s, when d_model is constant]", false},
    // Run
    {"t_end", 0, "[s]", false},
    {"target_omega1", 0, "[-, the mean omega1 that counts as dry]", false},
};

constexpr suite::document::Schema kSchema{"filmdry", "Filmdry document: a solvent-polymer film drying in an oven",
                                          kKeys};

}  // namespace

const suite::document::Schema& DocumentSchema() { return kSchema; }

const suite::document::Texts& PresetTexts()
{
    // Toluene in polystyrene: freevol's presets and boilmix's toluene.
    static const suite::document::Texts presets{
        {"m1", {"92.13"}},
        {"rho_s", {"0.85"}},
        {"antoine_a", {"6.95464"}},
        {"antoine_b", {"1344.8"}},
        {"antoine_c", {"219.482"}},
        {"antoine_tmin", {"13.29"}},
        {"antoine_tmax", {"136.46"}},
        {"latent_heat", {"360"}},
        {"v1_star", {"0.917"}},
        {"k11_gamma", {"0.00145"}},
        {"k21_minus_tg1", {"-86.32"}},
        {"m2j", {"163.6"}},
        {"rho_p", {"1.0"}},
        {"v2_star", {"0.85"}},
        {"k12_gamma", {"0.000582"}},
        {"k22_minus_tg2", {"-327.0"}},
        {"chi", {"0.354"}},
        {"d0", {"0.000482"}},
        {"e", {"0"}},
        {"thickness", {"50"}},
        {"omega1", {"0.5"}},
        {"cp_film", {"1.7"}},
        {"substrate_thickness", {"100"}},
        {"rho_substrate", {"1.39"}},
        {"cp_substrate", {"1.17"}},
        {"t_film", {"25"}},
        {"t_air", {"80"}},
        {"p1_air", {"0"}},
        {"h_top", {"30"}},
        {"h_bottom", {"30"}},
        {"k_gas", {"1.3"}},
        {"isothermal", {"false"}},
        {"d_model", {"free-volume"}},
        {"d_constant", {"1e-7"}},
        {"t_end", {"600"}},
        {"target_omega1", {"0.1"}},
    };
    return presets;
}

DryingParams ReadParams(const std::function<double(std::string_view key)>& number,
                        const std::function<std::string(std::string_view key)>& text)
{
    DryingParams params;
    for (const NumberKey& key : NumberKeys()) params.*key.member = number(key.key);
    params.isothermal = ParseBoolean("isothermal", text("isothermal"));
    params.d_model = ParseDiffusionModel(text("d_model"));
    return params;
}

}  // namespace filmdry

/*
 * Checks the inputs of a drying run against their domains, and turns the oven into stages with a
 * start and an end time. One constant table ties a key's text to its member; it serves the lookup
 * by name and the first pass of the validation. The validation goes from that pass for finite
 * numbers to the single domains, then to the rules that join several keys, and the first breach
 * ends it with an exception. The stages divide by the line speed without a check of their own, so
 * parameters with zones need to pass the validation first.
 */
#include "drying_params.h"

#include <cmath>
#include <utility>

#include "calc_error.h"
#include "number_text.h"

namespace filmdry {

namespace {

constexpr double kAbsoluteZero = -273.15;  ///< [°C]

// The third field lets NaN stand for "not given". A member that is NaN by default needs it here,
// or Validate would refuse the untouched default. The order of the rows also decides which of
// several non-finite values is reported first.
constexpr NumberKey kNumberKeys[] = {
    {"m1", &DryingParams::m1},
    {"rho_s", &DryingParams::rho_s},
    {"antoine_a", &DryingParams::antoine_a},
    {"antoine_b", &DryingParams::antoine_b},
    {"antoine_c", &DryingParams::antoine_c},
    {"antoine_tmin", &DryingParams::antoine_tmin},
    {"antoine_tmax", &DryingParams::antoine_tmax},
    {"latent_heat", &DryingParams::latent_heat},
    {"v1_star", &DryingParams::v1_star},
    {"k11_gamma", &DryingParams::k11_gamma},
    {"k21_minus_tg1", &DryingParams::k21_minus_tg1},
    {"m2j", &DryingParams::m2j},
    {"rho_p", &DryingParams::rho_p},
    {"v2_star", &DryingParams::v2_star},
    {"k12_gamma", &DryingParams::k12_gamma},
    {"k22_minus_tg2", &DryingParams::k22_minus_tg2},
    {"chi", &DryingParams::chi},
    {"chi_tmin", &DryingParams::chi_tmin, true},
    {"chi_tmax", &DryingParams::chi_tmax, true},
    {"chi_phi2_min", &DryingParams::chi_phi2_min, true},
    {"chi_phi2_max", &DryingParams::chi_phi2_max, true},
    {"d0", &DryingParams::d0},
    {"e", &DryingParams::e},
    {"thickness", &DryingParams::thickness},
    {"omega1", &DryingParams::omega1},
    {"cp_film", &DryingParams::cp_film},
    {"substrate_thickness", &DryingParams::substrate_thickness},
    {"rho_substrate", &DryingParams::rho_substrate},
    {"cp_substrate", &DryingParams::cp_substrate},
    {"t_film", &DryingParams::t_film},
    {"t_air", &DryingParams::t_air},
    {"p1_air", &DryingParams::p1_air},
    {"h_top", &DryingParams::h_top},
    {"h_bottom", &DryingParams::h_bottom},
    {"k_gas", &DryingParams::k_gas},
    {"d_constant", &DryingParams::d_constant},
    {"t_end", &DryingParams::t_end},
    {"target_omega1", &DryingParams::target_omega1},
};

// The [[noreturn]] lets ParseDiffusionModel and ParseBoolean end in a call to it without a return
// value.
[[noreturn]] void Refuse(const std::string& message) { throw suite::CalcError(suite::ErrorKind::OutOfDomain, message); }

/// One key's domain: value > bound (or >= when `orEqual`).
void Above(std::string_view key, double value, double bound, bool orEqual = false)
{
    // A NaN compares false either way and so is refused, but +infinity passes: callers that need a
    // finite value test that beforehand.
    if (orEqual ? value >= bound : value > bound) return;
    Refuse(std::string(key) + " must be " + (orEqual ? "at least " : "greater than ") + suite::ShortestText(bound) +
           " (it is " + suite::ShortestText(value) + ")");
}

// The mirror of Above: NaN is refused here too, while -infinity would pass.
void Below(std::string_view key, double value, double bound, bool orEqual = false)
{
    if (orEqual ? value <= bound : value < bound) return;
    Refuse(std::string(key) + " must be " + (orEqual ? "at most " : "less than ") + suite::ShortestText(bound) +
           " (it is " + suite::ShortestText(value) + ")");
}

/// χ's range: both ends of each or neither, the first not above the second
/// (one temperature is a range), φ2 within 0 to 1.
void CheckChiRange(const DryingParams& p)
{
    struct Ends {
        std::string_view low, high;
        double min, max;
    };
    // The loop below unpacks the members by position, so their order in Ends must stay low, high,
    // min, max.
    const Ends ends[] = {{"chi_tmin", "chi_tmax", p.chi_tmin, p.chi_tmax},
                         {"chi_phi2_min", "chi_phi2_max", p.chi_phi2_min, p.chi_phi2_max}};
    for (const auto& [low, high, min, max] : ends) {
        // True when exactly one end is NaN. With both NaN the comparison of min and max below is
        // false, so a range that is not given passes.
        if (std::isnan(min) != std::isnan(max))
            Refuse(std::string(low) + " and " + std::string(high) + " must be given both or neither");
        if (min > max)
            Refuse(std::string(low) + " must be at most " + std::string(high) + " (they are " +
                   suite::ShortestText(min) + " and " + suite::ShortestText(max) + ")");
    }
    // One end is enough to test, since the loop has refused a range with a single end. As min ≤
    // max holds by now, one bound on each end keeps both within 0 to 1.
    if (std::isnan(p.chi_phi2_min)) return;
    Above("chi_phi2_min", p.chi_phi2_min, 0, true);
    Below("chi_phi2_max", p.chi_phi2_max, 1, true);
}

/// A key that is NaN when not given: finite and in its domain when given.
void AboveIfGiven(std::string_view key, double value, double bound, bool orEqual = false)
{
    if (std::isnan(value)) return;
    if (!std::isfinite(value)) Refuse(std::string(key) + " must be a finite number");
    Above(key, value, bound, orEqual);
}

/// The zones, the line speed and the specifications.
void CheckLine(const DryingParams& p)
{
    Above("p_ambient", p.p_ambient, 0);
    AboveIfGiven("web_width_m", p.web_width_m, 0);
    AboveIfGiven("spec_ppm", p.spec_ppm, 0, true);
    AboveIfGiven("spec_mg_m2", p.spec_mg_m2, 0, true);
    AboveIfGiven("t_substrate_max", p.t_substrate_max, kAbsoluteZero);
    // Without zones a line speed would have no effect on the run, so it is refused rather than
    // ignored, and the zone checks are skipped.
    if (p.zones.empty()) {
        if (!std::isnan(p.line_speed)) Refuse("line_speed needs zones: give at least one [[zone]]");
        return;
    }
    if (p.zones.size() > kMaxZones)
        Refuse("an oven has at most " + std::to_string(kMaxZones) + " zones (it has " +
               std::to_string(p.zones.size()) + ")");
    // A transfit fit requires an isothermal run, so this also rules out a transfit fit in an oven
    // with zones.
    if (p.isothermal) Refuse("isothermal must be false with zones: each zone's air sets the film's temperature");
    if (std::isnan(p.line_speed)) Refuse("line_speed must be given with zones");
    // Above 0 and finite, since Stages divides each zone's length by it. NaN, which AboveIfGiven
    // lets through, was refused just before.
    AboveIfGiven("line_speed", p.line_speed, 0);
    for (std::size_t k = 0; k < p.zones.size(); ++k) {
        const Zone& z = p.zones[k];
        // Zones count from 1 in messages: the first zone's air is reported as "zone[1].t_air".
        const std::string at = "zone[" + std::to_string(k + 1) + "].";
        // Returns a std::string by value; the checks take it as a string_view, which stays valid
        // because the temporary lives until the end of the call's full expression.
        const auto key = [&](const char* name) { return at + name; };
        // The zones' members are not in kNumberKeys, so Validate's first pass does not cover them,
        // and Above alone would accept infinity.
        for (const auto& [name, value] : {std::pair{"length", z.length}, {"t_air", z.t_air}, {"h_top", z.h_top},
                                          {"h_bottom", z.h_bottom}, {"k_gas", z.k_gas}, {"p1_air", z.p1_air}})
            if (!std::isfinite(value)) Refuse(key(name) + " must be a finite number");
        Above(key("length"), z.length, 0);
        Above(key("t_air"), z.t_air, kAbsoluteZero);
        Above(key("h_top"), z.h_top, 0, true);
        Above(key("h_bottom"), z.h_bottom, 0, true);
        Above(key("k_gas"), z.k_gas, 0, true);
        Above(key("p1_air"), z.p1_air, 0, true);
        AboveIfGiven(key("exhaust_m3_h"), z.exhaust_m3_h, 0);
        // Antoine's C + T must stay above 0 at this zone's air too: with air at 80 °C, C must be
        // greater than -80.
        Above("antoine_c", p.antoine_c, -z.t_air);
    }
}

/// Solvent 2's keys, when the film holds it: every one given but those
/// with a default, each in its domain, and the two solvents less than the film.
void CheckSecondSolvent(const DryingParams& p)
{
    // NaN is tested by name because it would pass the comparison with 0. HasSecondSolvent is false
    // for it, so it would otherwise count as a film with one solvent.
    if (std::isnan(p.solvent2_omega) || p.solvent2_omega < 0)
        Refuse("solvent2_omega must be at least 0 (it is " + suite::ShortestText(p.solvent2_omega) + ")");
    // At a fraction of exactly 0 the remaining solvent 2 keys are not checked, so their NaN
    // defaults are accepted.
    if (!HasSecondSolvent(p)) return;
    // Only keys without a fallback belong here. solvent2_m2j and solvent2_k_gas may stay NaN, and
    // are checked further down only if given.
    const std::pair<const char*, double> required[] = {
        {"solvent2_m", p.solvent2_m},           {"solvent2_rho", p.solvent2_rho},
        {"solvent2_antoine_a", p.solvent2_antoine_a}, {"solvent2_antoine_b", p.solvent2_antoine_b},
        {"solvent2_antoine_c", p.solvent2_antoine_c}, {"solvent2_latent_heat", p.solvent2_latent_heat},
        {"solvent2_v_star", p.solvent2_v_star}, {"solvent2_k_gamma", p.solvent2_k_gamma},
        {"solvent2_k_minus_tg", p.solvent2_k_minus_tg}, {"solvent2_d0", p.solvent2_d0},
        {"solvent2_e", p.solvent2_e},           {"solvent2_chi", p.solvent2_chi},
        {"chi_solvents", p.chi_solvents}};
    for (const auto& [key, value] : required) {
        if (std::isnan(value)) Refuse(std::string(key) + " must be given with solvent2_omega > 0");
        if (!std::isfinite(value)) Refuse(std::string(key) + " must be a finite number");
    }
    if (p.d_model != DiffusionModel::FreeVolume)
        Refuse("d_model must be \"free-volume\" with two solvents: each solvent's D comes from the free volume");
    Above("solvent2_m", p.solvent2_m, 0);
    Above("solvent2_rho", p.solvent2_rho, 0);
    Above("solvent2_latent_heat", p.solvent2_latent_heat, 0, true);
    Above("solvent2_v_star", p.solvent2_v_star, 0);
    Above("solvent2_k_gamma", p.solvent2_k_gamma, 0);
    Above("solvent2_d0", p.solvent2_d0, 0);
    Above("solvent2_e", p.solvent2_e, 0, true);
    AboveIfGiven("solvent2_m2j", p.solvent2_m2j, 0);
    Above("solvent2_p_air", p.solvent2_p_air, 0, true);
    AboveIfGiven("solvent2_k_gas", p.solvent2_k_gas, 0, true);
    AboveIfGiven("solvent2_spec_ppm", p.solvent2_spec_ppm, 0, true);
    // The coldest of the film's start, the top-level air and the zones' air sets the bound on
    // solvent 2's Antoine C. With the film at 25 °C, the air at 80 °C and a zone at 20 °C, C must
    // be greater than -20.
    double coldest = std::min(p.t_film, p.t_air);
    for (const Zone& z : p.zones) {
        coldest = std::min(coldest, z.t_air);
        Above("solvent2_p_air", z.solvent2_p_air, 0, true);
        AboveIfGiven("solvent2_k_gas", z.solvent2_k_gas, 0, true);
    }
    Above("solvent2_antoine_c", p.solvent2_antoine_c, -coldest);
    // Some polymer must remain: 0.5 and 0.3 leave 0.2 of it, while 0.5 and 0.5 leave none and are
    // refused.
    if (!(p.omega1 + p.solvent2_omega < 1))
        Refuse("omega1 + solvent2_omega must be less than 1 (they are " + suite::ShortestText(p.omega1) + " and " +
               suite::ShortestText(p.solvent2_omega) + ")");
}

/// A transfit fit's keys: every one given, dconst above 0, its data's range
/// within 0 to 1; and an isothermal run, since the fit knows no temperature.
void CheckTransfitFit(const DryingParams& p)
{
    // These members are NaN by default and not in kNumberKeys, so this list is where a missing or
    // infinite one is caught. It is read only when d_model is transfit.
    const std::pair<const char*, double> keys[] = {{"dconst", p.dconst}, {"omega_g", p.omega_g}, {"f5", p.f5},
                                                   {"f6", p.f6},         {"f7", p.f7},           {"f8", p.f8},
                                                   {"f9", p.f9},         {"f10", p.f10},         {"f11", p.f11},
                                                   {"omega_min", p.omega_min}, {"omega_max", p.omega_max}};
    for (const auto& [key, value] : keys) {
        if (std::isnan(value)) Refuse(std::string(key) + " must be given with d_model = \"transfit\"");
        if (!std::isfinite(value)) Refuse(std::string(key) + " must be a finite number");
    }
    Above("dconst", p.dconst, 0);
    Above("omega_min", p.omega_min, 0, true);
    Below("omega_max", p.omega_max, 1, true);
    // Equal ends are refused as well: the data must span a range of ω1, unlike χ's ranges, where
    // one value is enough.
    if (!(p.omega_min < p.omega_max))
        Refuse("omega_min must be less than omega_max (they are " + suite::ShortestText(p.omega_min) + " and " +
               suite::ShortestText(p.omega_max) + ")");
    if (!p.isothermal)
        Refuse("isothermal must be true with d_model = \"transfit\": the fit's D knows no temperature");
}

}  // namespace

// Gives at least one stage in either case, in order of time and without gaps, with the first
// starting at 0.
std::vector<Stage> Stages(const DryingParams& p)
{
    if (p.zones.empty()) {
        // The inner braces fill Zone by position, so a member added to or moved in Zone must be
        // matched here. The first, t_end, only fills the place of the length, and kNone says that
        // no exhaust is given.
        return {{0.0, p.t_end,
                 {p.t_end, p.t_air, p.h_top, p.h_bottom, p.k_gas, p.p1_air, kNone, p.solvent2_p_air, p.solvent2_k_gas}}};
    }
    std::vector<Stage> stages;
    double start = 0.0;
    for (const Zone& zone : p.zones) {
        // Metres over metres per minute give minutes, and 60 turns them into seconds. At 20 m/min
        // a zone of 10 m lasts from 0 to 30 s, and one of 5 m after it from 30 to 45 s.
        const double end = start + 60.0 * zone.length / p.line_speed;
        stages.push_back({start, end, zone});
        // The next stage starts at the very same double, so no rounding can open a gap or an
        // overlap between two stages.
        start = end;
    }
    return stages;
}

// Calling back() needs no check, as Stages does not return an empty vector.
double EndTime(const DryingParams& p) { return Stages(p).back().end; }

std::span<const NumberKey> NumberKeys() { return kNumberKeys; }

// Compares the exact text, case included, row by row. Callers must test for nullptr before they
// apply the result to a DryingParams.
double DryingParams::*FindNumberKey(std::string_view key)
{
    for (const NumberKey& k : kNumberKeys)
        if (k.key == key) return k.member;
    return nullptr;
}

DiffusionModel ParseDiffusionModel(std::string_view text)
{
    if (text == "free-volume") return DiffusionModel::FreeVolume;
    if (text == "constant") return DiffusionModel::Constant;
    if (text == "transfit") return DiffusionModel::Transfit;
    Refuse("d_model must be \"free-volume\", \"constant\" or \"transfit\" (it is \"" + std::string(text) + "\")");
}

bool ParseBoolean(std::string_view key, std::string_view text)
{
    if (text == "true") return true;
    if (text == "false") return false;
    Refuse(std::string(key) + " must be true or false (it is \"" + std::string(text) + "\")");
}

void Validate(const DryingParams& p)
{
    // Finiteness comes first because Above and Below let one infinity through. An optional key may
    // be NaN but not infinite.
    for (const NumberKey& k : kNumberKeys) {
        if (k.optional && std::isnan(p.*k.member)) continue;
        if (!std::isfinite(p.*k.member)) Refuse(std::string(k.key) + " must be a finite number");
    }
    Above("m1", p.m1, 0);
    Above("rho_s", p.rho_s, 0);
    Above("latent_heat", p.latent_heat, 0, true);
    Above("v1_star", p.v1_star, 0);
    Above("k11_gamma", p.k11_gamma, 0);
    Above("m2j", p.m2j, 0);
    Above("rho_p", p.rho_p, 0);
    Above("v2_star", p.v2_star, 0);
    Above("k12_gamma", p.k12_gamma, 0);
    Above("d0", p.d0, 0);
    Above("e", p.e, 0, true);
    Above("thickness", p.thickness, 0);
    Above("omega1", p.omega1, 0);
    Below("omega1", p.omega1, 1);
    Above("cp_film", p.cp_film, 0);
    Above("substrate_thickness", p.substrate_thickness, 0, true);
    Above("rho_substrate", p.rho_substrate, 0);
    Above("cp_substrate", p.cp_substrate, 0);
    Above("t_film", p.t_film, kAbsoluteZero);
    Above("t_air", p.t_air, kAbsoluteZero);
    // Antoine's equation holds only while C + T > 0 over the temperatures
    // the film passes through, which lie between t_film and t_air.
    Above("antoine_c", p.antoine_c, -std::min(p.t_film, p.t_air));
    // Written as a negation, so that equal ends are refused too.
    if (!(p.antoine_tmin < p.antoine_tmax))
        Refuse("antoine_tmin must be less than antoine_tmax (they are " + suite::ShortestText(p.antoine_tmin) +
               " and " + suite::ShortestText(p.antoine_tmax) + ")");
    CheckChiRange(p);
    Above("p1_air", p.p1_air, 0, true);
    Above("h_top", p.h_top, 0, true);
    Above("h_bottom", p.h_bottom, 0, true);
    Above("k_gas", p.k_gas, 0, true);
    // d_constant has to be finite under any model, but above 0 only when the run uses it.
    if (p.d_model == DiffusionModel::Constant) Above("d_constant", p.d_constant, 0);
    if (p.d_model == DiffusionModel::Transfit) CheckTransfitFit(p);
    Above("t_end", p.t_end, 0);
    Above("target_omega1", p.target_omega1, 0, true);
    Below("target_omega1", p.target_omega1, 1);
    // Nodes are held as a double, so whole numbers are tested with floor: 80 passes, 80.5 does
    // not. NaN fails the comparisons and is refused here, as nodes is not in the table.
    if (!(p.nodes >= 3 && p.nodes <= kMaxNodes && p.nodes == std::floor(p.nodes)))
        Refuse("nodes must be a whole number from 3 to " + std::to_string(kMaxNodes) + " (it is " +
               suite::ShortestText(p.nodes) + ")");
    // Runs before CheckSecondSolvent, which takes the minimum over the zones' air temperatures and
    // relies on their being finite.
    CheckLine(p);
    CheckSecondSolvent(p);
}

}  // namespace filmdry

#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The inputs of a drying run: one solvent (1) in a polymer (2) on an
// impermeable substrate, in an oven. Members are named as the document's keys.

namespace filmdry {

/// Where D comes from: freevol's free volume, a constant, or a transfit fit
/// of measured D against ω (which knows no temperature).
enum class DiffusionModel { FreeVolume, Constant, Transfit };

/// An optional value that is not given.
inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

/// One zone of a coating line's oven: its length along the web and its air.
struct Zone {
    double length = 1.0;     ///< [m]
    double t_air = 80.0;     ///< air temperature [°C]
    double h_top = 30.0;     ///< heat transfer coefficient above the film [W/(m²·K)]
    double h_bottom = 30.0;  ///< heat transfer coefficient below the substrate [W/(m²·K)]
    double k_gas = 1.3;      ///< gas-side mass transfer coefficient [cm/s]
    double p1_air = 0.0;     ///< partial pressure of the solvent in the air [mmHg]
    /// The zone's exhaust air [m³/h], for the solvent's concentration in it; NaN: not given.
    double exhaust_m3_h = std::numeric_limits<double>::quiet_NaN();
    double solvent2_p_air = 0.0;  ///< solvent 2's partial pressure in the air [mmHg]
    /// Solvent 2's gas-side mass transfer coefficient [cm/s]; NaN: k_gas.
    double solvent2_k_gas = std::numeric_limits<double>::quiet_NaN();
};

/// The most nodes a film may have.
inline constexpr int kMaxNodes = 2000;

/// The most zones an oven may have.
inline constexpr std::size_t kMaxZones = 50;

struct DryingParams {
    // Solvent
    double m1 = 92.13;              ///< molar mass [g/mol]
    double rho_s = 0.85;            ///< density of the pure solvent [g/cm³]
    double antoine_a = 6.95464;     ///< Antoine A, log10 p [mmHg] = A − B/(C + T) [-]
    double antoine_b = 1344.8;      ///< Antoine B [°C]
    double antoine_c = 219.482;     ///< Antoine C [°C]
    // The range the Antoine constants were fitted over: toluene's, Poling,
    // Prausnitz & O'Connell, The Properties of Gases and Liquids, 5th ed.
    // (2001), as the property data's boilmix worked-example row gives it.
    double antoine_tmin = 13.29;    ///< lowest temperature of the Antoine range [°C]
    double antoine_tmax = 136.46;   ///< highest temperature of the Antoine range [°C]
    double latent_heat = 360.0;     ///< heat of vaporisation [J/g]
    double v1_star = 0.917;         ///< critical hole free volume [cm³/g]
    double k11_gamma = 0.00145;     ///< K11/γ [cm³/(g·K)]
    double k21_minus_tg1 = -86.32;  ///< K21 − Tg1 [K]
    // Polymer and pair
    double m2j = 163.6;             ///< molar mass of the polymer's jumping unit [g/mol]
    double rho_p = 1.0;             ///< density of the pure polymer [g/cm³]
    double v2_star = 0.85;          ///< critical hole free volume [cm³/g]
    double k12_gamma = 0.000582;    ///< K12/γ [cm³/(g·K)]
    double k22_minus_tg2 = -327.0;  ///< K22 − Tg2 [K]
    double chi = 0.354;             ///< Flory–Huggins χ [-]
    // The temperatures and polymer volume fractions φ2 χ was measured over;
    // NaN where they are not known. A run that leaves them is warned of.
    double chi_tmin = std::numeric_limits<double>::quiet_NaN();      ///< [°C]
    double chi_tmax = std::numeric_limits<double>::quiet_NaN();      ///< [°C]
    double chi_phi2_min = std::numeric_limits<double>::quiet_NaN();  ///< [-]
    double chi_phi2_max = std::numeric_limits<double>::quiet_NaN();  ///< [-]
    double d0 = 0.000482;           ///< pre-exponential factor [cm²/s]
    double e = 0.0;                 ///< activation energy [kcal/mol]
    // Film and substrate
    double thickness = 50.0;             ///< wet film at the start [µm]
    double omega1 = 0.5;                 ///< solvent weight fraction at the start, uniform [-]
    double cp_film = 1.7;                ///< heat capacity of the film, solvent and polymer alike [J/(g·K)]
    double substrate_thickness = 100.0;  ///< [µm]
    double rho_substrate = 1.39;         ///< [g/cm³]
    double cp_substrate = 1.17;          ///< [J/(g·K)]
    double t_film = 25.0;                ///< film and substrate temperature at the start [°C]
    // Oven
    double t_air = 80.0;      ///< air temperature [°C]
    double p1_air = 0.0;      ///< partial pressure of the solvent in the air [mmHg]
    double h_top = 30.0;      ///< heat transfer coefficient above the film [W/(m²·K)]
    double h_bottom = 30.0;   ///< heat transfer coefficient below the substrate [W/(m²·K)]
    double k_gas = 1.3;       ///< gas-side mass transfer coefficient [cm/s]
    bool isothermal = false;  ///< the film held at t_air (infinite h)
    // Diffusion
    DiffusionModel d_model = DiffusionModel::FreeVolume;
    double d_constant = 1e-7;  ///< D when d_model is constant [cm²/s]
    // A transfit fit, when d_model is transfit: ln D = ln dconst +
    // Σ f_i·(ω1 − omega_g)^(i−3), i = 5 … 11, from data over omega_min to
    // omega_max; NaN where not given.
    double dconst = kNone;   ///< [cm²/s]
    double omega_g = kNone;  ///< [-]
    double f5 = kNone, f6 = kNone, f7 = kNone, f8 = kNone, f9 = kNone, f10 = kNone, f11 = kNone;  ///< [-]
    double omega_min = kNone;  ///< the fit's data from this ω1 [-]
    double omega_max = kNone;  ///< to this ω1 [-]
    // Run
    double t_end = 600.0;        ///< [s]
    double target_omega1 = 0.1;  ///< the mean ω1 that counts as dry [-]
    /// Nodes across the film, both faces included: a whole number from 3 to
    /// kMaxNodes. A skin at low free volume converges slowly in them.
    double nodes = 80;
    // Solvent 2 of a blend, with solvent 1 above and the polymer: none while
    // solvent2_omega is 0. Its χ is with the polymer, chi_solvents between
    // the solvents; NaN where a default applies (m2j, k_gas) or not given.
    double solvent2_omega = 0.0;   ///< solvent 2's weight fraction at the start, uniform [-]
    double solvent2_m = kNone;     ///< molar mass [g/mol]
    double solvent2_rho = kNone;   ///< density of the pure solvent [g/cm³]
    double solvent2_antoine_a = kNone;   ///< Antoine A, log10 p [mmHg] = A − B/(C + T) [-]
    double solvent2_antoine_b = kNone;   ///< Antoine B [°C]
    double solvent2_antoine_c = kNone;   ///< Antoine C [°C]
    double solvent2_latent_heat = kNone; ///< heat of vaporisation [J/g]
    double solvent2_v_star = kNone;      ///< critical hole free volume [cm³/g]
    double solvent2_k_gamma = kNone;     ///< its K/γ [cm³/(g·K)]
    double solvent2_k_minus_tg = kNone;  ///< its K − Tg [K]
    double solvent2_d0 = kNone;          ///< pre-exponential factor [cm²/s]
    double solvent2_e = kNone;           ///< activation energy [kcal/mol]
    double solvent2_m2j = kNone;         ///< the polymer's jumping unit for solvent 2 [g/mol]; NaN: m2j
    double solvent2_chi = kNone;         ///< χ of solvent 2 with the polymer [-]
    double chi_solvents = kNone;         ///< χ12 between the solvents, per solvent 1's molar volume [-]
    double solvent2_p_air = 0.0;         ///< solvent 2's partial pressure in the air [mmHg]
    double solvent2_k_gas = kNone;       ///< its gas-side mass transfer coefficient [cm/s]; NaN: k_gas
    double solvent2_spec_ppm = kNone;    ///< solvent 2 at the exit [ppm of the film]
    // Coating line: with zones the web passes them in order at line_speed,
    // t_end is Σ 60·length/line_speed and the oven's keys above are not read.
    std::vector<Zone> zones;
    double line_speed = std::numeric_limits<double>::quiet_NaN();  ///< [m/min]; NaN without zones
    double p_ambient = 760.0;  ///< the pressure in the oven, for the blister margin [mmHg]
    double web_width_m = std::numeric_limits<double>::quiet_NaN();  ///< [m], for the exhaust's concentration
    // Specifications at the oven's exit; NaN where not given.
    double spec_ppm = std::numeric_limits<double>::quiet_NaN();         ///< residual solvent [ppm of the film]
    double spec_mg_m2 = std::numeric_limits<double>::quiet_NaN();       ///< residual solvent [mg/m²]
    double t_substrate_max = std::numeric_limits<double>::quiet_NaN();  ///< never above, over the whole run [°C]
};

/// The oven's zones as the run meets them: the document's, or without
/// zones one zone of the top-level air lasting t_end.
struct Stage {
    double start, end;  ///< [s]
    Zone air;           ///< its length is not read
};
std::vector<Stage> Stages(const DryingParams& params);

/// When the run ends [s]: t_end, or with zones Σ 60·length/line_speed.
double EndTime(const DryingParams& params);

/// Whether the film holds a second solvent (solvent2_omega > 0).
inline bool HasSecondSolvent(const DryingParams& params) { return params.solvent2_omega > 0.0; }

/// A numeric key of the document and its member. An optional key's empty
/// text is NaN: no value.
struct NumberKey {
    std::string_view key;
    double DryingParams::*member;
    bool optional = false;
};

/// Every numeric key, in the document's order.
std::span<const NumberKey> NumberKeys();

/// The member of a numeric key, or nullptr.
double DryingParams::*FindNumberKey(std::string_view key);

/// `d_model` from its text: "free-volume", "constant" or "transfit". Throws
/// suite::CalcError (OutOfDomain) naming the key for any other text.
DiffusionModel ParseDiffusionModel(std::string_view text);

/// `isothermal` from its text: "true" or "false". Throws as above.
bool ParseBoolean(std::string_view key, std::string_view text);

/// Checks every key for its domain. Throws suite::CalcError (OutOfDomain)
/// with one message that names the first key out of range: "thickness must
/// be greater than 0 (it is -5)".
void Validate(const DryingParams& params);

}  // namespace filmdry

#pragma once

// The Vrentas–Duda free-volume theory: the mutual diffusion coefficient of a
// solvent (component 1) in a polymer (component 2), corrected for the
// thermodynamics of the mixture with the Flory–Huggins parameter χ.

namespace freevol {

/// One parameter set. V1*, V2*, K11/γ and K12/γ may use any volume-per-mass
/// unit, as long as V1* and V2* share it and K11/γ and K12/γ are it per K.
struct FreeVolumeParams {
    double M1 = 92.13;            ///< molar mass of the solvent [g/mol]
    double V1Star = 0.917;        ///< critical hole free volume of the solvent [cm³/g]
    double K11Gamma = 0.00145;    ///< K11/γ, free-volume parameter of the solvent [cm³/(g·K)]
    double K21MinusTg1 = -86.32;  ///< K21 − Tg1 [K]
    double D0 = 0.000482;         ///< pre-exponential factor [cm²/s]
    double M2j = 163.6;           ///< molar mass of the polymer's jumping unit [g/mol]
    double V2Star = 0.85;         ///< critical hole free volume of the polymer [cm³/g]
    double K12Gamma = 0.000582;   ///< K12/γ, free-volume parameter of the polymer [cm³/(g·K)]
    double K22MinusTg2 = -327.0;  ///< K22 − Tg2 [K]
    double chi = 0.354;           ///< χ, interaction parameter of solvent and polymer [-]
    double E = 0.0;               ///< activation energy [kcal/mol]
    double rhoS = 0.85;           ///< ρs, density of the solvent [g/cm³]
    double rhoP = 1.0;            ///< ρp, density of the polymer [g/cm³]
    double T = 50.0;              ///< temperature [°C]

    double xi = 0.0;        ///< ξ, molar volume ratio of the jumping units [-]; see DeriveXi
    double xiV2Star = 0.0;  ///< ξ·V2* [cm³/g]; see DeriveXi
};

/// Derives ξ = (M1·V1*)/(M2j·V2*) and ξV2* = ξ·V2* from the rest of the set.
/// Call it once per evaluation, before the first MutualDiffusion.
/// Throws suite::CalcError on a floating-point fault.
void DeriveXi(FreeVolumeParams& params);

/// The hole free volume available per γ at omega1 [-]:
/// ω1·(K11/γ)·(TK + K21 − Tg1) + ω2·(K12/γ)·(TK + K22 − Tg2), with TK = T + 273.
/// The model describes diffusion only where it is positive [cm³/g].
double AvailableFreeVolume(const FreeVolumeParams& params, double omega1);

/// The mutual diffusion coefficient D [cm²/s] at the solvent weight fraction
/// omega1 [-], from a set whose ξV2* is derived. No input is range-checked:
/// zero and negative results come back as they are. Throws suite::CalcError
/// on division by zero, overflow or an invalid operation; underflow is silent.
double MutualDiffusion(const FreeVolumeParams& params, double omega1);

/// The mutual diffusion coefficient and the solvent's self-diffusion
/// coefficient D1 that MutualDiffusion computes on its way [cm²/s].
struct Diffusion {
    double D;
    double D1;
};

/// MutualDiffusion with its D1; the same faults.
Diffusion MutualAndSelfDiffusion(const FreeVolumeParams& params, double omega1);

/// The mutual diffusion coefficient and its partial derivatives, for a
/// simulation's Jacobian.
struct DiffusionSlopes {
    double D;         ///< [cm²/s]
    double dDdOmega;  ///< ∂D/∂ω1 at constant T [cm²/s]
    double dDdT;      ///< ∂D/∂T at constant ω1 [cm²/(s·K)]
};

/// MutualDiffusion with its slopes, where the available free volume is
/// positive; the same faults. Where D1 underflows to 0 the slopes are 0.
DiffusionSlopes MutualDiffusionSlopes(const FreeVolumeParams& params, double omega1);

}  // namespace freevol

#pragma once

// A solution of two solvents in a polymer, described by the solvents' mass
// concentrations and the three densities, converted into the polymer's
// concentration and the weight and volume fractions of all three components.
// The component volumes are assumed to add up.

namespace phimix {

/// The polymer's concentration and the fractions of the three components.
struct MixtureFractions {
    double cp;    ///< polymer concentration in the solution [g/cm³]
    double w1;    ///< weight fraction of solvent 1 [-]
    double w2;    ///< weight fraction of solvent 2 [-]
    double wp;    ///< weight fraction of the polymer [-]
    double phi1;  ///< volume fraction of solvent 1 [-]
    double phi2;  ///< volume fraction of solvent 2 [-]
    double phip;  ///< volume fraction of the polymer [-]
};

/// Fractions from the solvent concentrations c1, c2 [g/cm³ of solution] and
/// the densities rho1, rho2, rhop [g/cm³]:
///   V1 = c1/ρ1, V2 = c2/ρ2, cp = (1 − (V1 + V2))·ρp,
///   w = c/(c1 + c2 + cp), φ = V/((V1 + V2) + Vp) with Vp = cp/ρp.
/// No value is range-checked: a negative result is returned like any other.
/// Throws suite::CalcError on division by zero (a solvent density of 0),
/// an invalid operation (a polymer density of 0 gives 0/0 in Vp) or overflow.
MixtureFractions FractionsFromConcentrations(double c1, double c2, double rho1, double rho2, double rhop);

}  // namespace phimix

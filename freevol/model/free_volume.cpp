#include "free_volume.h"

#include <cmath>

#include "calc_error.h"
#include "checked_math.h"

namespace freevol {

namespace {

constexpr double kZeroCelsius = 273.0;     ///< [K]; the model uses 273, not 273.15
constexpr double kGasConstant = 0.001987;  ///< R [kcal/(mol·K)]

/// factor · e^x as a double. Where e^x alone is beyond the double range it is
/// carried wider, so the product overflows only when the result itself does:
/// with the default set, D1 = D0·e^x still fits for x up to about 717, though
/// e^x leaves the double range above 709.8.
double ScaledExp(double factor, double x)
{
    if (std::isnan(x)) suite::ThrowInvalidOperation();
    const double growth = std::exp(x);
    if (!std::isinf(growth)) return suite::Checked(factor * growth);
    const long double wideGrowth = std::exp(static_cast<long double>(x));
    if (std::isinf(wideGrowth)) suite::ThrowOverflow();
    return suite::Checked(static_cast<double>(factor * wideGrowth));
}

}  // namespace

void DeriveXi(FreeVolumeParams& p)
{
    using suite::Checked;
    p.xi = suite::CheckedDivide(Checked(p.M1 * p.V1Star), Checked(p.M2j * p.V2Star));
    p.xiV2Star = Checked(p.xi * p.V2Star);
}

double AvailableFreeVolume(const FreeVolumeParams& p, double omega1)
{
    using suite::Checked;
    const double TK = Checked(p.T + kZeroCelsius);
    const double omega2 = Checked(1.0 - omega1);
    const double solventTerm = Checked(Checked(omega1 * p.K11Gamma) * Checked(TK + p.K21MinusTg1));
    const double polymerTerm = Checked(Checked(omega2 * p.K12Gamma) * Checked(TK + p.K22MinusTg2));
    return Checked(solventTerm + polymerTerm);
}

double MutualDiffusion(const FreeVolumeParams& p, double omega1) { return MutualAndSelfDiffusion(p, omega1).D; }

Diffusion MutualAndSelfDiffusion(const FreeVolumeParams& p, double omega1)
{
    using suite::Checked;
    using suite::CheckedDivide;

    const double TK = Checked(p.T + kZeroCelsius);
    const double A = Checked(p.D0 * suite::CheckedExp(CheckedDivide(-p.E, Checked(kGasConstant * TK))));
    const double omega2 = Checked(1.0 - omega1);

    // Hole free volume needed for a jump, and available per γ.
    const double N = Checked(Checked(omega1 * p.V1Star) + Checked(omega2 * p.xiV2Star));
    const double F = AvailableFreeVolume(p, omega1);

    const double D1 = ScaledExp(A, CheckedDivide(-N, F));

    // Volume fraction of the solvent, with additive volumes.
    const double solventVolume = CheckedDivide(omega1, p.rhoS);
    const double polymerVolume = CheckedDivide(omega2, p.rhoP);
    const double phi1 = CheckedDivide(solventVolume, Checked(solventVolume + polymerVolume));

    const double polymerShare = Checked(1.0 - phi1);
    const double thermodynamicFactor = Checked(1.0 - Checked(Checked(2.0 * p.chi) * phi1));
    return {Checked(Checked(Checked(polymerShare * polymerShare) * D1) * thermodynamicFactor), D1};
}

DiffusionSlopes MutualDiffusionSlopes(const FreeVolumeParams& p, double omega1)
{
    using suite::Checked;
    using suite::CheckedDivide;

    const Diffusion d = MutualAndSelfDiffusion(p, omega1);
    if (d.D1 == 0.0) return {d.D, 0.0, 0.0};
    const double TK = Checked(p.T + kZeroCelsius);
    const double omega2 = Checked(1.0 - omega1);
    const double N = Checked(Checked(omega1 * p.V1Star) + Checked(omega2 * p.xiV2Star));
    const double F = AvailableFreeVolume(p, omega1);
    const double FSquared = Checked(F * F);

    // ln D1 = ln D0 − E/(R·TK) − N/F, with N and F linear in ω1 and F in TK.
    const double dNdOmega = Checked(p.V1Star - p.xiV2Star);
    const double dFdOmega =
        Checked(Checked(p.K11Gamma * Checked(TK + p.K21MinusTg1)) - Checked(p.K12Gamma * Checked(TK + p.K22MinusTg2)));
    const double dFdT = Checked(Checked(omega1 * p.K11Gamma) + Checked(omega2 * p.K12Gamma));
    const double dLnD1dOmega =
        CheckedDivide(Checked(Checked(N * dFdOmega) - Checked(dNdOmega * F)), FSquared);
    const double dLnD1dT = Checked(CheckedDivide(p.E, Checked(kGasConstant * Checked(TK * TK))) +
                                   CheckedDivide(Checked(N * dFdT), FSquared));

    // D = D1·P(φ1), P = (1 − φ1)²·(1 − 2χφ1), φ1 from ω1 with additive volumes.
    const double solventVolume = CheckedDivide(omega1, p.rhoS);
    const double polymerVolume = CheckedDivide(omega2, p.rhoP);
    const double totalVolume = Checked(solventVolume + polymerVolume);
    const double phi1 = CheckedDivide(solventVolume, totalVolume);
    const double dPhi1dOmega = CheckedDivide(1.0, Checked(Checked(p.rhoS * p.rhoP) * Checked(totalVolume * totalVolume)));
    const double polymerShare = Checked(1.0 - phi1);
    const double thermodynamicFactor = Checked(1.0 - Checked(Checked(2.0 * p.chi) * phi1));
    const double P = Checked(Checked(polymerShare * polymerShare) * thermodynamicFactor);
    const double dPdPhi1 = Checked(Checked(Checked(-2.0 * polymerShare) * thermodynamicFactor) -
                                   Checked(Checked(2.0 * p.chi) * Checked(polymerShare * polymerShare)));
    const double dDdOmega =
        Checked(Checked(Checked(d.D1 * dLnD1dOmega) * P) + Checked(Checked(d.D1 * dPdPhi1) * dPhi1dOmega));
    return {d.D, dDdOmega, Checked(d.D * dLnD1dT)};
}

}  // namespace freevol

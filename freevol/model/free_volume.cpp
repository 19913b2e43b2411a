#include "free_volume.h"

#include <cmath>

#include "calc_error.h"
#include "checked_math.h"

namespace freevol {

namespace {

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

}  // namespace freevol

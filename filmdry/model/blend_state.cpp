// What a state of a two-solvent film means: its solvents, thickness,
// fluxes, activities and the checks the run makes of it.

#include <algorithm>
#include <cmath>
#include <limits>

#include "blend_system.h"

namespace filmdry {

namespace {

double Clamped(double u) { return std::max(u, 0.0); }

}  // namespace

double BlendSystem::SolventVolume(std::span<const double> y, int i) const
{
    double sum = 0.0;
    // y interleaves the solvents, u1 and u2 of node k at 2k and 2k + 1; u is volume per volume of
    // polymer, so weighting by volume_ gives cm³ per cm² of film.
    for (std::size_t k = 0; k < volume_.size(); ++k) sum += volume_[k] * y[2 * k + static_cast<std::size_t>(i)];
    return sum;
}

double BlendSystem::SolventVolume(std::span<const double> y) const { return SolventVolume(y, 0) + SolventVolume(y, 1); }

double BlendSystem::SolventMass(std::span<const double> y, int i) const
{
    return solvent_[static_cast<std::size_t>(i)].rho * SolventVolume(y, i);
}

double BlendSystem::SolventMass(std::span<const double> y) const { return SolventMass(y, 0) + SolventMass(y, 1); }

double BlendSystem::PolymerMass() const { return params_.rho_p * xiL_; }

double BlendSystem::MeanSolventFraction(std::span<const double> y) const
{
    const double solvent = SolventMass(y);
    return solvent / (solvent + PolymerMass());
}

double BlendSystem::MeanOmega(std::span<const double> y, int i) const
{
    return SolventMass(y, i) / (SolventMass(y) + PolymerMass());
}

double BlendSystem::Thickness(std::span<const double> y) const { return xiL_ + SolventVolume(y); }

double BlendSystem::Flux(std::span<const double> y, int i) const
{
    const std::size_t n = xi_.size();
    // The last node is the surface. The flux is negative when the air's partial pressure exceeds
    // the film's.
    return Evaporation(y[2 * n - 2], y[2 * n - 1], Temperature(y))[static_cast<std::size_t>(i)];
}

double BlendSystem::Omega(double u1, double u2, int i) const
{
    const double m1 = solvent_[0].rho * Clamped(u1), m2 = solvent_[1].rho * Clamped(u2);
    // Masses are per unit volume of polymer, so rho_p keeps the denominator above 0 in a dry film.
    return (i == 0 ? m1 : m2) / (m1 + m2 + params_.rho_p);
}

std::array<double, 2> BlendSystem::Activities(double u1, double u2) const
{
    const double c1 = Clamped(u1), c2 = Clamped(u2);
    const double phi3 = 1.0 / (1.0 + c1 + c2);
    const std::array<double, 2> lnGamma = LnGammas(c1 * phi3, c2 * phi3, phi3);
    // Multiplying φ by exp(ln γ) avoids ln φ, so a vanished solvent has activity 0.
    return {c1 * phi3 * std::exp(lnGamma[0]), c2 * phi3 * std::exp(lnGamma[1])};
}

// Takes the node with the largest summed solvent vapour pressure, relative to ambient; at 1 that
// pressure equals the ambient one.
double BlendSystem::BlisterMargin(std::span<const double> y) const
{
    const double T = Temperature(y);
    const double p1 = SaturationPressure(T, 0), p2 = SaturationPressure(T, 1);
    double most = 0.0;
    for (int k = 0; k < Nodes(); ++k) {
        const std::array<double, 2> a =
            Activities(y[static_cast<std::size_t>(2 * k)], y[static_cast<std::size_t>(2 * k + 1)]);
        most = std::max(most, a[0] * p1 + a[1] * p2);
    }
    return most / params_.p_ambient;
}

double BlendSystem::SkinIndex(std::span<const double> y) const
{
    const double T = Temperature(y);
    const std::array<double, 2> atMean = Evaporation(SolventVolume(y, 0) / xiL_, SolventVolume(y, 1) / xiL_, T);
    const double star = atMean[0] + atMean[1];
    if (!(star > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return 1.0 - (Flux(y, 0) + Flux(y, 1)) / star;
}

bool BlendSystem::Splits(double u1, double u2) const
{
    // V1·g = φ1 ln φ1 + r·φ2 ln φ2 + χ12·φ1φ2 + χ13·φ1φ3 + r·χ23·φ2φ3 (the
    // polymer's own term vanishes with its molar volume); its Hessian in
    // (φ1, φ2) with φ3 = 1 − φ1 − φ2. A vanished solvent does not split.
    const double c1 = Clamped(u1), c2 = Clamped(u2);
    // With one solvent left the Hessian's 1/φ would divide by zero, so the binary condition 1 −
    // 2χφ ≤ 0 decides. For χ = 0.6, u = 9 (φ = 0.9) gives −0.08 and splits; u = 4 (φ = 0.8) gives
    // 0.04 and does not.
    if (c1 == 0.0 || c2 == 0.0) {
        const double u = c1 + c2;
        const double chi = c1 > 0.0 ? solvent_[0].chiPolymer : solvent_[1].chiPolymer;
        return u > 0.0 && 1.0 - 2.0 * chi * u / (1.0 + u) <= 0.0;
    }
    const double phi3 = 1.0 / (1.0 + c1 + c2), phi1 = c1 * phi3, phi2 = c2 * phi3;
    const double chi13 = solvent_[0].chiPolymer, chi23 = solvent_[1].chiPolymer;
    const double h11 = 1.0 / phi1 - 2.0 * chi13;
    const double h22 = r_ / phi2 - 2.0 * r_ * chi23;
    const double h12 = chi12_ - chi13 - r_ * chi23;
    // Stable only if the Hessian is positive definite; the negated test also reports a NaN as
    // split.
    return !(h11 > 0.0 && h11 * h22 - h12 * h12 > 0.0);
}

bool BlendSystem::FreeVolumeVanished(double u1, double u2, double T) const
{
    // The same threshold at which Coefficients sets both diffusivities to 0.
    return AvailableFreeVolume(Clamped(u1), Clamped(u2), T) <= 0.0;
}

std::vector<double> BlendSystem::Heights(std::span<const double> y) const
{
    std::vector<double> z(xi_.size(), 0.0);
    // Each polymer layer swells by 1 plus the mean of u1 + u2 at its ends: sums of 2 and 1 make it
    // 2.5 times its dry width. z starts at 0 on the substrate.
    for (std::size_t k = 1; k < xi_.size(); ++k)
        z[k] = z[k - 1] + (xi_[k] - xi_[k - 1]) *
                              (1.0 + 0.5 * (y[2 * k - 2] + y[2 * k - 1] + y[2 * k] + y[2 * k + 1]));
    return z;
}

double BlendSystem::HeatCapacity(std::span<const double> y) const
{
    // Jacobian differentiates this by hand as rho·cp_film·volume_, so a change here must be made
    // there too.
    return fixedHeat_ + params_.cp_film * SolventMass(y);
}

double BlendSystem::SaturationPressure(double T, int i) const
{
    const Solvent& s = solvent_[static_cast<std::size_t>(i)];
    // Evaporation repeats this Antoine formula through exp for its dual numbers; the two must
    // agree.
    return std::pow(10.0, s.antoineA - s.antoineB / (s.antoineC + T));
}

}  // namespace filmdry

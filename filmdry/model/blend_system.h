#pragma once

#include <array>
#include <span>
#include <vector>

#include "drying_params.h"
#include "drying_system.h"

// A film of two solvents (1 and 2) in a polymer (3) as a system of ODEs, on
// DryingSystem's mesh in the polymer-fixed coordinate ξ, with u_i = φ_i/φ3:
//   ∂u_i/∂t = ∂/∂ξ (Σ_l K_il ∂u_l/∂ξ),  K_il = φ3²·D_i·u_i·∂(ln a_i)/∂u_l
// (the friction-based closure of Zielinski & Hanley, AIChE J. 45 (1999) 1,
// the polymer's self-diffusion neglected), D_i the self-diffusion
// coefficients of Vrentas & Duda's free volume for three components, a_i
// Tompa's Flory–Huggins activities, evaporation of each solvent at the
// surface and the lumped heat balance.
//
// Unknowns: y[2k], y[2k+1] u1 and u2 at node k; y[2n] θ = T − t_air [K];
// y[2n+1], y[2n+2] ∫n1 dt and ∫n2 dt [g/cm²].

namespace filmdry {

class BlendSystem {
public:
    /// The parameters must be valid (see Validate) with a second solvent.
    BlendSystem(const DryingParams& params, int nodes, double grading);

    int Nodes() const { return static_cast<int>(xi_.size()); }
    int Size() const { return 2 * Nodes() + 3; }
    int TemperatureIndex() const { return 2 * Nodes(); }
    /// ∫n_i dt of solvent `i` (0 or 1).
    int EvaporatedIndex(int i) const { return 2 * Nodes() + 1 + i; }

    const DryingParams& Params() const { return params_; }
    double XiL() const { return xiL_; }
    std::vector<double> InitialState() const;

    void SetAir(const Zone& air);
    const Zone& Air() const { return air_; }
    double Temperature(std::span<const double> y) const { return air_.t_air + y[static_cast<std::size_t>(2 * Nodes())]; }

    void RightHandSide(double t, std::span<const double> y, std::span<double> dydt) const;
    void Jacobian(double t, std::span<const double> y, SparseJacobian& jacobian) const;
    int JacobianEntries() const;

    // What a state means; solvent i is 0 or 1.
    double SolventVolume(std::span<const double> y) const;                ///< both solvents' volume per area [cm]
    double SolventVolume(std::span<const double> y, int i) const;         ///< [cm]
    double SolventMass(std::span<const double> y) const;                  ///< both [g/cm²]
    double SolventMass(std::span<const double> y, int i) const;           ///< [g/cm²]
    double PolymerMass() const;                                           ///< [g/cm²]
    double MeanSolventFraction(std::span<const double> y) const;          ///< ω1 + ω2 over the film [-]
    double MeanOmega(std::span<const double> y, int i) const;             ///< [-]
    double Thickness(std::span<const double> y) const;                    ///< [cm]
    double Flux(std::span<const double> y, int i) const;                  ///< n_i [g/(cm²·s)]
    double Omega(double u1, double u2, int i) const;                      ///< ω_i at a node [-]
    std::array<double, 2> Activities(double u1, double u2) const;         ///< a1, a2 [-]
    /// max over the nodes of Σ a_i·p_i,sat(T)/p_ambient [-].
    double BlisterMargin(std::span<const double> y) const;
    /// 1 − (n1 + n2)/(n1* + n2*), the fluxes at the film's mean composition; NaN where that is ≤ 0.
    double SkinIndex(std::span<const double> y) const;
    /// Whether the mixture at a node splits in two phases: the Hessian of
    /// its Flory–Huggins free energy of mixing in (φ1, φ2) is not positive definite.
    bool Splits(double u1, double u2) const;
    /// Whether D is taken as 0 at a node: no free volume is left.
    bool FreeVolumeVanished(double u1, double u2, double T) const;
    std::vector<double> Heights(std::span<const double> y) const;  ///< [cm]
    double HeatCapacity(std::span<const double> y) const;          ///< [J/(cm²·K)]
    double SaturationPressure(double T, int i) const;              ///< [mmHg]

    /// The constants of one solvent, as the formulas read them.
    struct Solvent {
        double M, rho, antoineA, antoineB, antoineC, latentHeat;
        double vStar, kGamma, kMinusTg, d0, e, chiPolymer;
        double xi;  ///< M·V*/(M3j·V3*), with its own pair's jumping unit
    };

private:
    template <class S>
    S AvailableFreeVolume(const S& u1, const S& u2, const S& T) const;
    template <class S>
    std::array<S, 2> LnGammas(const S& phi1, const S& phi2, const S& phi3) const;
    template <class S>
    void Coefficients(const S& u1, const S& u2, const S& T, S K[2][2]) const;
    template <class S>
    std::array<S, 2> Evaporation(const S& u1, const S& u2, const S& T) const;

    DryingParams params_;
    Zone air_;
    std::array<Solvent, 2> solvent_;
    double chi12_ = 0, r_ = 1;
    std::vector<double> xi_, volume_;
    double xiL_ = 0;
    std::array<double, 2> u0_{};
    double hSum_ = 0;
    double fixedHeat_ = 0;
    std::array<double, 2> gasFactor_{};  ///< k_gas,i·M_i/(R·T_air,K)
};

}  // namespace filmdry

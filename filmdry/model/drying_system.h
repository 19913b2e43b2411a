#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "drying_params.h"
#include "free_volume.h"

// The drying film as a system of ODEs: finite volumes in the polymer-fixed
// coordinate ξ (polymer volume per area below a point, 0 at the substrate,
// ξL = L0·φ2,0 at the surface), with u = φ1/φ2:
//   ∂u/∂t = ∂/∂ξ (K ∂u/∂ξ),  K = D(T, ω1)/(1 + u)²,
//   ∂u/∂ξ = 0 at ξ = 0,  K ∂u/∂ξ = −n1/ρs at ξ = ξL,
// the lumped heat balance of film and substrate, and ∫n1 dt.
//
// Unknowns: y[0..n-1] u at the nodes ξ0 = 0 < ξ1 < … < ξn-1 = ξL (each node
// owns the control volume between the midpoints around it, half cells at the
// ends), y[n] θ = T − t_air [K], the film's temperature from the air's, and
// y[n+1] ∫n1 dt [g/cm²].

namespace filmdry {

/// The nodes' positions on [0, 1], graded so that the widest spacing (at 0)
/// is `grading` times the narrowest (at 1, the surface).
std::vector<double> GradedNodes(int nodes, double grading);

/// A Jacobian in compressed sparse columns, as KLU takes it.
struct SparseJacobian {
    int size = 0;
    std::vector<std::int64_t> columnStart;  ///< size + 1 entries
    std::vector<std::int64_t> rows;         ///< row of each stored entry, ascending within a column
    std::vector<double> values;

    /// The entry at (row, column); 0 where none is stored.
    double At(int row, int column) const;
};

/// The mesh and the constants of one run, with its right-hand side and Jacobian.
class DryingSystem {
public:
    /// `nodes` ≥ 3 nodes graded toward the surface, where the skin forms:
    /// the widest spacing (at the substrate) is `grading` times the narrowest.
    /// The parameters must be valid (see Validate).
    DryingSystem(const DryingParams& params, int nodes, double grading);

    int Nodes() const { return static_cast<int>(xi_.size()); }
    int Size() const { return Nodes() + 2; }
    int TemperatureIndex() const { return Nodes(); }
    int EvaporatedIndex() const { return Nodes() + 1; }

    const DryingParams& Params() const { return params_; }
    std::span<const double> Xi() const { return xi_; }           ///< node positions [cm]
    std::span<const double> Volumes() const { return volume_; }  ///< control volumes [cm of polymer]
    double XiL() const { return xiL_; }                          ///< [cm]
    double U0() const { return u0_; }                            ///< u at the start [-]

    std::vector<double> InitialState() const;

    /// The air the film is in from now: a zone's (its length is not read).
    /// θ = T − t_air is measured from it.
    void SetAir(const Zone& air);
    const Zone& Air() const { return air_; }

    /// The film's temperature T in a state [°C].
    double Temperature(std::span<const double> y) const { return air_.t_air + y[static_cast<std::size_t>(Nodes())]; }

    /// dy/dt at (t, y). Throws suite::CalcError on a floating-point fault.
    void RightHandSide(double t, std::span<const double> y, std::span<double> dydt) const;

    /// ∂(dy/dt)/∂y at (t, y): tridiagonal in u, plus T's row and column and
    /// the ∫n1 row. Its pattern is the same at every state. Throws as above.
    void Jacobian(double t, std::span<const double> y, SparseJacobian& jacobian) const;
    /// How many entries Jacobian stores.
    int JacobianEntries() const;

    // What a state means.
    double SolventVolume(std::span<const double> y) const;  ///< Σ V·u, solvent volume per area [cm]
    double SolventMass(std::span<const double> y) const;    ///< [g/cm²]
    double PolymerMass() const;                             ///< [g/cm²]
    double MeanOmega1(std::span<const double> y) const;     ///< mass-weighted [-]
    /// All the solvent's mean weight fraction, as a blend's [-]: MeanOmega1.
    double MeanSolventFraction(std::span<const double> y) const { return MeanOmega1(y); }
    double Thickness(std::span<const double> y) const;      ///< L [cm]
    double Flux(std::span<const double> y) const;           ///< n1 [g/(cm²·s)]
    /// max over the nodes of a1·p1,sat(T)/p_ambient: at 1 the solution boils [-].
    double BlisterMargin(std::span<const double> y) const;
    /// 1 − n1/n1*, n1* the flux at the film's mean composition; NaN where n1* ≤ 0 [-].
    double SkinIndex(std::span<const double> y) const;
    double Omega1(double u) const;                          ///< ω1 of a u, u < 0 as 0 [-]
    double Phi1(double u) const;                            ///< φ1 of a u, u < 0 as 0 [-]
    /// a1 = φ1·exp(φ2 + χφ2²) of a u: Flory–Huggins for a polymer of large molar volume [-].
    double Activity(double u) const;
    /// Whether D is taken as 0 at u and T [°C]: the free-volume D where no free volume is left.
    bool FreeVolumeVanished(double u, double T) const;
    /// Heights z of the nodes above the substrate [cm], ∫(1 + u) dξ.
    std::vector<double> Heights(std::span<const double> y) const;

    /// Σρ·cp·L of film and substrate [J/(cm²·K)].
    double HeatCapacity(std::span<const double> y) const;

    /// p1,sat at T [mmHg] (Antoine).
    double SaturationPressure(double T) const;

private:
    struct Coefficient {
        double K, dKdu, dKdT;
    };
    /// K at one node, with its slopes if asked (∂K/∂u is 0 where u < 0 is read as 0).
    Coefficient NodeCoefficient(const freevol::FreeVolumeParams& atT, double u, bool slopes) const;
    freevol::FreeVolumeParams AtTemperature(double T) const;
    /// d(ln D)/dω1 of the transfit fit at ω1.
    double FitSlope(double omega) const;

    struct Evaporation {
        double n1, dn1du, dn1dT;
    };
    Evaporation SurfaceEvaporation(double uSurface, double T) const;

    DryingParams params_;
    Zone air_;
    freevol::FreeVolumeParams freeVolume_;
    std::vector<double> xi_, volume_;
    double xiL_ = 0, u0_ = 0;
    double hSum_ = 0;       ///< the air's h_top + h_bottom [W/(cm²·K)]
    double fixedHeat_ = 0;  ///< ρp·cp·ξL + ρsub·cp_sub·Lsub [J/(cm²·K)]
    double gasFactor_ = 0;  ///< the air's k_gas·M1/(R·T_air,K) [g/(cm²·s·mmHg)]
    std::array<double, 7> fit_{};  ///< the transfit fit's f5 … f11
};

}  // namespace filmdry

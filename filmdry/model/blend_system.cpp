#include "blend_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "checked_math.h"
#include "dual.h"

namespace filmdry {

namespace {

constexpr double kGasConstant = 62363.6;      ///< R [cm³·mmHg/(mol·K)]
constexpr double kEnergyConstant = 0.001987;  ///< R [kcal/(mol·K)], as freevol's
constexpr double kKelvin = 273.15;            ///< the air's °C to K [K]
constexpr double kFreeVolumeKelvin = 273.0;   ///< freevol's °C to K [K]
constexpr double kPerSquareMetre = 1e-4;      ///< W/(m²·K) to W/(cm²·K)
constexpr double kCmPerMicrometre = 1e-4;

using std::exp;
using Slopes = Dual<3>;  // in u1, u2 and T at one node

double Clamped(double u) { return std::max(u, 0.0); }

/// u at a node as a variable of the slopes; below 0 it is read as 0, with
/// no slope, as DryingSystem does.
Slopes Variable(double u, int index) { return u < 0.0 ? Slopes(0.0) : Slopes::Variable(u, index); }

}  // namespace

BlendSystem::BlendSystem(const DryingParams& params, int nodes, double grading) : params_(params)
{
    const DryingParams& p = params_;
    const double m3j2 = std::isnan(p.solvent2_m2j) ? p.m2j : p.solvent2_m2j;
    solvent_[0] = {p.m1,          p.rho_s,     p.antoine_a,     p.antoine_b,         p.antoine_c,
                   p.latent_heat, p.v1_star,   p.k11_gamma,     p.k21_minus_tg1,     p.d0,
                   p.e,           p.chi,       p.m1 * p.v1_star / (p.m2j * p.v2_star)};
    solvent_[1] = {p.solvent2_m,           p.solvent2_rho,     p.solvent2_antoine_a, p.solvent2_antoine_b,
                   p.solvent2_antoine_c,   p.solvent2_latent_heat, p.solvent2_v_star, p.solvent2_k_gamma,
                   p.solvent2_k_minus_tg,  p.solvent2_d0,      p.solvent2_e,         p.solvent2_chi,
                   p.solvent2_m * p.solvent2_v_star / (m3j2 * p.v2_star)};
    chi12_ = p.chi_solvents;
    r_ = (p.m1 / p.rho_s) / (p.solvent2_m / p.solvent2_rho);

    const double v1 = p.omega1 / p.rho_s, v2 = p.solvent2_omega / p.solvent2_rho;
    const double v3 = (1.0 - p.omega1 - p.solvent2_omega) / p.rho_p;
    u0_ = {v1 / v3, v2 / v3};
    xiL_ = p.thickness * kCmPerMicrometre * v3 / (v1 + v2 + v3);
    xi_ = GradedNodes(std::max(nodes, 3), grading);
    for (double& x : xi_) x *= xiL_;
    volume_ = ControlVolumes(xi_);
    fixedHeat_ =
        p.rho_p * p.cp_film * xiL_ + p.rho_substrate * p.cp_substrate * p.substrate_thickness * kCmPerMicrometre;
    SetAir(Stages(p).front().air);
}

void BlendSystem::SetAir(const Zone& air)
{
    air_ = air;
    hSum_ = (air.h_top + air.h_bottom) * kPerSquareMetre;
    const double k2 = std::isnan(air.solvent2_k_gas) ? air.k_gas : air.solvent2_k_gas;
    gasFactor_ = {air.k_gas * solvent_[0].M / (kGasConstant * (air.t_air + kKelvin)),
                  k2 * solvent_[1].M / (kGasConstant * (air.t_air + kKelvin))};
}

std::vector<double> BlendSystem::InitialState() const
{
    std::vector<double> y(static_cast<std::size_t>(Size()), 0.0);
    for (int k = 0; k < Nodes(); ++k) {
        y[static_cast<std::size_t>(2 * k)] = u0_[0];
        y[static_cast<std::size_t>(2 * k + 1)] = u0_[1];
    }
    y[static_cast<std::size_t>(TemperatureIndex())] = params_.isothermal ? 0.0 : params_.t_film - air_.t_air;
    return y;
}

// V̂FH/γ = Σ ω_j·K1j/γ·(K2j − Tgj + T_K) over the solvents and the polymer.
template <class S>
S BlendSystem::AvailableFreeVolume(const S& u1, const S& u2, const S& T) const
{
    const Solvent &s1 = solvent_[0], &s2 = solvent_[1];
    const S mass = s1.rho * u1 + s2.rho * u2 + params_.rho_p;
    const S TK = T + kFreeVolumeKelvin;
    return (s1.rho * u1 * s1.kGamma * (s1.kMinusTg + TK) + s2.rho * u2 * s2.kGamma * (s2.kMinusTg + TK) +
            params_.rho_p * params_.k12_gamma * (params_.k22_minus_tg2 + TK)) /
           mass;
}

// ln γ_i = ln a_i − ln φ_i of Tompa's form, at volume fractions φ1, φ2, φ3.
template <class S>
std::array<S, 2> BlendSystem::LnGammas(const S& phi1, const S& phi2, const S& phi3) const
{
    const double chi13 = solvent_[0].chiPolymer, chi23 = solvent_[1].chiPolymer, chi21 = chi12_ / r_;
    return {1.0 - phi1 - r_ * phi2 + (chi12_ * phi2 + chi13 * phi3) * (phi2 + phi3) - chi23 * r_ * phi2 * phi3,
            1.0 - phi2 - phi1 / r_ + (chi21 * phi1 + chi23 * phi3) * (phi1 + phi3) - (chi13 / r_) * phi1 * phi3};
}

// K_il = φ3²·D_i·u_i·∂(ln a_i)/∂u_l, with ∂φ_m/∂u_l = φ3·(δ_ml − φ_m). The
// 1/φ_i of ln a_i's ln φ_i cancels against u_i: u_i·∂(ln φ_i)/∂u_l =
// δ_il − φ_i, so a vanished solvent gives K_il = 0 and no 0·∞. R_im are the
// rest of ∂(ln a_i)/∂φ_m (φ3 = 1 − φ1 − φ2) of
//   ln a1 = ln φ1 + 1 − φ1 − r·φ2 + (χ12·φ2 + χ13·φ3)·(φ2 + φ3) − χ23·r·φ2·φ3
//   ln a2 = ln φ2 + 1 − φ2 − φ1/r + (χ21·φ1 + χ23·φ3)·(φ1 + φ3) − (χ13/r)·φ1·φ3,
// χ21 = χ12/r (Tompa's consistent form).
template <class S>
void BlendSystem::Coefficients(const S& u1, const S& u2, const S& T, S K[2][2]) const
{
    const Solvent &s1 = solvent_[0], &s2 = solvent_[1];
    const double chi13 = s1.chiPolymer, chi23 = s2.chiPolymer, chi21 = chi12_ / r_;
    const S phi3 = 1.0 / (1.0 + u1 + u2);  // R_im: the slopes of LnGammas
    const S phi1 = u1 * phi3, phi2 = u2 * phi3;
    const S R11 = -1.0 - chi13 * (1.0 - phi1) - (chi12_ * phi2 + chi13 * phi3) + chi23 * r_ * phi2;
    const S R12 = -r_ + (chi12_ - chi13) * (1.0 - phi1) - chi23 * r_ * (phi3 - phi2);
    const S R21 = -1.0 / r_ + (chi21 - chi23) * (1.0 - phi2) - (chi13 / r_) * (phi3 - phi1);
    const S R22 = -1.0 - chi23 * (1.0 - phi2) - (chi21 * phi1 + chi23 * phi3) + (chi13 / r_) * phi1;

    // Self-diffusion: D = 0 for both where no free volume is left.
    const S mass = s1.rho * u1 + s2.rho * u2 + params_.rho_p;
    const S w1 = s1.rho * u1 / mass, w2 = s2.rho * u2 / mass, w3 = params_.rho_p / mass;
    const S TK = T + kFreeVolumeKelvin;
    const S F = AvailableFreeVolume(u1, u2, T);
    S D1(0.0), D2(0.0);
    if (Value(F) > 0.0) {
        const double ratio = s1.xi / s2.xi;
        const double v3 = params_.v2_star;
        D1 = s1.d0 * exp(-s1.e / (kEnergyConstant * TK)) *
             exp(-(w1 * s1.vStar + w2 * s2.vStar * ratio + w3 * v3 * s1.xi) / F);
        D2 = s2.d0 * exp(-s2.e / (kEnergyConstant * TK)) *
             exp(-(w1 * s1.vStar / ratio + w2 * s2.vStar + w3 * v3 * s2.xi) / F);
    }
    const S phi3Squared = phi3 * phi3;
    // u_i·∂(ln a_i)/∂u_l = (δ_il − φ_i) + u_i·φ3·(R_il − Σ_m R_im·φ_m)
    const S rest1 = R11 * phi1 + R12 * phi2, rest2 = R21 * phi1 + R22 * phi2;
    K[0][0] = phi3Squared * D1 * ((1.0 - phi1) + u1 * phi3 * (R11 - rest1));
    K[0][1] = phi3Squared * D1 * (-phi1 + u1 * phi3 * (R12 - rest1));
    K[1][0] = phi3Squared * D2 * (-phi2 + u2 * phi3 * (R21 - rest2));
    K[1][1] = phi3Squared * D2 * ((1.0 - phi2) + u2 * phi3 * (R22 - rest2));
}

// n_i = k_gas,i·M_i·(a_i·p_i,sat(T) − p_i,air)/(R·T_air,K), a_i = φ_i·γ_i.
// γ_i is read at the solvents' u clamped to 0; φ_i = u_i·φ3 is not, so that
// an iterate past a dry surface is drawn back (Henry's law below 0).
template <class S>
std::array<S, 2> BlendSystem::Evaporation(const S& u1, const S& u2, const S& T) const
{
    const S c1 = Value(u1) < 0.0 ? S(0.0) : u1, c2 = Value(u2) < 0.0 ? S(0.0) : u2;
    const S phi3 = 1.0 / (1.0 + c1 + c2);
    const std::array<S, 2> lnGamma = LnGammas(c1 * phi3, c2 * phi3, phi3);
    const double pAir[2] = {air_.p1_air, air_.solvent2_p_air};
    std::array<S, 2> n;
    const S u[2] = {u1, u2};
    for (std::size_t i = 0; i < 2; ++i) {
        const Solvent& s = solvent_[i];
        const S pSat = exp(std::numbers::ln10 * (s.antoineA - s.antoineB / (s.antoineC + T)));
        n[i] = gasFactor_[i] * (u[i] * phi3 * exp(lnGamma[i]) * pSat - pAir[i]);
    }
    return n;
}

void BlendSystem::RightHandSide(double, std::span<const double> y, std::span<double> dydt) const
{
    const std::size_t n = xi_.size();
    const double T = Temperature(y);
    std::vector<std::array<double, 4>> K(n);
    for (std::size_t k = 0; k < n; ++k) {
        double c[2][2];
        Coefficients(Clamped(y[2 * k]), Clamped(y[2 * k + 1]), T, c);
        K[k] = {c[0][0], c[0][1], c[1][0], c[1][1]};
    }
    double inflow[2] = {0.0, 0.0};  // F_i at the node's lower face; 0 at the substrate
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double h = xi_[k + 1] - xi_[k];
        const double g[2] = {(y[2 * k + 2] - y[2 * k]) / h, (y[2 * k + 3] - y[2 * k + 1]) / h};
        for (std::size_t i = 0; i < 2; ++i) {
            // The face takes the arithmetic mean of its nodes' K, as with one solvent.
            const double outflow = 0.5 * ((K[k][2 * i] + K[k + 1][2 * i]) * g[0] +
                                          (K[k][2 * i + 1] + K[k + 1][2 * i + 1]) * g[1]);
            dydt[2 * k + i] = (outflow - inflow[i]) / volume_[k];
            inflow[i] = outflow;
        }
    }
    const std::array<double, 2> ev = Evaporation(y[2 * n - 2], y[2 * n - 1], T);
    for (std::size_t i = 0; i < 2; ++i)
        dydt[2 * (n - 1) + i] = (-ev[i] / solvent_[i].rho - inflow[i]) / volume_[n - 1];
    dydt[2 * n] = params_.isothermal ? 0.0
                                     : (hSum_ * (air_.t_air - T) - solvent_[0].latentHeat * ev[0] -
                                        solvent_[1].latentHeat * ev[1]) /
                                           HeatCapacity(y);
    dydt[2 * n + 1] = ev[0];
    dydt[2 * n + 2] = ev[1];
    for (const double value : dydt) suite::Checked(value);
}

int BlendSystem::JacobianEntries() const
{
    // Per u column: up to six u rows of its node and neighbours, θ's row,
    // and the ∫n rows under the surface node; θ's column: every row; the
    // ∫n columns: their diagonals.
    const int n = Nodes();
    return 2 * (6 * n - 4) + 2 * n + 4 + Size() + 2;
}

void BlendSystem::Jacobian(double, std::span<const double> y, SparseJacobian& J) const
{
    const std::size_t n = xi_.size();
    const double T = Temperature(y);
    std::vector<std::array<Slopes, 4>> K(n);
    for (std::size_t k = 0; k < n; ++k) {
        Slopes c[2][2];
        Coefficients(Variable(y[2 * k], 0), Variable(y[2 * k + 1], 1), Slopes::Variable(T, 2), c);
        K[k] = {c[0][0], c[0][1], c[1][0], c[1][1]};
    }
    // Face k carries F_i = Σ_l Kf_il·g_l, Kf the mean of its nodes' K and
    // g_l = (u_l[k+1] − u_l[k])/h: its slopes to the four u's and T.
    struct Face {
        double left[2][2], right[2][2], T[2];  // [i][m]
    };
    std::vector<Face> face(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double h = xi_[k + 1] - xi_[k];
        const double g[2] = {(y[2 * k + 2] - y[2 * k]) / h, (y[2 * k + 3] - y[2 * k + 1]) / h};
        for (std::size_t i = 0; i < 2; ++i) {
            face[k].T[i] = 0.0;
            for (std::size_t m = 0; m < 2; ++m) {
                double left = 0.0, right = 0.0;
                for (std::size_t l = 0; l < 2; ++l) {
                    left += 0.5 * K[k][2 * i + l].d[m] * g[l];
                    right += 0.5 * K[k + 1][2 * i + l].d[m] * g[l];
                }
                const double mean = 0.5 * (K[k][2 * i + m].v + K[k + 1][2 * i + m].v);
                face[k].left[i][m] = left - mean / h;
                face[k].right[i][m] = right + mean / h;
            }
            for (std::size_t l = 0; l < 2; ++l)
                face[k].T[i] += 0.5 * (K[k][2 * i + l].d[2] + K[k + 1][2 * i + l].d[2]) * g[l];
        }
    }
    const Slopes surface1 = Variable(y[2 * n - 2], 0), surface2 = Variable(y[2 * n - 1], 1);
    // Below 0 the surface's φ_i still follows u_i (see Evaporation).
    const std::array<Slopes, 2> ev =
        Evaporation(y[2 * n - 2] < 0 ? Slopes::Variable(y[2 * n - 2], 0) : surface1,
                    y[2 * n - 1] < 0 ? Slopes::Variable(y[2 * n - 1], 1) : surface2, Slopes::Variable(T, 2));
    const bool heat = !params_.isothermal;
    const double C = HeatCapacity(y);
    const double heatFlow =
        hSum_ * (air_.t_air - T) - solvent_[0].latentHeat * ev[0].v - solvent_[1].latentHeat * ev[1].v;

    J.size = Size();
    J.columnStart.assign(1, 0);
    J.rows.clear();
    J.values.clear();
    const auto put = [&J](std::size_t row, double value) {
        J.rows.push_back(static_cast<std::int64_t>(row));
        J.values.push_back(suite::Checked(value));
    };
    const auto endColumn = [&J]() { J.columnStart.push_back(static_cast<std::int64_t>(J.rows.size())); };

    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t m = 0; m < 2; ++m) {
            // u_m at node j appears in the balances of nodes j − 1, j and j + 1.
            if (j > 0)
                for (std::size_t i = 0; i < 2; ++i) put(2 * (j - 1) + i, face[j - 1].right[i][m] / volume_[j - 1]);
            for (std::size_t i = 0; i < 2; ++i) {
                const double out = j + 1 < n ? face[j].left[i][m] : -ev[i].d[m] / solvent_[i].rho;
                const double in = j > 0 ? face[j - 1].right[i][m] : 0.0;
                put(2 * j + i, (out - in) / volume_[j]);
            }
            if (j + 1 < n)
                for (std::size_t i = 0; i < 2; ++i) put(2 * (j + 1) + i, -face[j].left[i][m] / volume_[j + 1]);
            const bool surface = j + 1 == n;
            const double latent = surface ? solvent_[0].latentHeat * ev[0].d[m] + solvent_[1].latentHeat * ev[1].d[m] : 0.0;
            const double dCdu = solvent_[m].rho * params_.cp_film * volume_[j];
            put(2 * n, heat ? (-latent - heatFlow / C * dCdu) / C : 0.0);
            if (surface) {
                put(2 * n + 1, ev[0].d[m]);
                put(2 * n + 2, ev[1].d[m]);
            }
            endColumn();
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t i = 0; i < 2; ++i) {
            const double out = k + 1 < n ? face[k].T[i] : -ev[i].d[2] / solvent_[i].rho;
            const double in = k > 0 ? face[k - 1].T[i] : 0.0;
            put(2 * k + i, (out - in) / volume_[k]);
        }
    }
    const double dLatent = solvent_[0].latentHeat * ev[0].d[2] + solvent_[1].latentHeat * ev[1].d[2];
    put(2 * n, heat ? (-hSum_ - dLatent) / C : 0.0);
    put(2 * n + 1, ev[0].d[2]);
    put(2 * n + 2, ev[1].d[2]);
    endColumn();
    put(2 * n + 1, 0.0);  // ∫n_i feed nothing back; their diagonals stay for I − γJ
    endColumn();
    put(2 * n + 2, 0.0);
    endColumn();
}

// The formulas at plain numbers, for what a state means (blend_state.cpp).
template double BlendSystem::AvailableFreeVolume(const double&, const double&, const double&) const;
template std::array<double, 2> BlendSystem::LnGammas(const double&, const double&, const double&) const;
template std::array<double, 2> BlendSystem::Evaporation(const double&, const double&, const double&) const;

}  // namespace filmdry

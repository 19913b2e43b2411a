/*
 * Turns a drying polymer film into a system of ODEs and gives the integrator its slopes and their
 * sparse Jacobian. The constructor fixes the mesh, the initial composition and the heat constants;
 * SetAir then supplies the factors that depend on the air. RightHandSide and Jacobian both build
 * on NodeCoefficient for diffusion and SurfaceEvaporation for the loss at the surface, so a change
 * to either must keep its values and slopes in step. The remaining methods read physical figures
 * out of a state vector, whose temperature entry is meaningful only against the air last set.
 */
#include "drying_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc_error.h"
#include "checked_math.h"
#include "regression.h"

namespace filmdry {

namespace {

constexpr double kGasConstant = 62363.6;  ///< R [cm³·mmHg/(mol·K)]
constexpr double kKelvin = 273.15;        ///< the air's °C to K [K]
constexpr double kPerSquareMetre = 1e-4;  ///< W/(m²·K) to W/(cm²·K)
constexpr double kCmPerMicrometre = 1e-4;

}  // namespace

// s ↦ 1 − (e^{β(1−s)} − 1)/(e^β − 1) on [0, 1].
std::vector<double> GradedNodes(int nodes, double grading)
{
    // Needs at least 2 nodes, since s divides by nodes − 1. The grading is the ratio of the map's
    // slopes at its ends, so the ratio of actual spacings falls a little short of it: 3 nodes
    // graded 4 lie at 0, 2/3 and 1, spacings in the ratio 2.
    std::vector<double> x(static_cast<std::size_t>(nodes));
    const double beta = std::log(grading);
    for (int k = 0; k < nodes; ++k) {
        const double s = static_cast<double>(k) / (nodes - 1);
        // A grading of 1 makes beta 0 and the formula 0/0, hence the uniform mesh.
        x[static_cast<std::size_t>(k)] = beta == 0.0 ? s : 1.0 - std::expm1(beta * (1.0 - s)) / std::expm1(beta);
    }
    // The ends are pinned so that rounding cannot move the substrate or the surface off the film.
    x.front() = 0.0;
    x.back() = 1.0;
    return x;
}


// Scans one column's entries; a stored 0 and an entry outside the pattern look the same to the
// caller.
double SparseJacobian::At(int row, int column) const
{
    for (auto k = columnStart[static_cast<std::size_t>(column)]; k < columnStart[static_cast<std::size_t>(column) + 1];
         ++k)
        if (rows[static_cast<std::size_t>(k)] == row) return values[static_cast<std::size_t>(k)];
    return 0.0;
}

DryingSystem::DryingSystem(const DryingParams& params, int nodes, double grading) : params_(params)
{
    const DryingParams& p = params_;
    freeVolume_.M1 = p.m1;
    freeVolume_.V1Star = p.v1_star;
    freeVolume_.K11Gamma = p.k11_gamma;
    freeVolume_.K21MinusTg1 = p.k21_minus_tg1;
    freeVolume_.D0 = p.d0;
    freeVolume_.M2j = p.m2j;
    freeVolume_.V2Star = p.v2_star;
    freeVolume_.K12Gamma = p.k12_gamma;
    freeVolume_.K22MinusTg2 = p.k22_minus_tg2;
    freeVolume_.chi = p.chi;
    freeVolume_.E = p.e;
    freeVolume_.rhoS = p.rho_s;
    freeVolume_.rhoP = p.rho_p;
    freevol::DeriveXi(freeVolume_);

    // Volumes per gram of solution, whose ratio is u at the start. With omega1 = 0.8, rho_s = 0.8
    // and rho_p = 1, they are 1 and 0.2, so u0 = 5 and phi2 = 1/6; a 60 µm film then holds 10 µm
    // of polymer, xiL = 0.001 cm.
    const double solventVolume = p.omega1 / p.rho_s;
    const double polymerVolume = (1.0 - p.omega1) / p.rho_p;
    const double phi2 = polymerVolume / (solventVolume + polymerVolume);
    u0_ = solventVolume / polymerVolume;
    xiL_ = p.thickness * kCmPerMicrometre * phi2;

    xi_ = GradedNodes(std::max(nodes, 3), grading);
    for (double& x : xi_) x *= xiL_;
    volume_.assign(xi_.size(), 0.0);
    // Each interval gives half its width to either neighbour, so the volumes add up to xiL_ and
    // the sums over nodes are trapezoid integrals.
    for (std::size_t k = 0; k + 1 < xi_.size(); ++k) {
        const double half = 0.5 * (xi_[k + 1] - xi_[k]);
        volume_[k] += half;
        volume_[k + 1] += half;
    }

    // The part of the heat capacity that drying leaves unchanged; HeatCapacity adds the solvent's
    // share.
    fixedHeat_ =
        p.rho_p * p.cp_film * xiL_ + p.rho_substrate * p.cp_substrate * p.substrate_thickness * kCmPerMicrometre;
    fit_ = {p.f5, p.f6, p.f7, p.f8, p.f9, p.f10, p.f11};
    SetAir(Stages(p).front().air);
}

// Changing the air moves the zero of θ but touches no state. To keep the film's temperature, the
// caller must shift y[n] by the old t_air minus the new: a film at 60 °C has θ = −20 in air at 80
// °C and needs −40 at 100 °C.
void DryingSystem::SetAir(const Zone& air)
{
    air_ = air;
    hSum_ = (air.h_top + air.h_bottom) * kPerSquareMetre;
    // Taken at the air's temperature, not the film's, so n1 depends on the film's T through the
    // saturation pressure alone.
    gasFactor_ = air.k_gas * params_.m1 / (kGasConstant * (air.t_air + kKelvin));
}

std::vector<double> DryingSystem::InitialState() const
{
    std::vector<double> y(static_cast<std::size_t>(Size()), u0_);
    // θ is measured from the air set at the time of the call; an isothermal film sits at the air's
    // temperature, whatever t_film says.
    y[static_cast<std::size_t>(TemperatureIndex())] = params_.isothermal ? 0.0 : params_.t_film - air_.t_air;
    y[static_cast<std::size_t>(EvaporatedIndex())] = 0.0;
    return y;
}

double DryingSystem::Omega1(double u) const
{
    // Masses per unit volume of polymer: u·rho_s of solvent beside rho_p of polymer.
    const double solvent = std::max(u, 0.0) * params_.rho_s;
    return solvent / (solvent + params_.rho_p);
}

double DryingSystem::Phi1(double u) const
{
    const double uc = std::max(u, 0.0);
    return uc / (1.0 + uc);
}

// Reads u < 0 as 0 and so gives 0 there, unlike SurfaceEvaporation, which continues along the
// tangent.
double DryingSystem::Activity(double u) const
{
    const double phi1 = Phi1(u);
    const double phi2 = 1.0 - phi1;
    return phi1 * std::exp(phi2 + params_.chi * phi2 * phi2);
}

// Must keep the same test as NodeCoefficient, which sets D to 0 on it.
bool DryingSystem::FreeVolumeVanished(double u, double T) const
{
    return params_.d_model == DiffusionModel::FreeVolume &&
           freevol::AvailableFreeVolume(AtTemperature(T), Omega1(u)) <= 0.0;
}

double DryingSystem::SaturationPressure(double T) const
{
    // T is in °C. With A = 7, B = 1300 and C = 220, 80 °C gives 10^(7 − 1300/300), about 464 mmHg.
    return std::pow(10.0, params_.antoine_a - params_.antoine_b / (params_.antoine_c + T));
}

double DryingSystem::FitSlope(double omega) const
{
    // d(ln D)/dω of Σ f_i·x^(i−3), x = ω − ωg: Σ (i − 3)·f_i·x^(i−4).
    const double x = omega - params_.omega_g;
    // The fit has no linear term, so the slope is 0 at omega_g; k = 0 stands for i = 5, whose
    // factor i − 3 is k + 2.
    double slope = 0.0, power = x;  // x^(i−4), from x^1 at i = 5
    for (std::size_t k = 0; k < fit_.size(); ++k) {
        slope += static_cast<double>(k + 2) * fit_[k] * power;
        power *= x;
    }
    return suite::Checked(slope);
}

freevol::FreeVolumeParams DryingSystem::AtTemperature(double T) const
{
    freevol::FreeVolumeParams atT = freeVolume_;
    atT.T = T;
    return atT;
}

DryingSystem::Coefficient DryingSystem::NodeCoefficient(const freevol::FreeVolumeParams& atT, double u,
                                                        bool slopes) const
{
    const double uc = std::max(u, 0.0);
    const double omega = Omega1(uc);
    // These starting values are the constant-D model's; dDdT also stays 0 for the transfit, which
    // takes no temperature.
    double D = params_.d_constant, dDdOmega = 0.0, dDdT = 0.0;
    if (params_.d_model == DiffusionModel::Transfit) {
        D = suite::CheckedExp(transfit::FittedLnD(omega, params_.dconst, params_.omega_g, fit_));
        if (slopes) dDdOmega = D * FitSlope(omega);
    } else if (params_.d_model == DiffusionModel::FreeVolume) {
        // Where no free volume is left the model's limit F → 0+ is D = 0.
        if (freevol::AvailableFreeVolume(atT, omega) <= 0.0) {
            D = 0.0;
        } else if (!slopes) {
            D = freevol::MutualDiffusion(atT, omega);
        } else {
            const freevol::DiffusionSlopes s = freevol::MutualDiffusionSlopes(atT, omega);
            D = s.D;
            dDdOmega = s.dDdOmega;
            dDdT = s.dDdT;
        }
    }
    const double swell = 1.0 + uc;
    const double swellSquared = swell * swell;
    const double K = D / swellSquared;
    if (!slopes) return {K, 0.0, 0.0};
    // Below 0 the composition is held at u = 0, so K no longer changes with u, though it still
    // does with T.
    if (u < 0.0) return {K, 0.0, dDdT / swellSquared};
    const double solvent = uc * params_.rho_s + params_.rho_p;
    const double dOmegadu = params_.rho_s * params_.rho_p / (solvent * solvent);
    // Chain rule through ω1, less the term from 1/(1 + u)². For constant D = 1e-6 at u = 1, K is
    // 2.5e-7 and its slope −2·K/2 = −2.5e-7.
    return {K, dDdOmega * dOmegadu / swellSquared - 2.0 * K / swell, dDdT / swellSquared};
}

DryingSystem::Evaporation DryingSystem::SurfaceEvaporation(double uSurface, double T) const
{
    // Flory–Huggins for a polymer of large molar volume: a1 = φ1·exp(φ2 + χφ2²).
    // Below u = 0, which only the integrator's iterates reach, a1 follows its
    // tangent at 0 (Henry's law), so that an iterate past a dry surface is
    // drawn back rather than left where nothing moves it.
    const bool below = uSurface < 0.0;
    const double phi1 = below ? uSurface : uSurface / (1.0 + uSurface);
    const double phi2 = below ? 1.0 : 1.0 - phi1;
    const double growth = std::exp(phi2 + params_.chi * phi2 * phi2);
    const double a1 = phi1 * growth;
    const double pSat = SaturationPressure(T);
    // Negative when the air's partial pressure exceeds the film's: solvent then enters the film,
    // and the same balances hold.
    const double n1 = gasFactor_ * (a1 * pSat - air_.p1_air);
    // With u = 1 and chi = 0.5, φ1 = φ2 = 0.5 and growth = 1.868, so a1 = 0.934 and its slope to
    // φ1 is 1.868·0.25 = 0.467. Both branches meet at u = 0 in value and slope.
    const double da1dPhi1 = below ? growth : growth * (1.0 - phi1 * (1.0 + 2.0 * params_.chi * phi2));
    const double dPhi1du = below ? 1.0 : 1.0 / ((1.0 + uSurface) * (1.0 + uSurface));
    const double shifted = params_.antoine_c + T;
    const double dLnPSatdT = std::log(10.0) * params_.antoine_b / (shifted * shifted);
    return {n1, gasFactor_ * pSat * da1dPhi1 * dPhi1du, gasFactor_ * a1 * pSat * dLnPSatdT};
}

double DryingSystem::SolventVolume(std::span<const double> y) const
{
    double sum = 0.0;
    for (std::size_t k = 0; k < volume_.size(); ++k) sum += volume_[k] * y[k];
    return sum;
}

double DryingSystem::SolventMass(std::span<const double> y) const { return params_.rho_s * SolventVolume(y); }

double DryingSystem::PolymerMass() const { return params_.rho_p * xiL_; }

double DryingSystem::MeanOmega1(std::span<const double> y) const
{
    const double solvent = SolventMass(y);
    return solvent / (solvent + PolymerMass());
}

// Solvent and polymer volumes are taken to add without change on mixing.
double DryingSystem::Thickness(std::span<const double> y) const { return xiL_ + SolventVolume(y); }

double DryingSystem::Flux(std::span<const double> y) const
{
    const double T = Temperature(y);
    return SurfaceEvaporation(y[static_cast<std::size_t>(Nodes() - 1)], T).n1;
}

double DryingSystem::BlisterMargin(std::span<const double> y) const
{
    // a1 rises with φ1 up to the spinodal, where a run stops, so the wettest
    // node boils first; all are looked at, which costs little.
    double a1 = 0.0;
    for (int k = 0; k < Nodes(); ++k) a1 = std::max(a1, Activity(y[static_cast<std::size_t>(k)]));
    return a1 * SaturationPressure(Temperature(y)) / params_.p_ambient;
}

double DryingSystem::SkinIndex(std::span<const double> y) const
{
    // n1* is n1 with the surface at the film's mean composition: u of the
    // mean φ1 is the solvent's volume over the polymer's.
    const double T = Temperature(y);
    const double atMean = SurfaceEvaporation(SolventVolume(y) / xiL_, T).n1;
    // Written as a negation so that a NaN flux also ends here. Otherwise an evenly mixed film
    // gives 0, and a surface passing a quarter of the mean's flux gives 0.75.
    if (!(atMean > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return 1.0 - Flux(y) / atMean;
}

std::vector<double> DryingSystem::Heights(std::span<const double> y) const
{
    // The trapezoid rule between nodes, which sums to Thickness at the surface.
    std::vector<double> z(xi_.size(), 0.0);
    for (std::size_t k = 1; k < xi_.size(); ++k)
        z[k] = z[k - 1] + (xi_[k] - xi_[k - 1]) * (1.0 + 0.5 * (y[k - 1] + y[k]));
    return z;
}

double DryingSystem::HeatCapacity(std::span<const double> y) const
{
    return fixedHeat_ + params_.rho_s * params_.cp_film * SolventVolume(y);
}

void DryingSystem::RightHandSide(double, std::span<const double> y, std::span<double> dydt) const
{
    const std::size_t n = xi_.size();
    const double T = Temperature(y);
    const freevol::FreeVolumeParams atT = AtTemperature(T);
    // K passes from one face to the next, so each node's coefficient is worked out once per call.
    double KLeft = NodeCoefficient(atT, y[0], false).K;
    double inflow = 0.0;  // F at the node's lower face; 0 at the substrate
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double KRight = NodeCoefficient(atT, y[k + 1], false).K;
        // The face takes the arithmetic mean of its nodes' K: a harmonic mean
        // would seal the dry skin at any practical mesh.
        const double outflow = 0.5 * (KLeft + KRight) * (y[k + 1] - y[k]) / (xi_[k + 1] - xi_[k]);
        // F is K ∂u/∂ξ, positive when solvent moves down toward the substrate. One cell's upper
        // face is the next one's lower face, so the exchanges cancel and the film's solvent
        // changes only by n1.
        dydt[k] = (outflow - inflow) / volume_[k];
        inflow = outflow;
        KLeft = KRight;
    }
    const Evaporation evaporation = SurfaceEvaporation(y[n - 1], T);
    dydt[n - 1] = (-evaporation.n1 / params_.rho_s - inflow) / volume_[n - 1];
    // θ and T share this slope because the air's temperature is constant between calls to SetAir.
    // Evaporation cools the film; a negative n1 warms it.
    dydt[n] = params_.isothermal
                  ? 0.0
                  : (hSum_ * (air_.t_air - T) - params_.latent_heat * evaporation.n1) / HeatCapacity(y);
    dydt[n + 1] = evaporation.n1;
    for (const double value : dydt) suite::Checked(value);
}

int DryingSystem::JacobianEntries() const
{
    // Tridiagonal, T's row, ∫n1's entry under the surface node, T's
    // column, ∫n1's diagonal.
    const int n = Nodes();
    // Must equal the number of put calls in Jacobian: 402 for 80 nodes.
    return (3 * n - 2) + n + 1 + (n + 2) + 1;
}

void DryingSystem::Jacobian(double, std::span<const double> y, SparseJacobian& J) const
{
    const std::size_t n = xi_.size();
    const double T = Temperature(y);
    const freevol::FreeVolumeParams atT = AtTemperature(T);
    std::vector<Coefficient> c(n);
    for (std::size_t k = 0; k < n; ++k) c[k] = NodeCoefficient(atT, y[k], true);

    // Face k (between nodes k and k+1) carries F = Kf·(u[k+1] − u[k])/h;
    // its slopes to u[k], u[k+1] and T.
    std::vector<double> dFdLeft(n - 1), dFdRight(n - 1), dFdT(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double h = xi_[k + 1] - xi_[k];
        const double gradient = (y[k + 1] - y[k]) / h;
        const double Kf = 0.5 * (c[k].K + c[k + 1].K);
        // Product rule on F: the node's own K changes the face's mean by half its slope, and u
        // changes the gradient by 1/h.
        dFdLeft[k] = 0.5 * c[k].dKdu * gradient - Kf / h;
        dFdRight[k] = 0.5 * c[k + 1].dKdu * gradient + Kf / h;
        dFdT[k] = 0.5 * (c[k].dKdT + c[k + 1].dKdT) * gradient;
    }
    const Evaporation ev = SurfaceEvaporation(y[n - 1], T);
    const bool heat = !params_.isothermal;
    const double C = HeatCapacity(y);
    const double heatFlow = hSum_ * (air_.t_air - T) - params_.latent_heat * ev.n1;
    const double dCdu = params_.rho_s * params_.cp_film;  // times the node's volume

    J.size = static_cast<int>(n + 2);
    J.columnStart.assign(1, 0);
    J.rows.clear();
    J.values.clear();
    // Entries are stored even when they are 0, which keeps the pattern the same at every state.
    // Calls must go in ascending row order within a column.
    const auto put = [&J](std::size_t row, double value) {
        J.rows.push_back(static_cast<std::int64_t>(row));
        J.values.push_back(suite::Checked(value));
    };
    const auto endColumn = [&J]() { J.columnStart.push_back(static_cast<std::int64_t>(J.rows.size())); };

    for (std::size_t j = 0; j < n; ++j) {
        // Node j appears in the balances of j − 1, j and j + 1.
        if (j > 0) put(j - 1, dFdRight[j - 1] / volume_[j - 1]);
        // The top node has no face above it; evaporation takes that place, as in RightHandSide.
        const double out = j + 1 < n ? dFdLeft[j] : -ev.dn1du / params_.rho_s;
        const double in = j > 0 ? dFdRight[j - 1] : 0.0;
        put(j, (out - in) / volume_[j]);
        if (j + 1 < n) put(j + 1, -dFdLeft[j] / volume_[j + 1]);
        const double dn1 = j + 1 == n ? ev.dn1du : 0.0;
        // Quotient rule on heatFlow/C, as each node's solvent adds to the heat capacity. An
        // isothermal run stores 0 to keep the pattern.
        put(n, heat ? (-params_.latent_heat * dn1 - heatFlow / C * dCdu * volume_[j]) / C : 0.0);
        if (j + 1 == n) put(n + 1, dn1);
        endColumn();
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double out = i + 1 < n ? dFdT[i] : -ev.dn1dT / params_.rho_s;
        const double in = i > 0 ? dFdT[i - 1] : 0.0;
        put(i, (out - in) / volume_[i]);
    }
    // C does not depend on T, so no quotient term arises here.
    put(n, heat ? (-hSum_ - params_.latent_heat * ev.dn1dT) / C : 0.0);
    put(n + 1, ev.dn1dT);
    endColumn();
    put(n + 1, 0.0);  // ∫n1 feeds nothing back; its diagonal stays for I − γJ
    endColumn();
}

}  // namespace filmdry

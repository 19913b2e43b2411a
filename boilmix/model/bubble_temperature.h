#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc_error.h"

// The bubble temperature at 760 mmHg of two volatile solvents (1 and 2) in a
// non-volatile polymer (3), from Flory-Huggins activity terms and the Antoine
// equations of the solvents.

namespace boilmix {

/// How solvent 2's activity term takes χ12: with χ12 itself as solvent 1's
/// does (the window's form), or with χ21 = χ12·V2/V1, Tompa's
/// thermodynamically consistent form, whose two activities come from one
/// free energy.
enum class ActivityForm { Boilmix, Consistent };

/// `activity`'s text: "boilmix" or "consistent". Throws suite::CalcError
/// (OutOfDomain) naming the key for any other.
ActivityForm ParseActivityForm(std::string_view text);

/// The working values of one calculation, inputs and results together.
struct BubbleState {
    double T = 0;      ///< current temperature of the search; the bubble temperature after a solve [°C]
    double phi1 = 0;   ///< volume fraction of solvent 1 [-]
    double phi2 = 0;   ///< volume fraction of solvent 2 [-]
    double phi3 = 0;   ///< volume fraction of the polymer, 1 - (phi1 + phi2) [-]
    double chi13 = 0;  ///< interaction parameter solvent 1 - polymer [-]
    double chi23 = 0;  ///< interaction parameter solvent 2 - polymer [-]
    double chi12 = 0;  ///< interaction parameter solvent 1 - solvent 2 [-]
    double A1 = 0;     ///< Antoine A of solvent 1 [log10 mmHg]
    double B1 = 0;     ///< Antoine B of solvent 1 [°C]
    double C1 = 0;     ///< Antoine C of solvent 1 [°C]
    double A2 = 0;     ///< Antoine A of solvent 2 [log10 mmHg]
    double B2 = 0;     ///< Antoine B of solvent 2 [°C]
    double C2 = 0;     ///< Antoine C of solvent 2 [°C]
    double M1 = 0;     ///< molecular weight of solvent 1 [g/mol]
    double M2 = 0;     ///< molecular weight of solvent 2 [g/mol]
    double rho1 = 0;   ///< density of solvent 1 [g/cm³]
    double rho2 = 0;   ///< density of solvent 2 [g/cm³]
    double V1 = 0;     ///< molar volume of solvent 1, M1/rho1 [cm³/mol]
    double V2 = 0;     ///< molar volume of solvent 2, M2/rho2 [cm³/mol]
    double R1 = 0;     ///< activity term of solvent 1, ln(a1/phi1) [-]
    double R2 = 0;     ///< activity term of solvent 2, ln(a2/phi2) [-]
    double P1sat = 0;  ///< vapour pressure of pure solvent 1 at T [mmHg]
    double P2sat = 0;  ///< vapour pressure of pure solvent 2 at T [mmHg]
    double p1 = 0;     ///< partial pressure of solvent 1 at T [mmHg]
    double p2 = 0;     ///< partial pressure of solvent 2 at T [mmHg]
    ActivityForm activity = ActivityForm::Boilmix;
};

/// The pressure the search aims at [mmHg].
constexpr double kTargetPressure = 760.0;

/// Bounds of the bracketing walk: it stays on grid temperatures in
/// [kLowestGridTemperature, kHighestGridTemperature] where T + C > 0 for both
/// solvents [°C].
constexpr double kLowestGridTemperature = -273.0;
constexpr double kHighestGridTemperature = 1000.0;

/// Most false-position steps before the search gives up.
constexpr int kMaxFalsePositionSteps = 200;

/// A search that ends without a bubble temperature: the total pressure
/// never crosses 760 mmHg within the bounds, or the refinement stalls. It
/// carries what its message is made of: the pressure it aims at, or why.
class NoBubbleTemperature : public suite::CalcError {
public:
    /// The walk left its bounds below the target pressure.
    static NoBubbleTemperature PressureNeverReached();
    /// The refinement stalled.
    static NoBubbleTemperature SearchDidNotConverge();

private:
    explicit NoBubbleTemperature(suite::ErrorData data)
        : suite::CalcError(suite::ErrorKind::NoSolution, std::move(data)) {}
};

/// The two messages, as the window, the command line and Python show them.
extern const char* const kPressureNeverReaches760;  ///< the walk left its bounds
extern const char* const kSearchDidNotConverge;      ///< the refinement stalled

/// One pressure evaluation of the search, for tracing it.
struct SearchPoint {
    int stage;  ///< 1 for the 10 °C walk, 2 for false position
    double T;   ///< temperature [°C]
    double P;   ///< total pressure p1 + p2 [mmHg]
};

/// Volume fraction of the polymer: 1 - (phi1 + phi2), of any sign.
double PolymerFraction(double phi1, double phi2);

/// Why φ1 and φ2 lie outside the model, in English for the command line: a
/// negative fraction, or φ1 + φ2 above 1 (a negative φ3); empty when inside.
/// The window computes any fractions as they stand.
std::string FractionsOutsideDomain(double phi1, double phi2);

/// Activity term ln(a_s/phi_s) of solvent s beside the other solvent o and a
/// polymer p of infinite chain length:
///   1 - phiS - (Vs/Vo)·phiO + (chiSO·phiO + chiSP·phiP)·(phiO + phiP) - (Vs/Vo)·chiOP·phiO·phiP
double FloryHugginsTerm(double phiS, double phiO, double phiP, double chiSP, double chiOP, double chiSO,
                        double Vs, double Vo);

/// Vapour pressure of a pure solvent at T °C: 10^(A - B/(T + C)) [mmHg].
double AntoinePressure(double A, double B, double C, double T);

/// Finds the bubble temperature of `state` (phi1, phi2, phi3 and chi13 ... rho2
/// set): fills V1, V2, R1, R2, then walks a 10 °C grid from 80 °C until the
/// total pressure crosses 760 mmHg and refines by false position until it is
/// within one part in 10^4 of it, leaving T, P1sat, P2sat, p1 and p2 at the
/// bubble temperature. Every evaluation writes its values into `state`, so a
/// fault (suite::CalcError) leaves those written before it. A search that
/// reaches its bounds throws NoBubbleTemperature. When `trace` is given, each
/// evaluation is appended to it.
void SolveBubbleTemperature(BubbleState& state, std::vector<SearchPoint>* trace = nullptr);

}  // namespace boilmix

#include "bubble_temperature.h"

#include <cmath>

#include "checked_math.h"

namespace boilmix {

using suite::Checked;
using suite::CheckedDivide;

const char* const kPressureNeverReaches760 = "No bubble temperature found: the total pressure does not reach 760 mmHg.";
const char* const kSearchDidNotConverge = "No bubble temperature found: the search did not converge.";

NoBubbleTemperature NoBubbleTemperature::PressureNeverReached()
{
    return NoBubbleTemperature({.text = {},
                                .errorNumber = {},
                                .statement = {},
                                .sought = "bubble temperature",
                                .bound = suite::BoundData{"the total pressure", "does not reach", kTargetPressure, "mmHg"},
                                .reason = {}});
}

NoBubbleTemperature NoBubbleTemperature::SearchDidNotConverge()
{
    return NoBubbleTemperature({.text = {},
                                .errorNumber = {},
                                .statement = {},
                                .sought = "bubble temperature",
                                .bound = {},
                                .reason = "the search did not converge"});
}

namespace {

constexpr double kStartTemperature = 80.0;  // [°C]
constexpr double kGridStep = 10.0;          // [°C]
constexpr double kTolerance = 0.0001;       // relative deviation of the total pressure

struct Point {
    double T;  // [°C]
    double P;  // [mmHg]
};

/// Vapour and partial pressures at state.T, each stored as soon as it is
/// known; returns the total pressure [mmHg].
double EvaluatePressures(BubbleState& s)
{
    s.P1sat = AntoinePressure(s.A1, s.B1, s.C1, s.T);
    s.P2sat = AntoinePressure(s.A2, s.B2, s.C2, s.T);
    s.p1 = Checked(suite::CheckedExp(s.R1) * Checked(s.P1sat * s.phi1));
    s.p2 = Checked(suite::CheckedExp(s.R2) * Checked(s.P2sat * s.phi2));
    return Checked(s.p1 + s.p2);
}

/// Whether the walk may evaluate at T: within its temperature bounds and on
/// the physical side of both Antoine singularities (T + C > 0).
bool OnWalkableGrid(double T, const BubbleState& s)
{
    return T >= kLowestGridTemperature && T <= kHighestGridTemperature && T + s.C1 > 0.0 && T + s.C2 > 0.0;
}

Point Evaluate(BubbleState& s, int stage, std::vector<SearchPoint>* trace)
{
    const Point point{s.T, EvaluatePressures(s)};
    if (trace) trace->push_back({stage, point.T, point.P});
    return point;
}

}  // namespace

double PolymerFraction(double phi1, double phi2)
{
    return Checked(1.0 - Checked(phi1 + phi2));
}

std::string FractionsOutsideDomain(double phi1, double phi2)
{
    if (phi1 < 0.0 || phi2 < 0.0) return "a volume fraction is negative";
    if (phi1 + phi2 > 1.0) return "phi1 + phi2 is above 1: phi3 would be negative";
    return {};
}

ActivityForm ParseActivityForm(std::string_view text)
{
    if (text == "boilmix") return ActivityForm::Boilmix;
    if (text == "consistent") return ActivityForm::Consistent;
    throw suite::CalcError(suite::ErrorKind::OutOfDomain,
                           "activity must be \"boilmix\" or \"consistent\" (it is \"" + std::string(text) + "\")");
}

double FloryHugginsTerm(double phiS, double phiO, double phiP, double chiSP, double chiOP, double chiSO,
                        double Vs, double Vo)
{
    const double ratio = CheckedDivide(Vs, Vo);
    double term = Checked(1.0 - phiS);
    term = Checked(term - Checked(ratio * phiO));
    const double chiSum = Checked(Checked(chiSO * phiO) + Checked(chiSP * phiP));
    term = Checked(term + Checked(chiSum * Checked(phiO + phiP)));
    const double crossTerm = Checked(Checked(Checked(ratio * chiOP) * phiO) * phiP);
    return Checked(term - crossTerm);
}

double AntoinePressure(double A, double B, double C, double T)
{
    const double exponent = Checked(A - CheckedDivide(B, Checked(T + C)));
    return suite::CheckedPower(10.0, exponent);
}

void SolveBubbleTemperature(BubbleState& s, std::vector<SearchPoint>* trace)
{
    s.V1 = CheckedDivide(s.M1, s.rho1);
    s.V2 = CheckedDivide(s.M2, s.rho2);
    s.R1 = FloryHugginsTerm(s.phi1, s.phi2, s.phi3, s.chi13, s.chi23, s.chi12, s.V1, s.V2);
    const double chi21 = s.activity == ActivityForm::Consistent ? CheckedDivide(Checked(s.chi12 * s.V2), s.V1) : s.chi12;
    s.R2 = FloryHugginsTerm(s.phi2, s.phi1, s.phi3, s.chi23, s.chi13, chi21, s.V2, s.V1);

    // Walk the grid until the direction turns: down while P > 760, up while
    // P <= 760. 80 °C at 954 mmHg goes down, 70 °C at 697 mmHg turns back up,
    // so the bubble temperature lies between the last two points.
    s.T = kStartTemperature;
    Point previous{};
    Point current = Evaluate(s, 1, trace);
    int direction = current.P > kTargetPressure ? -1 : +1;
    while (true) {
        const double next = s.T + direction * kGridStep;
        if (!OnWalkableGrid(next, s)) throw NoBubbleTemperature::PressureNeverReached();
        s.T = next;
        previous = current;
        current = Evaluate(s, 1, trace);
        const int nextDirection = current.P > kTargetPressure ? -1 : +1;
        if (nextDirection != direction) break;
    }
    // The upper end lies above 760 mmHg, the lower end at or below it.
    Point upper = direction < 0 ? previous : current;
    Point lower = direction < 0 ? current : previous;

    // False position: the end on the new point's side of 760 mmHg is replaced,
    // so one end may stay fixed for many steps.
    for (int step = 0; step < kMaxFalsePositionSteps; ++step) {
        const double slope = CheckedDivide(Checked(upper.P - lower.P), Checked(upper.T - lower.T));
        const double intercept = Checked(upper.P - Checked(slope * upper.T));
        s.T = CheckedDivide(Checked(kTargetPressure - intercept), slope);
        const Point point = Evaluate(s, 2, trace);
        if (std::fabs(CheckedDivide(Checked(point.P - kTargetPressure), kTargetPressure)) < kTolerance) return;
        if (point.P > kTargetPressure) {
            upper = point;
        } else {
            lower = point;
        }
    }
    throw NoBubbleTemperature::SearchDidNotConverge();
}

}  // namespace boilmix

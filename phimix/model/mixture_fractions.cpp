#include "mixture_fractions.h"

#include "checked_math.h"

namespace phimix {

using suite::Checked;
using suite::CheckedDivide;

MixtureFractions FractionsFromConcentrations(double c1, double c2, double rho1, double rho2, double rhop)
{
    // Solvent volumes per cm³ of solution.
    const double V1 = CheckedDivide(c1, rho1);
    const double V2 = CheckedDivide(c2, rho2);

    // The polymer fills the volume the solvents leave.
    const double Vsolvents = Checked(V1 + V2);
    MixtureFractions result{};
    result.cp = Checked(Checked(1.0 - Vsolvents) * rhop);

    // Weight fractions from the total mass per cm³.
    const double m = Checked(Checked(c1 + c2) + result.cp);
    result.w1 = CheckedDivide(c1, m);
    result.w2 = CheckedDivide(c2, m);
    result.wp = CheckedDivide(result.cp, m);

    // Volume fractions; S is 1 within rounding, and is divided by all the same.
    const double Vp = CheckedDivide(result.cp, rhop);
    const double S = Checked(Vsolvents + Vp);
    result.phi1 = CheckedDivide(V1, S);
    result.phi2 = CheckedDivide(V2, S);
    result.phip = CheckedDivide(Vp, S);
    return result;
}

}  // namespace phimix

#include "program_parameters.h"

namespace cli {

boilmix::BubbleState BoilmixParameters(const Parameters& p)
{
    boilmix::BubbleState s;
    s.chi13 = p.Number("chi13");
    s.chi23 = p.Number("chi23");
    s.chi12 = p.Number("chi12");
    s.A1 = p.Number("antoine_a1");
    s.B1 = p.Number("antoine_b1");
    s.C1 = p.Number("antoine_c1");
    s.A2 = p.Number("antoine_a2");
    s.B2 = p.Number("antoine_b2");
    s.C2 = p.Number("antoine_c2");
    s.M1 = p.Number("m1");
    s.M2 = p.Number("m2");
    s.rho1 = p.Number("rho1");
    s.rho2 = p.Number("rho2");
    return s;
}

freevol::FreeVolumeParams FreevolParameters(const Parameters& p)
{
    freevol::FreeVolumeParams s;
    s.M1 = p.Number("m1");
    s.V1Star = p.Number("v1_star");
    s.K11Gamma = p.Number("k11_gamma");
    s.K21MinusTg1 = p.Number("k21_minus_tg1");
    s.D0 = p.Number("d0");
    s.M2j = p.Number("m2j");
    s.V2Star = p.Number("v2_star");
    s.K12Gamma = p.Number("k12_gamma");
    s.K22MinusTg2 = p.Number("k22_minus_tg2");
    s.chi = p.Number("chi");
    s.rhoS = p.Number("rho_s");
    s.rhoP = p.Number("rho_p");
    s.E = p.Number("e");
    return s;
}

PhimixDensities PhimixParameters(const Parameters& p)
{
    return {p.Number("rho1"), p.Number("rho2"), p.Number("rho_p")};
}

}  // namespace cli

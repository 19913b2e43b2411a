/*
 * Maps document keys to the models' parameter structs, either field by field or through a lookup
 * that the model's own converter calls.
 */
#include "program_parameters.h"

#include "freevol/model/evaluation.h"

namespace cli {

// phi1 and phi2 are document keys too but are not read here.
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
    // The key t is answered with 0.0 without being looked up, so its text plays no part in this
    // conversion.
    return freevol::ConvertParameters([&](std::string_view key) { return key == "t" ? 0.0 : p.Number(key); });
}

phimix::Densities PhimixParameters(const Parameters& p)
{
    return phimix::ConvertDensities([&](std::string_view key) { return p.Number(key); });
}

}  // namespace cli

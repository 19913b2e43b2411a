#include "worked_example.h"

namespace boilmix {

BubbleState WorkedExample()
{
    BubbleState s;
    s.phi1 = 0.3732;
    s.phi2 = 0.3647;
    s.phi3 = PolymerFraction(s.phi1, s.phi2);
    s.chi13 = 0.354;
    s.chi23 = 0.34;
    s.chi12 = 1.0;
    s.A1 = 6.95464;
    s.B1 = 1344.8;
    s.C1 = 219.482;
    s.A2 = 6.99514;
    s.B2 = 1202.29;
    s.C2 = 226.25;
    s.M1 = 92.13;
    s.M2 = 72.11;
    s.rho1 = 0.86;
    s.rho2 = 0.88;
    return s;
}

}  // namespace boilmix

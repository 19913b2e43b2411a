#include "boilmix_document.h"

namespace boilmix {

namespace {

using suite::document::KeySpec;

// The presets are toluene (1) and THF (2); their Antoine constants and
// molecular weights are the fixed fields. log10 p [mmHg] = A - B/(C + T [°C]).
constexpr KeySpec kKeys[] = {
    {"phi1", 0, "[-]", false},
    {"phi2", 0, "[-]", false},
    {"chi13", 0, "[-]", false},
    {"chi23", 0, "[-]", false},
    {"chi12", 0, "[-]", false},
    {"antoine_a1", 0, "[-]", true},
    {"antoine_b1", 0, "[°C]", true},
    {"antoine_c1", 0, "[°C]", true},
    {"antoine_a2", 0, "[-]", true},
    {"antoine_b2", 0, "[°C]", true},
    {"antoine_c2", 0, "[°C]", true},
    {"m1", 0, "[g/mol]", true},
    {"m2", 0, "[g/mol]", true},
    {"rho1", 0, "[g/cm3]", false},
    {"rho2", 0, "[g/cm3]", false},
};

constexpr suite::document::Schema kSchema{
    "boilmix", "Boilmix document: the bubble temperature of two solvents in a polymer", kKeys};

}  // namespace

const suite::document::Schema& DocumentSchema() { return kSchema; }

const suite::document::Texts& PresetTexts()
{
    static const suite::document::Texts presets{
        {"phi1", {"0.3732"}},       {"phi2", {"0.3647"}},       {"chi13", {"0.354"}},
        {"chi23", {"0.34"}},        {"chi12", {"1.0"}},         {"antoine_a1", {"6.95464"}},
        {"antoine_b1", {"1344.8"}}, {"antoine_c1", {"219.482"}}, {"antoine_a2", {"6.99514"}},
        {"antoine_b2", {"1202.29"}}, {"antoine_c2", {"226.25"}}, {"m1", {"92.13"}},
        {"m2", {"72.11"}},          {"rho1", {"0.86"}},         {"rho2", {"0.88"}},
    };
    return presets;
}

}  // namespace boilmix

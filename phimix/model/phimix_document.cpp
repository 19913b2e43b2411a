#include "phimix_document.h"

namespace phimix {

namespace {

using suite::document::KeySpec;

constexpr KeySpec kKeys[] = {
    {"c1", 0, "[g/cm3]", true},
    {"c2", 0, "[g/cm3]", true},
    {"rho1", 0, "[g/cm3]", false},
    {"rho2", 0, "[g/cm3]", false},
    {"rho_p", 0, "[g/cm3]", false},
};

constexpr suite::document::Schema kSchema{
    "phimix", "Phimix document: concentrations of two solvents in a polymer solution", kKeys};

}  // namespace

const suite::document::Schema& DocumentSchema() { return kSchema; }

const suite::document::Texts& PresetTexts()
{
    static const suite::document::Texts presets{
        {"c1", {"0.321"}}, {"c2", {"0.321"}}, {"rho1", {"0.86"}}, {"rho2", {"0.88"}}, {"rho_p", {"1.083"}},
    };
    return presets;
}

}  // namespace phimix

/*
 * Turns two concentrations and three densities into a status and fractions. The arithmetic runs
 * first, and its CalcError is stored in the outcome instead of being passed on; only a row that
 * computed goes through the domain checks. These set the status but leave the fractions untouched,
 * so callers can still show out-of-range values.
 */
#include "phimix_row.h"

namespace phimix {

namespace {

/// Each density's key and member, in the order the window reads them.
const std::pair<std::string_view, double Densities::*> kReadOrder[] = {
    {"rho1", &Densities::rho1},
    {"rho2", &Densities::rho2},
    {"rho_p", &Densities::rhop},
};

RowStatus DomainStatus(RowInputs inputs, const MixtureFractions& f)
{
    if (inputs.c1 < 0.0 || inputs.c2 < 0.0) return RowStatus::NegativeConcentration;
    // Tested before the fractions, since a negative cp also makes wp negative: c1 = c2 = 0.5 with
    // densities 0.86 and 0.88 gives volumes summing to 1.15.
    if (f.cp < 0.0) return RowStatus::SolventsOverfill;
    // The negated test also counts a NaN as outside.
    for (const double fraction : {f.w1, f.w2, f.wp, f.phi1, f.phi2, f.phip})
        if (!(fraction >= 0.0 && fraction <= 1.0)) return RowStatus::FractionOutside;
    return RowStatus::Computed;
}

}  // namespace

Densities ConvertDensities(const std::function<double(std::string_view key)>& number)
{
    Densities d{};
    for (const auto& [key, member] : kReadOrder) d.*member = number(key);
    return d;
}

RowOutcome EvaluateRow(const Densities& densities, RowInputs inputs)
{
    RowOutcome outcome;
    try {
        outcome.fractions =
            FractionsFromConcentrations(inputs.c1, inputs.c2, densities.rho1, densities.rho2, densities.rhop);
    } catch (const suite::CalcError& e) {
        outcome.status = RowStatus::Fault;
        outcome.fault = e;
        // Leaves before the domain checks, which would pass the all-zero fractions as Computed.
        return outcome;
    }
    outcome.status = DomainStatus(inputs, outcome.fractions);
    return outcome;
}

std::string EnglishStatus(const RowOutcome& outcome)
{
    switch (outcome.status) {
    case RowStatus::Computed:
        return {};
    case RowStatus::Fault:
        // The dereference relies on EvaluateRow setting fault whenever it sets Fault.
        return suite::EnglishMessage(*outcome.fault);
    case RowStatus::NegativeConcentration:
        return "a concentration is negative";
    case RowStatus::SolventsOverfill:
        return "c1/rho1 + c2/rho2 is above 1: the solvents take more than the solution's volume";
    case RowStatus::FractionOutside:
        return "a fraction falls outside 0 to 1";
    }
    return {};
}

}  // namespace phimix

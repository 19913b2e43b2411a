/*
 * Holds a run's figures against the limits that were given, where a NaN limit means none was.
 * CheckSpecs lists every comparison, and BindingConstraint reduces the list to the first failure.
 */
#include "line_specs.h"

#include <cmath>

namespace filmdry {

std::vector<SpecCheck> CheckSpecs(const DryingParams& params, const DryingResult& result)
{
    std::vector<SpecCheck> checks;
    // An empty result gives no checks; past this line one of the two back() calls below has an
    // element.
    if (result.rows.empty() && result.zones.empty()) return checks;
    const DryingRow& exit = result.zones.empty() ? result.rows.back() : result.zones.back().exit;
    if (!std::isnan(params.spec_ppm))
        checks.push_back({"spec_ppm", params.spec_ppm, exit.residualPpm, exit.residualPpm <= params.spec_ppm});
    if (!std::isnan(params.solvent2_spec_ppm) && HasSecondSolvent(params))
        checks.push_back({"solvent2_spec_ppm", params.solvent2_spec_ppm, exit.residual2Ppm,
                          exit.residual2Ppm <= params.solvent2_spec_ppm});
    if (!std::isnan(params.spec_mg_m2))
        checks.push_back({"spec_mg_m2", params.spec_mg_m2, exit.residualMgM2, exit.residualMgM2 <= params.spec_mg_m2});
    // Whether this one is met comes from the run's own `overheated` mark, not from comparing the
    // peak shown beside it.
    if (!std::isnan(params.t_substrate_max))
        checks.push_back({"t_substrate_max", params.t_substrate_max, result.peakTemperature,
                          !result.overheated.has_value()});
    return checks;
}

std::optional<std::string> BindingConstraint(const DryingParams& params, const DryingResult& result)
{
    // A blister outranks every specification, even when all of them are met.
    if (result.blister) return "blister";
    for (const SpecCheck& check : CheckSpecs(params, result))
        if (!check.met) return check.key;
    return std::nullopt;
}

}  // namespace filmdry

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drying_run.h"

// What the engineer holds a run against: the specifications at the oven's
// exit, blisters and the substrate's highest temperature over the run.

namespace filmdry {

/// One given specification and how the run met it.
struct SpecCheck {
    std::string key;  ///< "spec_ppm", "solvent2_spec_ppm", "spec_mg_m2", "t_substrate_max"
    double limit;
    double value;     ///< at the exit; for t_substrate_max the film's highest [°C]
    bool met;
};

/// Each specification the parameters give, in that order, for a run that
/// reached its end.
std::vector<SpecCheck> CheckSpecs(const DryingParams& params, const DryingResult& result);

/// What keeps a finished run from being acceptable: the first of "blister",
/// then the specifications' keys in order, that fails; none when it meets
/// every given specification and never blisters.
std::optional<std::string> BindingConstraint(const DryingParams& params, const DryingResult& result);

}  // namespace filmdry

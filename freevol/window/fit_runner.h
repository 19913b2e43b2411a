#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diffusion_fit.h"
#include "fit_runner_base.h"

namespace freevol {

/// What a fit came to: the fit, or why there is none (English).
struct FitOutcome {
    FitData data;
    std::optional<DiffusionFit> fit;
    std::string error;
};

/// Runs one fit at a time off the window's thread.
class FitRunner : public suite::FitOutcomeRunner<FitOutcome> {
public:
    using FitOutcomeRunner::FitOutcomeRunner;

    /// Starts a fit of `keys` to `data` from `start`.
    void Start(const FreeVolumeParams& start, const FitData& data, const std::vector<std::string>& keys);
};

}  // namespace freevol

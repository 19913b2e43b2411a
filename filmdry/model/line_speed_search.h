#pragma once

#include <functional>
#include <optional>
#include <string>

#include "drying_run.h"

// The fastest line speed at which a coating line's run meets every given
// specification at the oven's exit and never blisters.

namespace filmdry {

struct LineSpeedSearch {
    double line_speed_m_min;
    double residual_ppm_exit;
    double peak_blister_margin;
    /// What fails at the next faster speed tried: "blister" or a
    /// specification's key; none when the fastest speed allowed is feasible.
    std::optional<std::string> binding;
    int runs;  ///< drying runs made
};

/// Called as runs finish with those done and those planned so far; false cancels.
using SearchProgress = std::function<bool(int done, int planned)>;

/// Samples 16 speeds evenly over [min, max] (in parallel on `threads`
/// threads, 0: every core), then bisects to 1e-3 relative between the
/// fastest feasible sample and the next one. The parameters must have zones.
/// Throws suite::CalcError: OutOfDomain for a bad range or parameters,
/// NoSolution when no sample is feasible, saying the best sampled value of
/// each constraint. None when cancelled.
std::optional<LineSpeedSearch> FastestLineSpeed(const DryingParams& params, double min, double max,
                                                const DryingNumerics& numerics = {}, int threads = 0,
                                                const SearchProgress& progress = {});

}  // namespace filmdry

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "curve_fit.h"
#include "curve_fit_plot.h"
#include "fit_runner_base.h"

namespace filmdry {

/// What a fit came to: the fit, or why there is none (English); cancelled
/// when Cancel stopped it.
struct CurveFitOutcome {
    DryingCurve curve;
    std::optional<CurveFit> fit;
    /// The fit's plot with the band of a new measurement, made on the
    /// fit's thread too: its band is runs of the model.
    std::optional<CurveFitPlot> plot;
    std::string error;
    bool cancelled = false;
};

/// Runs one fit of a drying curve at a time off the window's thread.
class CurveFitRunner : public suite::FitOutcomeRunner<CurveFitOutcome> {
public:
    using FitOutcomeRunner::FitOutcomeRunner;

    /// Starts a fit of `keys` to `curve` from `start`.
    void Start(const DryingParams& start, const DryingCurve& curve, const std::vector<std::string>& keys);
};

}  // namespace filmdry

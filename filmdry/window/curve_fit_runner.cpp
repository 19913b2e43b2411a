/*
 * Turns one curve fit into a job for the base runner; the fit and its plot, an error text or a
 * cancelled mark come back in one shared outcome.
 */
#include "curve_fit_runner.h"

namespace filmdry {

void CurveFitRunner::Start(const DryingParams& start, const DryingCurve& curve, const std::vector<std::string>& keys)
{
    auto outcome = std::make_shared<CurveFitOutcome>();
    outcome->curve = curve;
    StartFit(std::move(outcome), [start, keys](CurveFitOutcome& out, const KeepGoing& keepGoing) {
        try {
            out.fit = FitDryingCurve(start, out.curve, keys, keepGoing);
            // Should this throw, out.fit stays set beside the error text.
            out.plot = MakeCurveFitPlot(*out.fit, out.curve, true);
        } catch (const CurveFitCancelled&) {
            out.cancelled = true;
        } catch (const std::exception& e) {
            out.error = e.what();
        }
    });
}

}  // namespace filmdry

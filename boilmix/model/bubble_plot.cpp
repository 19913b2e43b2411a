#include "bubble_plot.h"

#include <cmath>

namespace boilmix {

std::optional<double> BubbleTemperatureAt(const BubbleState& state, double phi1, double phi2, double phi3)
{
    BubbleState s = state;
    s.phi1 = phi1;
    s.phi2 = phi2;
    s.phi3 = phi3;
    try {
        SolveBubbleTemperature(s);
    } catch (const suite::CalcError&) {
        return std::nullopt;
    }
    return s.T;
}

BubblePlot MakeBubblePlot(const BubbleState& state)
{
    BubblePlot plot;
    const double solvent = state.phi1 + state.phi2;
    plot.hasBlend = solvent != 0.0 && std::isfinite(solvent);
    if (!plot.hasBlend) return plot;
    const double share = state.phi1 / solvent;

    // Solvent 1's share of the blend, the solvents together at 1 - φ3.
    plot.versusShare = suite::SampleCurve(0.0, 1.0, kBubbleCurvePoints, [&](double r) {
        return BubbleTemperatureAt(state, r * solvent, (1.0 - r) * solvent, state.phi3);
    });
    // The polymer fraction, the blend as the window has it.
    plot.versusPolymer = suite::SampleCurve(0.0, kLargestPolymerFraction, kBubbleCurvePoints, [&](double phi3) {
        const double rest = 1.0 - phi3;
        return BubbleTemperatureAt(state, share * rest, (1.0 - share) * rest, phi3);
    });

    if (const std::optional<double> T = BubbleTemperatureAt(state, state.phi1, state.phi2, state.phi3)) {
        plot.ownShare = suite::PlotPoint{share, *T};
        plot.ownPolymer = suite::PlotPoint{state.phi3, *T};
    }
    return plot;
}

}  // namespace boilmix

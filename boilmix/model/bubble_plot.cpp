/*
 * Turns one case into two temperature curves, with the case's own point on each and a text
 * summary. MakeBubblePlot solves the case as given, then samples BubbleTemperatureAt over the
 * blend share and over the polymer fraction. Both paths go through Solved, where a calculation
 * error becomes an empty optional.
 */
#include "bubble_plot.h"

#include <cmath>

#include "number_text.h"

namespace boilmix {

namespace {

/// The solution of the window's case, or none.
std::optional<BubbleState> Solved(const BubbleState& state)
{
    // The solver writes into its argument even when it throws, so it gets a copy.
    BubbleState s = state;
    try {
        SolveBubbleTemperature(s);
    } catch (const suite::CalcError&) {
        return std::nullopt;
    }
    return s;
}

}  // namespace

std::optional<double> BubbleTemperatureAt(const BubbleState& state, double phi1, double phi2, double phi3)
{
    BubbleState s = state;
    s.phi1 = phi1;
    s.phi2 = phi2;
    s.phi3 = phi3;
    const std::optional<BubbleState> solved = Solved(s);
    if (!solved) return std::nullopt;
    return solved->T;
}

BubblePlot MakeBubblePlot(const BubbleState& state)
{
    BubblePlot plot;
    using suite::FormatFixed;
    plot.heading = "Bubble temperature at 760 mmHg: φ1 = " + FormatFixed(state.phi1, 15, 4) +
                   ", φ2 = " + FormatFixed(state.phi2, 15, 4) + ", φ3 = " + FormatFixed(state.phi3, 15, 4);
    const std::optional<BubbleState> own = Solved(state);
    plot.figures = own ? "T = " + FormatFixed(own->T, 15, 2) + " °C\np1 = " + FormatFixed(own->p1, 15, 1) +
                             " mmHg\np2 = " + FormatFixed(own->p2, 15, 1) + " mmHg\n"
                       : std::string("No bubble temperature for this solution.\n");
    const double solvent = state.phi1 + state.phi2;
    plot.hasBlend = solvent != 0.0 && std::isfinite(solvent);
    if (!plot.hasBlend) {
        plot.figures += "No solvent blend: φ1 + φ2 = 0.\n";
        return plot;
    }
    // Dividing here relies on the return above for a zero sum.
    const double share = state.phi1 / solvent;

    // Solvent 1's share of the blend, the solvents together at 1 - φ3.
    plot.versusShare = suite::SampleCurve(0.0, 1.0, kBubbleCurvePoints, [&](double r) {
        // With φ1 = 0.3 and φ2 = 0.1, r = 0.5 gives 0.2 each, so the sum stays 0.4.
        return BubbleTemperatureAt(state, r * solvent, (1.0 - r) * solvent, state.phi3);
    });
    // The polymer fraction, the blend as the window has it.
    plot.versusPolymer = suite::SampleCurve(0.0, kLargestPolymerFraction, kBubbleCurvePoints, [&](double phi3) {
        const double rest = 1.0 - phi3;
        // A share of 0.75 at φ3 = 0.2 gives φ1 = 0.6 and φ2 = 0.2.
        return BubbleTemperatureAt(state, share * rest, (1.0 - share) * rest, phi3);
    });

    if (own) {
        plot.ownShare = suite::PlotPoint{share, own->T};
        plot.ownPolymer = suite::PlotPoint{state.phi3, own->T};
    }
    return plot;
}

}  // namespace boilmix

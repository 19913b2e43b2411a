#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bubble_temperature.h"
#include "plot_series.h"

// What boilmix's plot shows: the bubble temperature as the solvent blend
// changes at the polymer fraction of the window, and as the polymer fraction
// changes at the window's blend, each with the window's own point.

namespace boilmix {

/// Fewest points of each curve.
constexpr int kBubbleCurvePoints = 101;
/// The polymer-fraction curve runs from 0 to this φ3 [-].
constexpr double kLargestPolymerFraction = 0.95;

struct BubblePlot {
    /// Whether φ1 + φ2 ≠ 0, so that the blend's share of solvent 1 exists;
    /// without a blend both curves are empty.
    bool hasBlend = false;
    std::vector<suite::Curve> versusShare;    ///< (φ1/(φ1+φ2) [-], T [°C]) at the window's φ3
    std::vector<suite::Curve> versusPolymer;  ///< (φ3 [-], T [°C]) at the window's φ1/(φ1+φ2)
    std::optional<suite::PlotPoint> ownShare;    ///< the window's case on the first chart
    std::optional<suite::PlotPoint> ownPolymer;  ///< the window's case on the second chart
    std::string heading;                         ///< the window's case: φ1, φ2 and φ3
    std::string figures;                         ///< its results as the window shows them
};

/// The bubble temperature of `state`'s parameters at φ1 and φ2 (φ3 given):
/// none where the search finds none or meets a fault.
std::optional<double> BubbleTemperatureAt(const BubbleState& state, double phi1, double phi2, double phi3);

/// Both curves for the parameters of `state` around its φ1, φ2 and φ3. A
/// point without a bubble temperature is a gap.
BubblePlot MakeBubblePlot(const BubbleState& state);

}  // namespace boilmix

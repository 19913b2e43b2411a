#pragma once

#include <span>
#include <string>
#include <vector>

#include "plot_series.h"
#include "regression.h"

// What transfit's plot shows of one evaluated data set: the measured D and
// the fitted curve against ω, and each row's deviations of D and of ln D.

namespace transfit {

/// Fewest points of the fitted curve between the smallest and largest ω.
constexpr int kFittedCurvePoints = 201;

struct FitPlot {
    std::vector<suite::PlotPoint> measured;    ///< (ω [-], D [cm²/s]) of each row
    std::vector<suite::Curve> fitted;          ///< (ω, Dcalc [cm²/s]); a gap where Dcalc has no positive value
    std::vector<suite::PlotPoint> dDeviations;   ///< (ω, (D - Dcalc)/Dcalc [%]) of each row
    std::vector<suite::PlotPoint> lnDeviations;  ///< (ω, (ln D - ln Dcalc)/ln D [%]) of each row
    double omegaG = 0;                         ///< ωg [-]
    std::string heading;                       ///< names the set the plot shows
    std::string figures;                       ///< the fit's quality (FiguresText)
};

/// The plot of data set `setName` ("Data set 1"): rows (ω, D) recalculated
/// from coefficients `f`, with the fit's quality figures; the curve runs
/// from the smallest to the largest ω. A point of the curve that overflows
/// or underflows to 0 is a gap. Needs at least 8 rows (std::invalid_argument);
/// throws suite::CalcError for a row the recalculation cannot take.
FitPlot MakeFitPlot(const std::string& setName, std::span<const double> omega, std::span<const double> d,
                    double dConst, double omegaG, const Coefficients& f);

/// The plot of data set `setNumber` (1 or 2) as `state` holds it after its
/// evaluation, headed "Data set 1" or "Data set 2".
FitPlot MakeFitPlot(const EvaluationState& state, int setNumber);

}  // namespace transfit

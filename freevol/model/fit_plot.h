#pragma once

#include <string>
#include <vector>

#include "diffusion_fit.h"
#include "plot_series.h"

// What the plot of a fit shows: at each temperature of the data, the
// measured points, the fitted curve over their ω1 and its 95 % band (and
// that of a new measurement), on a logarithmic D axis.

namespace freevol {

/// Points of each curve across the data's ω1 at one temperature.
constexpr int kFitCurvePoints = 101;

struct FitPlotTemperature {
    double T = 0;                                 ///< [°C]
    std::vector<suite::PlotPoint> data;           ///< (ω1 [-], D [cm²/s]) measured
    std::vector<suite::Curve> fit;                ///< (ω1, D) of the fitted model
    std::vector<suite::Curve> confidenceLow, confidenceHigh;  ///< the fitted curve's 95 % band
    std::vector<suite::Curve> predictionLow, predictionHigh;  ///< a new measurement's; empty when not asked
};

struct FitPlot {
    std::vector<FitPlotTemperature> temperatures;  ///< from the lowest
    std::string quantity;                          ///< "D" or "D1"
    double xMin = 0, xMax = 1;                     ///< the ω1 axis [-]
    double yMin = 0, yMax = 0;                     ///< the D axis: whole decades around everything drawn [cm²/s]
    std::string heading;                           ///< the fitted values
    std::string figures;                           ///< FitSummary of the fit
};

/// The plot of `fit` to `data`. The band at ω1 is exp(ln D ± t·√(gᵀCg)), g
/// the gradient of ln D in the scaled keys; a new measurement's adds s²
/// (with σ given, the mean σ² of the points at that temperature). Where the
/// covariance is empty (the keys cannot all be found) there is no band.
FitPlot MakeFitPlot(const DiffusionFit& fit, const FitData& data, bool predictionBand);

}  // namespace freevol

#pragma once

#include <string>
#include <vector>

#include "curve_fit.h"
#include "plot_series.h"

// What the plot of a drying curve's fit shows: the measured points, the
// fitted run over their times and its 95 % band (and that of a new
// measurement), against time.

namespace filmdry {

/// Points of each curve from 0 to the curve's last time.
constexpr int kCurveFitPoints = 201;

struct CurveFitPlot {
    std::vector<suite::PlotPoint> data;     ///< (t [s], the quantity) measured
    suite::Curve fit;                       ///< (t, the quantity) of the fitted run
    suite::Curve confidenceLow, confidenceHigh;  ///< the fitted curve's 95 % band; empty without a covariance
    suite::Curve predictionLow, predictionHigh;  ///< a new measurement's; empty when not asked
    std::string quantity;                   ///< the axis: "mass [g/m²]", "residual [g/g]" or "mean ω1 [-]"
    double tMax = 0;                        ///< [s]
    double yMin = 0, yMax = 0;              ///< around everything drawn
    std::string heading;                    ///< the fitted values
    std::string figures;                    ///< the fit's summary
};

/// The summary of a fit: suite::fit::FitSummary with its residuals named.
std::string CurveFitSummary(const CurveFit& fit);

/// The plot of `fit` to `curve`. The band at t is value ± t975·√(gᵀCg), g the
/// gradient of the run's value at t in the scaled keys (central differences
/// of whole runs); a new measurement's adds s² (with σ given, the points' mean σ²).
CurveFitPlot MakeCurveFitPlot(const CurveFit& fit, const DryingCurve& curve, bool predictionBand);

}  // namespace filmdry

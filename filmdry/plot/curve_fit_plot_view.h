#pragma once

#include "curve_fit_plot.h"
#include "plot_view.h"

// The plot of a drying curve's fit as its dialog and the command line see
// it. The implementation is in a plot library of its own, loaded on use.

namespace filmdry {

/// The plot of a fit: the measured curve against the fitted run and its bands.
struct CurveFitPlotTraits {
    using Plot = CurveFitPlot;
    using View = suite::PlotViewOf<CurveFitPlot>;
    static constexpr const char* kLibrary = "libfilmdry_curve_fit-plot.so";
    static constexpr const char* kSymbol = "filmdry_curve_fit_plot_plugin";
    static constexpr const char* kPlotType = "filmdry::CurveFitPlot";
};

}  // namespace filmdry

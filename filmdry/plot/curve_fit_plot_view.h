#pragma once

#include "curve_fit_plot.h"
#include "plot_view.h"

// The plot of a drying curve's fit as the command line (and a dialog) sees
// it. The implementation is in the plot library lib<kCurveFitPlotLibrary>,
// loaded on use.

namespace filmdry {

inline constexpr const char* kCurveFitPlotLibrary = "libfilmdry_curve_fit-plot.so";
/// A suite::PlotPlugin; render takes a CurveFitPlot.
inline constexpr const char* kCurveFitPlotPlugin = "filmdry_curve_fit_plot_plugin";

/// The plot window of a fit: the measured curve against the fitted run and its bands.
class CurveFitPlotView : public suite::PlotView {
public:
    virtual void ShowFit(const CurveFitPlot& plot) = 0;
};

}  // namespace filmdry

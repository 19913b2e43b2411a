#pragma once

#include "fit_plot.h"
#include "plot_view.h"

// transfit's plot as its main window and the command line see it. The
// implementation is in the plot library, lib<kPlotLibrary>, loaded on use.

namespace transfit {

inline constexpr const char* kPlotLibrary = "libtransfit-plot.so";
inline constexpr const char* kPlotPlugin = "transfit_plot_plugin";  ///< a suite::PlotPlugin; render takes a FitPlot

/// The plot window of transfit: the last evaluated set.
class FitPlotView : public suite::PlotView {
public:
    virtual void ShowFit(const FitPlot& plot) = 0;
};

}  // namespace transfit

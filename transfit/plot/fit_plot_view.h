#pragma once

#include "fit_plot.h"
#include "plot_view.h"

// transfit's plot as its main window and the command line see it. The
// implementation is in the plot library, loaded on use.

namespace transfit {

/// The plot of transfit: the last evaluated set.
struct FitPlotTraits {
    using Plot = FitPlot;
    using View = suite::PlotViewOf<FitPlot>;
    static constexpr const char* kLibrary = "libtransfit-plot.so";
    static constexpr const char* kSymbol = "transfit_plot_plugin";
    static constexpr const char* kPlotType = "transfit::FitPlot";
};

}  // namespace transfit

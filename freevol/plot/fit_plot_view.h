#pragma once

#include "fit_plot.h"
#include "plot_view.h"

// The plot of freevol's fit as its dialog and the command line see it. The
// implementation is in a plot library of its own, loaded on use.

namespace freevol {

/// The plot of a fit: the data against the fitted curves and their bands.
struct FitPlotTraits {
    using Plot = FitPlot;
    using View = suite::PlotViewOf<FitPlot>;
    static constexpr const char* kLibrary = "libfreevol_fit-plot.so";
    static constexpr const char* kSymbol = "freevol_fit_plot_plugin";
    static constexpr const char* kPlotType = "freevol::FitPlot";
};

}  // namespace freevol

#pragma once

#include "diffusion_plot.h"
#include "plot_view.h"

// freevol's plot as its main window and the command line see it. The
// implementation is in the plot library, loaded on use.

namespace freevol {

/// The plot of freevol: D and D1 at the last computed parameter set.
struct DiffusionPlotTraits {
    using Plot = DiffusionPlot;
    using View = suite::PlotViewOf<DiffusionPlot>;
    static constexpr const char* kLibrary = "libfreevol-plot.so";
    static constexpr const char* kSymbol = "freevol_plot_plugin";
    static constexpr const char* kPlotType = "freevol::DiffusionPlot";
};

}  // namespace freevol

#pragma once

#include "bubble_plot.h"
#include "plot_view.h"

// boilmix's plot as its main window and the command line see it. The
// implementation is in the plot library, loaded on use.

namespace boilmix {

/// The plot of boilmix: the bubble temperature around the last case.
struct BubblePlotTraits {
    using Plot = BubblePlot;
    using View = suite::PlotViewOf<BubblePlot>;
    static constexpr const char* kLibrary = "libboilmix-plot.so";
    static constexpr const char* kSymbol = "boilmix_plot_plugin";
    static constexpr const char* kPlotType = "boilmix::BubblePlot";
};

}  // namespace boilmix

#pragma once

#include "bubble_plot.h"
#include "plot_view.h"

// boilmix's plot as its main window and the command line see it. The
// implementation is in the plot library, lib<kPlotLibrary>, loaded on use.

namespace boilmix {

inline constexpr const char* kPlotLibrary = "libboilmix-plot.so";
inline constexpr const char* kPlotPlugin = "boilmix_plot_plugin";  ///< a suite::PlotPlugin; render takes a BubblePlot

/// The plot window of boilmix: the bubble temperature around the last case.
class BubblePlotView : public suite::PlotView {
public:
    virtual void ShowBubble(const BubblePlot& plot) = 0;
};

}  // namespace boilmix

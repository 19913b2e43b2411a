#pragma once

#include <string>

#include "bubble_plot.h"
#include "plot_view.h"

// boilmix's plot as its main window and the command line see it. The
// implementation is in the plot library, lib<kPlotLibrary>, loaded on use.

namespace boilmix {

inline constexpr const char* kPlotLibrary = "libboilmix-plot.so";
inline constexpr const char* kPlotViewFactory = "boilmix_CreatePlotView";  ///< suite::PlotHost::Factory
inline constexpr const char* kPlotRenderer = "boilmix_RenderPlot";         ///< RenderBubblePlot

/// The plot window of boilmix: the bubble temperature around the last case.
class BubblePlotView : public suite::PlotView {
public:
    virtual void ShowBubble(const BubblePlot& plot) = 0;
};

/// Draws `plot` into a PNG or SVG file of width × height pixels without a
/// screen; returns the error's text, empty on success.
using RenderBubblePlot = std::string (*)(const BubblePlot& plot, const std::string& path, int width, int height);

}  // namespace boilmix

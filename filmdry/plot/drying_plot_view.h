#pragma once

#include <string>

#include "drying_plot.h"
#include "plot_view.h"

// filmdry's plot as its main window and the command line see it. The
// implementation is in the plot library, lib<kPlotLibrary>, loaded on use.

namespace filmdry {

inline constexpr const char* kPlotLibrary = "libfilmdry-plot.so";
inline constexpr const char* kPlotViewFactory = "filmdry_CreatePlotView";  ///< suite::PlotHost::Factory
inline constexpr const char* kPlotRenderer = "filmdry_RenderPlot";         ///< RenderDryingPlot

/// The plot window of filmdry: the last run that reached t_end.
class DryingPlotView : public suite::PlotView {
public:
    virtual void ShowDrying(const DryingPlot& plot) = 0;
};

/// Draws `plot` into a PNG or SVG file of width × height pixels without a
/// screen; returns the error's text, empty on success.
using RenderDryingPlot = std::string (*)(const DryingPlot& plot, const std::string& path, int width, int height);

}  // namespace filmdry

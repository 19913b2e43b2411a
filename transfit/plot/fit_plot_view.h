#pragma once

#include <string>

#include "fit_plot.h"
#include "plot_view.h"

// transfit's plot as its main window and the command line see it. The
// implementation is in the plot library, lib<kPlotLibrary>, loaded on use.

namespace transfit {

inline constexpr const char* kPlotLibrary = "libtransfit-plot.so";
inline constexpr const char* kPlotViewFactory = "transfit_CreatePlotView";  ///< suite::PlotHost::Factory
inline constexpr const char* kPlotRenderer = "transfit_RenderPlot";         ///< RenderFitPlot

/// The plot window of transfit: the last evaluated set.
class FitPlotView : public suite::PlotView {
public:
    virtual void ShowFit(const FitPlot& plot) = 0;
};

/// Draws `plot` into a PNG or SVG file of width × height pixels without a
/// screen; returns the error's text, empty on success.
using RenderFitPlot = std::string (*)(const FitPlot& plot, const std::string& path, int width, int height);

}  // namespace transfit

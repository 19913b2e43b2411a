#pragma once

#include <string>

#include "diffusion_plot.h"
#include "plot_view.h"

// freevol's plot as its main window and the command line see it. The
// implementation is in the plot library, lib<kPlotLibrary>, loaded on use.

namespace freevol {

inline constexpr const char* kPlotLibrary = "libfreevol-plot.so";
inline constexpr const char* kPlotViewFactory = "freevol_CreatePlotView";  ///< suite::PlotHost::Factory
inline constexpr const char* kPlotRenderer = "freevol_RenderPlot";         ///< RenderDiffusionPlot

/// The plot window of freevol: D and D1 at the last computed parameter set.
class DiffusionPlotView : public suite::PlotView {
public:
    virtual void ShowDiffusion(const DiffusionPlot& plot) = 0;
};

/// Draws `plot` into a PNG or SVG file of width × height pixels without a
/// screen; returns the error's text, empty on success.
using RenderDiffusionPlot = std::string (*)(const DiffusionPlot& plot, const std::string& path, int width,
                                            int height);

}  // namespace freevol

#pragma once

#include "diffusion_plot.h"
#include "plot_view.h"

// freevol's plot as its main window and the command line see it. The
// implementation is in the plot library, lib<kPlotLibrary>, loaded on use.

namespace freevol {

inline constexpr const char* kPlotLibrary = "libfreevol-plot.so";
inline constexpr const char* kPlotPlugin = "freevol_plot_plugin";  ///< a suite::PlotPlugin; render takes a DiffusionPlot

/// The plot window of freevol: D and D1 at the last computed parameter set.
class DiffusionPlotView : public suite::PlotView {
public:
    virtual void ShowDiffusion(const DiffusionPlot& plot) = 0;
};

}  // namespace freevol

#pragma once

#include "fit_plot.h"
#include "plot_view.h"

// The plot of freevol's fit as its dialog and the command line see it. The
// implementation is in the plot library lib<kFitPlotLibrary>, loaded on use.

namespace freevol {

inline constexpr const char* kFitPlotLibrary = "libfreevol_fit-plot.so";
inline constexpr const char* kFitPlotPlugin = "freevol_fit_plot_plugin";  ///< a suite::PlotPlugin; render takes a FitPlot

/// The plot window of a fit: the data against the fitted curves and their bands.
class FitPlotView : public suite::PlotView {
public:
    virtual void ShowFit(const FitPlot& plot) = 0;
};

}  // namespace freevol

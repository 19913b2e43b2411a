#pragma once

#include <string>

#include "drying_plot.h"
#include "plot_view.h"

// filmdry's plot as its main window and the command line see it. The
// implementation is in the plot library, lib<kPlotLibrary>, loaded on use.

namespace filmdry {

inline constexpr const char* kPlotLibrary = "libfilmdry-plot.so";
inline constexpr const char* kPlotPlugin = "filmdry_plot_plugin";  ///< a suite::PlotPlugin; render takes a DryingPlot

/// The plot window of filmdry: the last run that reached t_end, or why the
/// last run did not.
class DryingPlotView : public suite::PlotView {
public:
    virtual void ShowDrying(const DryingPlot& plot) = 0;
    /// No curves: the last run stopped before t_end, as `message` says.
    virtual void ShowFailure(const std::string& message) = 0;
};

}  // namespace filmdry

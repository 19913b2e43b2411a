#pragma once

#include <string>

#include "drying_plot.h"
#include "plot_view.h"

// filmdry's plot as its main window and the command line see it. The
// implementation is in the plot library, loaded on use.

namespace filmdry {

/// The plot window of filmdry: the last run that reached t_end, or why the
/// last run did not.
class DryingPlotView : public suite::PlotViewOf<DryingPlot> {
public:
    /// No curves: the last run stopped before t_end, as `message` says.
    virtual void ShowFailure(const std::string& message) = 0;
};

/// The plot of filmdry.
struct DryingPlotTraits {
    using Plot = DryingPlot;
    using View = DryingPlotView;
    static constexpr const char* kLibrary = "libfilmdry-plot.so";
    static constexpr const char* kSymbol = "filmdry_plot_plugin";
    static constexpr const char* kPlotType = "filmdry::DryingPlot";
};

}  // namespace filmdry

// freevol's plot library: D and D1 against ω1 over the whole range on a
// logarithmic axis, with the window's rows as markers.

#include <QChart>
#include <QLogValueAxis>
#include <QValueAxis>

#include "chart_series.h"
#include "diffusion_plot_view.h"
#include "plot_library.h"
#include "plot_window.h"

namespace freevol {

namespace {

constexpr std::size_t kMostMarkers = 2000;  ///< beyond this many rows the markers are thinned

// Draws for both the live window and Render, so a plot file gets the same curves, axes and markers
// as the screen.
void ShowDiffusionIn(suite::PlotWindow& window, const DiffusionPlot& plot)
{
    QChart* chart = suite::NewChart("D and D1 against ω1");
    suite::SetRange(suite::AddValueAxis(chart, "ω1 [-]", Qt::AlignBottom), 0.0, 1.0);
    // A logarithmic axis has no place for 0 or less, so yMin must be positive; a curve value below
    // it falls outside the axis range.
    suite::SetRange(suite::AddLogAxis(chart, "D [cm²/s]", Qt::AlignLeft), plot.yMin, plot.yMax);
    suite::AddCurve(chart, plot.D, "D", QColor(214, 39, 40));
    suite::AddCurve(chart, plot.D1, "D1 (solvent self-diffusion)", QColor(44, 160, 44), Qt::DashLine);
    suite::AddMarkers(chart, suite::ThinMarkers(plot.rows, kMostMarkers), "rows", QColor(31, 119, 180));
    window.ShowCharts(QString::fromStdString(plot.heading), {chart}, QString::fromStdString(plot.figures));
}

/// The plot library's charts (see plot_library.h).
struct DiffusionCharts {
    using Traits = DiffusionPlotTraits;
    static constexpr const char* kTitle = "Freevol";
    static void Show(suite::PlotWindow& window, const DiffusionPlot& plot) { ShowDiffusionIn(window, plot); }
};

}  // namespace

}  // namespace freevol

// The library's only exported symbol (see suite_add_plot_library).
extern "C" Q_DECL_EXPORT const suite::PlotEntry<freevol::DiffusionPlotTraits> freevol_plot_plugin =
    suite::ChartsEntry<freevol::DiffusionCharts>();

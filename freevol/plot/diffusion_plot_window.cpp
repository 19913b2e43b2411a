// freevol's plot library: D and D1 against ω1 over the whole range on a
// logarithmic axis, with the window's rows as markers.

#include <QChart>
#include <QLogValueAxis>
#include <QPointer>
#include <QValueAxis>

#include "chart_series.h"
#include "diffusion_plot_view.h"
#include "plot_file.h"
#include "plot_plugin.h"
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

// Adapts suite::PlotWindow to the view interface. The two Show methods dereference window_, so
// they need the PlotWindow to be still alive.
class DiffusionPlotWindow final : public DiffusionPlotView {
public:
    explicit DiffusionPlotWindow(QWidget* mainWindow) : window_(new suite::PlotWindow(mainWindow, "Freevol")) {}
    // The QPointer turns null if the window has been destroyed already, for instance by a Qt
    // parent, and deleting null does nothing.
    ~DiffusionPlotWindow() override { delete window_.data(); }

    QWidget* Window() override { return window_; }
    void ShowNoResult() override { window_->ShowNoResult(); }
    void ShowDiffusion(const DiffusionPlot& plot) override { ShowDiffusionIn(*window_, plot); }

private:
    QPointer<suite::PlotWindow> window_;
};

// The caller gets a raw pointer to a new object; nothing here keeps or deletes it.
suite::PlotView* CreateView(QWidget* mainWindow) { return new DiffusionPlotWindow(mainWindow); }

std::string Render(const void* plot, const std::string& path, int width, int height)
{
    // The plugin interface carries the plot as an untyped pointer, so the cast is right only if
    // the caller passes a DiffusionPlot.
    const auto& diffusionPlot = *static_cast<const DiffusionPlot*>(plot);
    return suite::RenderPlotFile(
        "Freevol", [&](suite::PlotWindow& window) { ShowDiffusionIn(window, diffusionPlot); }, width, height, path);
}

}  // namespace

}  // namespace freevol

// The library's only exported symbol (see suite_add_plot_library).
extern "C" Q_DECL_EXPORT const suite::PlotPlugin freevol_plot_plugin{suite::kPlotPluginAbi, &freevol::CreateView,
                                                         &freevol::Render};

// freevol's plot library: D and D1 against ω1 over the whole range on a
// logarithmic axis, with the window's rows as markers.

#include <QChart>
#include <QLogValueAxis>
#include <QPointer>
#include <QValueAxis>

#include "chart_series.h"
#include "diffusion_plot_view.h"
#include "plot_file.h"
#include "plot_window.h"

namespace freevol {

namespace {

constexpr std::size_t kMostMarkers = 2000;  ///< beyond this many rows the markers are thinned

void ShowDiffusionIn(suite::PlotWindow& window, const DiffusionPlot& plot)
{
    QChart* chart = suite::NewChart("D and D1 against ω1");
    suite::SetRange(suite::AddValueAxis(chart, "ω1 [-]", Qt::AlignBottom), 0.0, 1.0);
    suite::SetRange(suite::AddLogAxis(chart, "D [cm²/s]", Qt::AlignLeft), plot.yMin, plot.yMax);
    suite::AddCurve(chart, plot.D, "D", QColor(214, 39, 40));
    suite::AddCurve(chart, plot.D1, "D1 (solvent self-diffusion)", QColor(44, 160, 44), Qt::DashLine);
    suite::AddMarkers(chart, suite::ThinMarkers(plot.rows, kMostMarkers), "rows", QColor(31, 119, 180));
    window.ShowCharts(QString::fromStdString(plot.heading), {chart}, QString::fromStdString(plot.figures));
}

class DiffusionPlotWindow final : public DiffusionPlotView {
public:
    explicit DiffusionPlotWindow(QWidget* mainWindow) : window_(new suite::PlotWindow(mainWindow, "Freevol")) {}
    ~DiffusionPlotWindow() override { delete window_.data(); }

    QWidget* Window() override { return window_; }
    void ShowNoResult() override { window_->ShowNoResult(); }
    void ShowDiffusion(const DiffusionPlot& plot) override { ShowDiffusionIn(*window_, plot); }

private:
    QPointer<suite::PlotWindow> window_;
};

}  // namespace

}  // namespace freevol

extern "C" {

Q_DECL_EXPORT suite::PlotView* freevol_CreatePlotView(QWidget* mainWindow)
{
    return new freevol::DiffusionPlotWindow(mainWindow);
}

Q_DECL_EXPORT std::string freevol_RenderPlot(const freevol::DiffusionPlot& plot, const std::string& path, int width,
                                             int height)
{
    return suite::RenderPlotFile(
        "Freevol", [&](suite::PlotWindow& window) { freevol::ShowDiffusionIn(window, plot); }, width, height, path);
}

}

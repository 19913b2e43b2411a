// filmdry's plot library: the mean ω1 and the film temperature against
// time on two y axes, the thickness against time, and ω1 across the film at
// six times.

#include <QChart>
#include <QLineSeries>
#include <QPointer>
#include <QValueAxis>

#include "chart_series.h"
#include "drying_plot_view.h"
#include "drying_summary.h"
#include "plot_file.h"
#include "plot_plugin.h"
#include "plot_window.h"

namespace filmdry {

namespace {

const QColor kOmegaColour(31, 119, 180);
const QColor kTemperatureColour(214, 39, 40);
const QColor kMarkColour(44, 160, 44);
const QColor kDryTimeColour(64, 64, 64);
const QColor kThicknessColour(148, 103, 189);
const QSize kWindowSize(900, 960);
/// The profiles, from t = 0 (pale) to t_end (dark).
const QColor kProfileColours[] = {QColor(158, 202, 225), QColor(107, 174, 214), QColor(66, 146, 198),
                                  QColor(33, 113, 181), QColor(8, 81, 156), QColor(8, 48, 107)};

/// A line through `points` on the given axes (the chart's own already).
QLineSeries* AddLine(QChart* chart, const suite::Curve& points, const QString& name, const QColor& colour,
                     QAbstractAxis* x, QAbstractAxis* y, Qt::PenStyle style = Qt::SolidLine)
{
    auto* series = new QLineSeries(chart);
    series->setName(name);
    for (const suite::PlotPoint& p : points) series->append(p.x, p.y);
    QPen pen(colour, 2.0, style);
    series->setPen(pen);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

QChart* DryingChart(const DryingPlot& plot)
{
    QChart* chart = suite::NewChart("Mean ω1 and film temperature");
    QValueAxis* time = suite::AddValueAxis(chart, "t [s]", Qt::AlignBottom);
    suite::SetRange(time, 0.0, plot.tEnd);
    QValueAxis* omega = suite::AddValueAxis(chart, "mean ω1 [-]", Qt::AlignLeft);
    suite::SetRange(omega, 0.0, plot.omega1Max);
    QValueAxis* temperature = suite::AddValueAxis(chart, "T [°C]", Qt::AlignRight);
    suite::SetRange(temperature, plot.TMin, plot.TMax);
    AddLine(chart, plot.omega1Mean, "mean ω1", kOmegaColour, time, omega);
    AddLine(chart, plot.T, "film temperature", kTemperatureColour, time, temperature);
    AddLine(chart, {{0.0, plot.target}, {plot.tEnd, plot.target}}, "target ω1", kMarkColour, time, omega,
            Qt::DashLine);
    if (plot.dryTime)
        AddLine(chart, {{*plot.dryTime, 0.0}, {*plot.dryTime, plot.omega1Max}}, "dry time", kDryTimeColour, time, omega,
                Qt::DotLine);
    return chart;
}

QChart* ThicknessChart(const DryingPlot& plot)
{
    QChart* chart = suite::NewChart("Thickness");
    suite::SetRange(suite::AddValueAxis(chart, "t [s]", Qt::AlignBottom), 0.0, plot.tEnd);
    double low = 0, high = 0;
    suite::YRange({plot.thickness}, {}, low, high);
    suite::SetRange(suite::AddValueAxis(chart, "thickness [µm]", Qt::AlignLeft), 0.0, high);
    suite::AddCurve(chart, {plot.thickness}, "thickness", kThicknessColour);
    return chart;
}

QChart* ProfileChart(const DryingPlot& plot)
{
    QChart* chart = suite::NewChart("ω1 across the film");
    double top = 0;
    for (const ProfileCurve& profile : plot.profiles)
        if (!profile.omega1.empty()) top = std::max(top, profile.omega1.back().x);
    suite::SetRange(suite::AddValueAxis(chart, "height above the substrate [µm]", Qt::AlignBottom), 0.0, top);
    suite::SetRange(suite::AddValueAxis(chart, "ω1 [-]", Qt::AlignLeft), 0.0, plot.omega1Max);
    for (std::size_t k = 0; k < plot.profiles.size(); ++k) {
        const ProfileCurve& profile = plot.profiles[k];
        const QColor& colour = kProfileColours[std::min(k, std::size(kProfileColours) - 1)];
        suite::AddCurve(chart, {profile.omega1}, QString::fromStdString("t = " + FigureText(profile.t, 3) + " s"), colour);
    }
    return chart;
}

void ShowDryingIn(suite::PlotWindow& window, const DryingPlot& plot)
{
    window.ShowCharts(QString::fromStdString(plot.heading), {DryingChart(plot), ThicknessChart(plot), ProfileChart(plot)},
                      QString::fromStdString(plot.figures));
}

class DryingPlotWindow final : public DryingPlotView {
public:
    explicit DryingPlotWindow(QWidget* mainWindow) : window_(new suite::PlotWindow(mainWindow, "Filmdry"))
    {
        // Three charts one above the other need more height than one.
        window_->resize(kWindowSize);
    }
    ~DryingPlotWindow() override { delete window_.data(); }

    QWidget* Window() override { return window_; }
    void ShowNoResult() override
    {
        window_->ShowMessage("No result yet: press Compute in the main window to see its plot here.");
    }
    void ShowDrying(const DryingPlot& plot) override { ShowDryingIn(*window_, plot); }
    void ShowFailure(const std::string& message) override
    {
        window_->ShowMessage(QString::fromStdString(message) + "\nNo curves are drawn.");
    }

private:
    QPointer<suite::PlotWindow> window_;
};

suite::PlotView* CreateView(QWidget* mainWindow) { return new DryingPlotWindow(mainWindow); }

std::string Render(const void* plot, const std::string& path, int width, int height)
{
    const auto& dryingPlot = *static_cast<const DryingPlot*>(plot);
    return suite::RenderPlotFile(
        "Filmdry", [&](suite::PlotWindow& window) { ShowDryingIn(window, dryingPlot); }, width, height, path);
}

}  // namespace

}  // namespace filmdry

// The library's only exported symbol (see suite_add_plot_library).
extern "C" Q_DECL_EXPORT const suite::PlotPlugin filmdry_plot_plugin{suite::kPlotPluginAbi, &filmdry::CreateView,
                                                                     &filmdry::Render};


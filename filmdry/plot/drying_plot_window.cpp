// filmdry's plot library: the mean ω1 and the film temperature on two y
// axes, the blister margin and the skin index on two more, and the
// thickness, each against time or distance with the zones' boundaries, and
// ω1 across the film at six times. A blend's charts show each solvent's mean
// and surface ω, and both profiles (ω2 dashed).

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include "chart_series.h"
#include "drying_plot_view.h"
#include "drying_summary.h"
#include "plot_library.h"
#include "plot_window.h"

namespace filmdry {

namespace {

const QColor kOmegaColour(31, 119, 180);
const QColor kOmega2Colour(255, 127, 14);
constexpr int kSurfaceLighter = 160;  ///< a surface ω's colour against its mean's [%]
const QColor kTemperatureColour(214, 39, 40);
const QColor kMarkColour(44, 160, 44);
const QColor kDryTimeColour(64, 64, 64);
const QColor kThicknessColour(148, 103, 189);
const QColor kBlisterColour(214, 97, 26);
const QColor kSkinColour(23, 190, 207);
const QColor kBoundaryColour(150, 150, 150);
const QSize kWindowSize(900, 1000);
constexpr int kLeastChartHeight = 110;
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
    // Qt attaches a series to an axis only when both already belong to the same chart, so the
    // series is added before the two attachAxis calls.
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

/// The x axis of a chart against time or distance.
QValueAxis* AddXAxis(QChart* chart, const DryingPlot& plot)
{
    QValueAxis* x = suite::AddValueAxis(chart, QString::fromStdString(plot.xTitle), Qt::AlignBottom);
    suite::SetRange(x, 0.0, plot.xEnd);
    return x;
}

/// The zones' boundaries as thin vertical lines over [low, high] of `y`, one legend entry.
void AddZoneBoundaries(QChart* chart, const DryingPlot& plot, QAbstractAxis* x, QAbstractAxis* y, double low,
                       double high)
{
    for (std::size_t k = 0; k < plot.zoneBoundaries.size(); ++k) {
        const double at = plot.zoneBoundaries[k];
        QLineSeries* line = AddLine(chart, {{at, low}, {at, high}}, "zone boundary", kBoundaryColour, x, y);
        line->setPen(QPen(kBoundaryColour, 1.0));
        if (k > 0) chart->legend()->markers(line).front()->setVisible(false);
    }
}

QChart* DryingChart(const DryingPlot& plot)
{
    QChart* chart = suite::NewChart(plot.blend ? "Each solvent's mean and surface ω, and film temperature"
                                               : "Mean ω1 and film temperature");
    QValueAxis* time = AddXAxis(chart, plot);
    QValueAxis* omega = suite::AddValueAxis(chart, plot.blend ? "ω [-]" : "mean ω1 [-]", Qt::AlignLeft);
    suite::SetRange(omega, 0.0, plot.omega1Max);
    QValueAxis* temperature = suite::AddValueAxis(chart, "T [°C]", Qt::AlignRight);
    suite::SetRange(temperature, plot.TMin, plot.TMax);
    AddLine(chart, plot.omega1Mean, "mean ω1", kOmegaColour, time, omega);
    if (plot.blend) {
        // Lighter as well as dashed: the legend shows colours, not dashes.
        AddLine(chart, plot.omega1Surface, "surface ω1", kOmegaColour.lighter(kSurfaceLighter), time, omega,
                Qt::DashLine);
        AddLine(chart, plot.omega2Mean, "mean ω2", kOmega2Colour, time, omega);
        AddLine(chart, plot.omega2Surface, "surface ω2", kOmega2Colour.lighter(kSurfaceLighter), time, omega,
                Qt::DashLine);
    }
    AddLine(chart, plot.T, "film temperature", kTemperatureColour, time, temperature);
    // A blend is dry when both solvents together are down to the target.
    AddLine(chart, {{0.0, plot.target}, {plot.xEnd, plot.target}}, plot.blend ? "target ω1 + ω2" : "target ω1",
            kMarkColour, time, omega, Qt::DashLine);
    if (plot.dryX)
        AddLine(chart, {{*plot.dryX, 0.0}, {*plot.dryX, plot.omega1Max}}, "dry time", kDryTimeColour, time, omega,
                Qt::DotLine);
    AddZoneBoundaries(chart, plot, time, omega, 0.0, plot.omega1Max);
    return chart;
}

QChart* BlisterChart(const DryingPlot& plot)
{
    QChart* chart = suite::NewChart("Blister margin B (boils at 1) and skin index S");
    QValueAxis* x = AddXAxis(chart, plot);
    QValueAxis* margin = suite::AddValueAxis(chart, "B [-]", Qt::AlignLeft);
    suite::SetRange(margin, 0.0, plot.blisterMax);
    QValueAxis* skin = suite::AddValueAxis(chart, "S [-]", Qt::AlignRight);
    suite::SetRange(skin, 0.0, 1.0);
    AddLine(chart, plot.blisterMargin, "blister margin", kBlisterColour, x, margin);
    AddLine(chart, {{0.0, 1.0}, {plot.xEnd, 1.0}}, "boils at 1", kBlisterColour, x, margin, Qt::DashLine);
    for (std::size_t k = 0; k < plot.skinIndex.size(); ++k) {
        QLineSeries* run = AddLine(chart, plot.skinIndex[k], "skin index", kSkinColour, x, skin);
        if (k > 0) chart->legend()->markers(run).front()->setVisible(false);
    }
    if (plot.blisterX)
        AddLine(chart, {{*plot.blisterX, 0.0}, {*plot.blisterX, plot.blisterMax}}, "first blister", kBlisterColour, x,
                margin, Qt::DotLine);
    AddZoneBoundaries(chart, plot, x, margin, 0.0, plot.blisterMax);
    return chart;
}

QChart* ThicknessChart(const DryingPlot& plot)
{
    QChart* chart = suite::NewChart("Thickness");
    QValueAxis* x = AddXAxis(chart, plot);
    double low = 0, high = 0;
    suite::YRange({plot.thickness}, {}, low, high);
    QValueAxis* thickness = suite::AddValueAxis(chart, "L [µm]", Qt::AlignLeft);
    suite::SetRange(thickness, 0.0, high);
    AddLine(chart, plot.thickness, "thickness", kThicknessColour, x, thickness);
    AddZoneBoundaries(chart, plot, x, thickness, 0.0, high);
    return chart;
}

QChart* ProfileChart(const DryingPlot& plot)
{
    QChart* chart = suite::NewChart(plot.blend ? "ω1 (solid) and ω2 (dashed) across the film" : "ω1 across the film");
    double top = 0;
    for (const ProfileCurve& profile : plot.profiles)
        if (!profile.omega1.empty()) top = std::max(top, profile.omega1.back().x);
    suite::SetRange(suite::AddValueAxis(chart, "height above the substrate [µm]", Qt::AlignBottom), 0.0, top);
    suite::SetRange(suite::AddValueAxis(chart, plot.blend ? "ω [-]" : "ω1 [-]", Qt::AlignLeft), 0.0, plot.omega1Max);
    for (std::size_t k = 0; k < plot.profiles.size(); ++k) {
        const ProfileCurve& profile = plot.profiles[k];
        const QColor& colour = kProfileColours[std::min(k, std::size(kProfileColours) - 1)];
        const QString time = QString::fromStdString("t = " + FigureText(profile.t, 3) + " s");
        suite::AddCurve(chart, {profile.omega1}, time, colour);
        if (profile.omega2.empty()) continue;
        // Solvent 2 at the same time, in its colour: the legend names each time once.
        suite::AddCurve(chart, {profile.omega2}, "ω2, " + time, colour, Qt::DashLine);
        chart->legend()->markers(chart->series().back()).front()->setVisible(false);
    }
    return chart;
}

void ShowDryingIn(suite::PlotWindow& window, const DryingPlot& plot)
{
    const std::vector<QChart*> charts = {DryingChart(plot), BlisterChart(plot), ThicknessChart(plot), ProfileChart(plot)};
    // Four charts one above the other: their legends beside them leave the
    // curves the height, and squeezed below a main window on a screen 1300
    // high each may be shorter than its axes and legend would ask.
    for (QChart* chart : charts) {
        chart->legend()->setAlignment(Qt::AlignRight);
        chart->setMinimumHeight(kLeastChartHeight);
    }
    window.ShowCharts(QString::fromStdString(plot.heading), charts,
                      QString::fromStdString(plot.figures));
}

/// The plot library's charts (see plot_library.h).
struct DryingCharts {
    using Traits = DryingPlotTraits;
    static constexpr const char* kTitle = "Filmdry";
    static void Show(suite::PlotWindow& window, const DryingPlot& plot) { ShowDryingIn(window, plot); }
};

class DryingPlotWindow final : public suite::ChartsView<DryingCharts> {
public:
    explicit DryingPlotWindow(QWidget* mainWindow) : ChartsView(mainWindow)
    {
        // Four charts one above the other need more height than one.
        ChartWindow().resize(kWindowSize);
    }

    void ShowNoResult() override
    {
        ChartWindow().ShowMessage("No result yet: press Compute in the main window to see its plot here.");
    }
    void ShowFailure(const std::string& message) override
    {
        ChartWindow().ShowMessage(QString::fromStdString(message) + "\nNo curves are drawn.");
    }
};

}  // namespace

}  // namespace filmdry

// The library's only exported symbol (see suite_add_plot_library).
extern "C" Q_DECL_EXPORT const suite::PlotEntry<filmdry::DryingPlotTraits> filmdry_plot_plugin =
    suite::ChartsEntry<filmdry::DryingCharts, filmdry::DryingPlotWindow>();

// boilmix's plot library: the bubble temperature against the blend's share
// of solvent 1 and against the polymer fraction, with the window's own case.

#include <QChart>
#include <QValueAxis>

#include "bubble_plot_view.h"
#include "chart_series.h"
#include "number_text.h"
#include "plot_library.h"
#include "plot_window.h"

namespace boilmix {

namespace {

const QColor kCurve(214, 39, 40);
const QColor kOwnPoint(31, 119, 180);

/// A chart of T over x in [xFrom, xTo], with the window's own point.
QChart* TemperatureChart(const QString& title, const QString& xTitle, double xFrom, double xTo,
                         const std::vector<suite::Curve>& runs, const std::optional<suite::PlotPoint>& own)
{
    QChart* chart = suite::NewChart(title);
    suite::SetRange(suite::AddValueAxis(chart, xTitle, Qt::AlignBottom), xFrom, xTo);
    QValueAxis* y = suite::AddValueAxis(chart, "T [°C]", Qt::AlignLeft);
    std::vector<suite::PlotPoint> ownPoints;
    // The single point goes into a list so that it counts towards the T range along with the curve
    // and is not cut off where the curve has a gap.
    if (own) ownPoints.push_back(*own);
    double low = 0, high = 100;
    // With neither curve nor point there is nothing to measure, and the axis keeps 0 to 100 °C.
    if (suite::PointCount(runs) > 0 || own) suite::YRange(runs, ownPoints, low, high);
    // A nearly flat curve would otherwise fill the chart with tiny differences or leave an axis of
    // no height: 80.0 to 80.4 becomes 79.5 to 80.9.
    if (high - low < 1.0) {
        low -= 0.5;
        high += 0.5;
    }
    y->setRange(low, high);
    y->applyNiceNumbers();
    // applyNiceNumbers may have moved the limits to round values, so they are read back from the
    // axis instead of reusing `low` and `high`.
    suite::SetRange(y, y->min(), y->max());
    suite::AddCurve(chart, runs, "bubble temperature", kCurve);
    if (own) suite::AddMarkers(chart, ownPoints, "this solution", kOwnPoint, 10.0);
    return chart;
}

// Makes the two charts in a fixed order, blend first and polymer fraction second, and hands them
// over with the heading and figures.
void ShowBubbleIn(suite::PlotWindow& window, const BubblePlot& plot)
{
    std::vector<QChart*> charts;
    // Without a blend the share φ1/(φ1+φ2) would be 0/0, so both charts are drawn empty, with the
    // reason as their title.
    if (!plot.hasBlend) {
        charts.push_back(TemperatureChart("No solvent blend: φ1 + φ2 = 0", "φ1/(φ1+φ2) [-]", 0.0, 1.0, {}, {}));
        charts.push_back(TemperatureChart("No solvent blend: φ1 + φ2 = 0", "φ3 [-]", 0.0, kLargestPolymerFraction, {}, {}));
    } else {
        // The value each chart holds constant is the x of the other chart's own point, so it is
        // missing from the title when that point is.
        const QString phi3 = plot.ownPolymer ? QString::fromStdString(suite::FormatFixed(plot.ownPolymer->x, 15, 4)) : QString();
        const QString share = plot.ownShare ? QString::fromStdString(suite::FormatFixed(plot.ownShare->x, 15, 4)) : QString();
        charts.push_back(TemperatureChart(phi3.isEmpty() ? QString("T against the blend") : "T against the blend at φ3 = " + phi3,
                                          "φ1/(φ1+φ2) [-]", 0.0, 1.0, plot.versusShare, plot.ownShare));
        charts.push_back(TemperatureChart(share.isEmpty() ? QString("T against φ3") : "T against φ3 at φ1/(φ1+φ2) = " + share,
                                          "φ3 [-]", 0.0, kLargestPolymerFraction, plot.versusPolymer, plot.ownPolymer));
    }
    window.ShowCharts(QString::fromStdString(plot.heading), charts, QString::fromStdString(plot.figures));
}

/// The plot library's charts (see plot_library.h).
struct BubbleCharts {
    using Traits = BubblePlotTraits;
    static constexpr const char* kTitle = "Boilmix";
    static void Show(suite::PlotWindow& window, const BubblePlot& plot) { ShowBubbleIn(window, plot); }
};

}  // namespace

}  // namespace boilmix

// The library's only exported symbol (see suite_add_plot_library).
extern "C" Q_DECL_EXPORT const suite::PlotEntry<boilmix::BubblePlotTraits> boilmix_plot_plugin =
    suite::ChartsEntry<boilmix::BubbleCharts>();

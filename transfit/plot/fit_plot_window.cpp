// transfit's plot library: the fit of the last evaluated set as two charts,
// D against ω on a logarithmic axis and each row's deviations of D and of
// ln D, with the fit's quality figures beside them.

#include <QChart>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "chart_series.h"
#include "fit_plot_view.h"
#include "plot_library.h"
#include "plot_window.h"

namespace transfit {

namespace {

constexpr std::size_t kMostMarkers = 2000;  ///< beyond this many rows the markers are thinned

const QColor kMeasured(31, 119, 180);
const QColor kFitted(214, 39, 40);
const QColor kOmegaG(90, 90, 90);
const QColor kLnD(255, 127, 14);

/// The decades around [low, high], for a logarithmic axis.
void DecadeRange(double low, double high, double& from, double& to)
{
    // Needs low above 0, since the logarithm of 0 is not finite. For 3e-9 to 5e-7 the logarithms
    // are about -8.5 and -6.3, which gives an axis from 1e-9 to 1e-6.
    from = std::pow(10.0, std::floor(std::log10(low)));
    to = std::pow(10.0, std::ceil(std::log10(high)));
    // When low and high are the same exact power of ten, floor and ceil meet and the axis would
    // have no length, so one decade is added above.
    if (to <= from) to = from * 10.0;
}

QChart* DiffusionChart(const FitPlot& plot, double xFrom, double xTo)
{
    QChart* chart = suite::NewChart("D against ω");
    QValueAxis* x = suite::AddValueAxis(chart, "ω [-]", Qt::AlignBottom);
    QLogValueAxis* y = suite::AddLogAxis(chart, "D [cm²/s]", Qt::AlignLeft);
    suite::SetRange(x, xFrom, xTo);
    // These limits stay in force when the lowest value is not positive, which a logarithmic axis
    // cannot show.
    double low = 0, high = 0, from = 1e-20, to = 1;
    suite::YRange(plot.fitted, plot.measured, low, high);
    if (low > 0) DecadeRange(low, high, from, to);
    suite::SetRange(y, from, to);

    // Only the markers are thinned; the axis range above was taken from all the points.
    suite::AddMarkers(chart, suite::ThinMarkers(plot.measured, kMostMarkers), "measured D", kMeasured);
    suite::AddCurve(chart, plot.fitted, "fitted D", kFitted);
    // The line runs over the full height of the axis, so from and to must be final by now.
    suite::AddVerticalLine(chart, plot.omegaG, from, to, QString("ωg = %1").arg(plot.omegaG), kOmegaG);
    return chart;
}

/// An axis symmetric about 0 that holds every deviation [%].
void SymmetricRange(QValueAxis* axis, const std::vector<suite::PlotPoint>& deviations)
{
    double low = 0, high = 0;
    suite::YRange({}, deviations, low, high);
    const double reach = 1.1 * std::max({std::fabs(low), std::fabs(high), 0.1});
    suite::SetRange(axis, -reach, reach);
}

/// Each row's deviation of D on the left axis and of ln D on the right,
/// both symmetric about 0, so that their zeros meet on one line.
QChart* DeviationChart(const FitPlot& plot, double xFrom, double xTo)
{
    QChart* chart = suite::NewChart("Deviation against ω");
    QValueAxis* x = suite::AddValueAxis(chart, "ω [-]", Qt::AlignBottom);
    QValueAxis* d = suite::AddValueAxis(chart, "deviation of D [%]", Qt::AlignLeft);
    QValueAxis* lnD = suite::AddValueAxis(chart, "deviation of ln D [%]", Qt::AlignRight);
    suite::SetRange(x, xFrom, xTo);
    SymmetricRange(d, plot.dDeviations);
    SymmetricRange(lnD, plot.lnDeviations);
    suite::AddCurve(chart, {{{xFrom, 0.0}, {xTo, 0.0}}}, "0 %", kOmegaG, Qt::DotLine);
    suite::AddMarkers(chart, suite::ThinMarkers(plot.dDeviations, kMostMarkers), "deviation of D", kMeasured);
    QScatterSeries* ln =
        suite::AddMarkers(chart, suite::ThinMarkers(plot.lnDeviations, kMostMarkers), "deviation of ln D", kLnD, 5.0);
    ln->detachAxis(d);
    ln->attachAxis(lnD);
    return chart;
}

// Shared by the live window and the file renderer, so both show the same charts and figures.
void ShowFitIn(suite::PlotWindow& window, const FitPlot& plot)
{
    // Starting from ωg keeps its line inside the charts even when all rows lie on one side of it,
    // and gives a defined range without rows.
    double low = plot.omegaG, high = plot.omegaG;
    for (const suite::PlotPoint& row : plot.measured) {
        low = std::min(low, row.x);
        high = std::max(high, row.x);
    }
    // Rows from 0.05 with ωg at 0.415 span 0.365, so each side gets about 0.011. The minimum span
    // of 0.01 keeps the axis from collapsing when all ω equal ωg. Both charts receive the same
    // limits, so their ω axes agree.
    const double pad = std::max(high - low, 0.01) * 0.03;
    window.ShowCharts(QString::fromStdString(plot.heading),
                      {DiffusionChart(plot, low - pad, high + pad), DeviationChart(plot, low - pad, high + pad)},
                      QString::fromStdString(plot.figures));
}

/// The plot library's charts (see plot_library.h).
struct FitCharts {
    using Traits = FitPlotTraits;
    static constexpr const char* kTitle = "Transfit";
    static void Show(suite::PlotWindow& window, const FitPlot& plot) { ShowFitIn(window, plot); }
};

}  // namespace

}  // namespace transfit

// The library's only exported symbol (see suite_add_plot_library).
extern "C" Q_DECL_EXPORT const suite::PlotEntry<transfit::FitPlotTraits> transfit_plot_plugin =
    suite::ChartsEntry<transfit::FitCharts>();

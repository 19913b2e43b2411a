// freevol's fit plot library: the measured D against the fitted curve at
// each temperature, with the 95 % band of the curve (and of a new
// measurement), on a logarithmic D axis.

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLogValueAxis>
#include <QValueAxis>

#include "chart_series.h"
#include "fit_plot_view.h"
#include "number_text.h"
#include "plot_library.h"
#include "plot_window.h"

namespace freevol {

namespace {

/// A colour per temperature, in turn.
const QColor kColours[] = {QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44), QColor(148, 103, 189),
                           QColor(255, 127, 14), QColor(140, 86, 75),  QColor(227, 119, 194), QColor(23, 190, 207),
                           QColor(188, 189, 34), QColor(127, 127, 127)};

/// The runs of both sides of a band, drawn as one curve with one legend entry.
std::vector<suite::Curve> BothSides(const std::vector<suite::Curve>& low, const std::vector<suite::Curve>& high)
{
    std::vector<suite::Curve> runs = low;
    runs.insert(runs.end(), high.begin(), high.end());
    return runs;
}

/// Hides the legend entries of the chart's series from the `from`-th on: the
/// curves of the second temperature on share the first one's entries.
void HideLegendFrom(QChart* chart, qsizetype from)
{
    const QList<QAbstractSeries*> series = chart->series();
    for (qsizetype s = from; s < series.size(); ++s)
        for (QLegendMarker* marker : chart->legend()->markers(series[s])) marker->setVisible(false);
}

void ShowFitIn(suite::PlotWindow& window, const FitPlot& plot)
{
    const QString quantity = QString::fromStdString(plot.quantity);
    QChart* chart = suite::NewChart(quantity + " measured and fitted against ω1");
    suite::SetRange(suite::AddValueAxis(chart, "ω1 [-]", Qt::AlignBottom), plot.xMin, plot.xMax);
    suite::SetRange(suite::AddLogAxis(chart, quantity + " [cm²/s]", Qt::AlignLeft), plot.yMin, plot.yMax);
    for (std::size_t k = 0; k < plot.temperatures.size(); ++k) {
        const FitPlotTemperature& t = plot.temperatures[k];
        const QColor colour = kColours[k % std::size(kColours)];
        const QString at = QString::fromStdString(suite::FormatFixed(t.T, 15, 1)) + " °C";
        suite::AddMarkers(chart, t.data, at, colour);
        const qsizetype curves = chart->series().size();
        suite::AddCurve(chart, t.fit, "fit", colour);
        if (!t.confidenceLow.empty())
            suite::AddCurve(chart, BothSides(t.confidenceLow, t.confidenceHigh), "95 % band of the fit", colour,
                            Qt::DashLine);
        if (!t.predictionLow.empty())
            suite::AddCurve(chart, BothSides(t.predictionLow, t.predictionHigh), "95 % band of a new measurement",
                            colour, Qt::DotLine);
        if (k > 0) HideLegendFrom(chart, curves);
    }
    window.ShowCharts(QString::fromStdString(plot.heading), {chart}, QString::fromStdString(plot.figures));
}

/// The plot library's charts (see plot_library.h).
struct FitCharts {
    using Traits = FitPlotTraits;
    static constexpr const char* kTitle = "Freevol";
    static void Show(suite::PlotWindow& window, const FitPlot& plot) { ShowFitIn(window, plot); }
};

}  // namespace

}  // namespace freevol

// The library's only exported symbol (see suite_add_plot_library).
extern "C" Q_DECL_EXPORT const suite::PlotEntry<freevol::FitPlotTraits> freevol_fit_plot_plugin =
    suite::ChartsEntry<freevol::FitCharts>();

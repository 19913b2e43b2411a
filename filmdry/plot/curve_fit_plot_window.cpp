// filmdry's curve-fit plot library: the measured drying curve against the
// fitted run, with the 95 % band of the run (and of a new measurement).

#include <QChart>
#include <QValueAxis>

#include "chart_series.h"
#include "curve_fit_plot_view.h"
#include "plot_library.h"
#include "plot_window.h"

namespace filmdry {

namespace {

const QColor kColour(31, 119, 180);   ///< the fitted run and its bands
const QColor kMeasured(214, 39, 40);  ///< the measured points

/// Both sides of a band, drawn as one curve with one legend entry.
std::vector<suite::Curve> BothSides(const suite::Curve& low, const suite::Curve& high) { return {low, high}; }

void ShowFitIn(suite::PlotWindow& window, const CurveFitPlot& plot)
{
    const QString quantity = QString::fromStdString(plot.quantity);
    QChart* chart = suite::NewChart("The drying curve measured and fitted");
    suite::SetRange(suite::AddValueAxis(chart, "t [s]", Qt::AlignBottom), 0.0, plot.tMax);
    suite::SetRange(suite::AddValueAxis(chart, quantity, Qt::AlignLeft), plot.yMin, plot.yMax);
    suite::AddMarkers(chart, plot.data, "measured", kMeasured);
    suite::AddCurve(chart, {plot.fit}, "fit", kColour);
    if (!plot.confidenceLow.empty())
        suite::AddCurve(chart, BothSides(plot.confidenceLow, plot.confidenceHigh), "95 % band of the fit", kColour,
                        Qt::DashLine);
    if (!plot.predictionLow.empty())
        suite::AddCurve(chart, BothSides(plot.predictionLow, plot.predictionHigh), "95 % band of a new measurement",
                        kColour, Qt::DotLine);
    window.ShowCharts(QString::fromStdString(plot.heading), {chart}, QString::fromStdString(plot.figures));
}

/// The plot library's charts (see plot_library.h).
struct CurveFitCharts {
    using Traits = CurveFitPlotTraits;
    static constexpr const char* kTitle = "Filmdry";
    static void Show(suite::PlotWindow& window, const CurveFitPlot& plot) { ShowFitIn(window, plot); }
};

}  // namespace

}  // namespace filmdry

// The library's only exported symbol (see suite_add_plot_library).
extern "C" Q_DECL_EXPORT const suite::PlotEntry<filmdry::CurveFitPlotTraits> filmdry_curve_fit_plot_plugin =
    suite::ChartsEntry<filmdry::CurveFitCharts>();

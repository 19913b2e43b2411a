/*
 * Turns a finished fit and its measured curve into the series, axis limits and texts of a plot.
 * MakeCurveFitPlot reruns the fitted model on an even time grid, derives the bands from the
 * gradient of those runs in the scaled keys, and calls SetAxis once all series are filled. The
 * axis name comes from the curve and the summary from the fit, so both must be of the same
 * quantity.
 */
#include "curve_fit_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "number_text.h"

namespace filmdry {

namespace {

std::string AxisName(CurveQuantity quantity)
{
    switch (quantity) {
    case CurveQuantity::Mass:
        return "mass [g/m²]";
    case CurveQuantity::Residual:
        return "residual [g/g]";
    case CurveQuantity::Omega1Mean:
        return "mean ω1 [-]";
    }
    return "";
}

void SetAxis(CurveFitPlot& plot)
{
    double low = std::numeric_limits<double>::infinity(), high = -low;
    const auto take = [&](const suite::PlotPoint& p) {
        if (std::isfinite(p.y)) low = std::min(low, p.y), high = std::max(high, p.y);
    };
    for (const auto* series : {&plot.data, &plot.fit, &plot.confidenceLow, &plot.confidenceHigh, &plot.predictionLow,
                               &plot.predictionHigh})
        std::for_each(series->begin(), series->end(), take);
    // With no finite point, low and high are still +inf and -inf, and the axis falls back to 0 to
    // 1.
    if (!(high >= low)) low = 0.0, high = 1.0;
    // 5 % of the span on each side, so values from 40 to 60 are drawn from 39 to 61. The floor
    // gives a flat curve some height. For the quantities other than mass the lower limit stops at
    // 0.
    const double margin = std::max(0.05 * (high - low), 1e-12);
    plot.yMin = plot.quantity == AxisName(CurveQuantity::Mass) ? low - margin : std::max(0.0, low - margin);
    plot.yMax = high + margin;
}

}  // namespace

std::string CurveFitSummary(const CurveFit& fit)
{
    return suite::fit::FitSummary(fit.keys, fit.fit, fit.warnings, std::string(CurveColumn(fit.quantity)));
}

CurveFitPlot MakeCurveFitPlot(const CurveFit& fit, const DryingCurve& curve, bool predictionBand)
{
    CurveFitPlot plot;
    plot.quantity = AxisName(curve.quantity);
    plot.tMax = std::max(curve.t.back(), 1.0);
    for (std::size_t i = 0; i < curve.t.size(); ++i) plot.data.push_back({curve.t[i], curve.value[i]});

    const std::vector<double> times = suite::EvenlySpaced(0.0, plot.tMax, kCurveFitPoints);
    CurveFit frame = fit;
    // The fit keeps the caller's t_end, which may end before the plot does; the run must reach the
    // last grid time.
    frame.params.t_end = plot.tMax;
    const suite::fit::ResidualFunction values = [&](std::span<const double> scaled, std::span<double> out) {
        return ModelCurve(ParamsAt(frame, scaled), curve.quantity, times, out);
    };
    std::vector<double> scaled, value(times.size());
    for (const suite::fit::Estimate& e : fit.fit.estimates) scaled.push_back(e.scaled);
    if (values(scaled, value))
        for (std::size_t i = 0; i < times.size(); ++i) plot.fit.push_back({times[i], value[i]});
    suite::fit::DenseMatrix gradients;
    // The tests stand in this order because the Jacobian costs several whole runs. Without a
    // fitted curve or a covariance it is not computed, and the bands stay empty.
    const bool band = !plot.fit.empty() && !fit.fit.scaledCovariance.empty() &&
                      suite::fit::NumericJacobian(values, scaled, times.size(), gradients);
    double sigmaSquares = 0.0;
    for (const double s : curve.sigma) sigmaSquares += s * s;
    // Variances are averaged, not the sigmas: 0.3 and 0.4 give √(0.25 / 2) ≈ 0.354.
    const double sigma = curve.sigma.empty() ? 0.0 : std::sqrt(sigmaSquares / static_cast<double>(curve.sigma.size()));
    for (std::size_t i = 0; band && i < times.size(); ++i) {
        // The matrix is stored row by row, one row per time: with 2 keys, the gradient at i = 3
        // starts at values[6].
        const std::span<const double> g(&gradients.values[i * gradients.cols], gradients.cols);
        const double width = suite::fit::BandHalfWidth(fit.fit, g);
        plot.confidenceLow.push_back({times[i], value[i] - width});
        plot.confidenceHigh.push_back({times[i], value[i] + width});
        if (!predictionBand) continue;
        const double next = suite::fit::BandHalfWidth(fit.fit, g, true, sigma);
        plot.predictionLow.push_back({times[i], value[i] - next});
        plot.predictionHigh.push_back({times[i], value[i] + next});
    }
    SetAxis(plot);
    for (const suite::fit::FittedKey& key : fit.keys)
        plot.heading += (plot.heading.empty() ? "" : ", ") + key.key + " = " + suite::FormatExponent(key.value, 4, 2);
    plot.heading = "Drying curve fitted: " + plot.heading + " (" + std::to_string(curve.t.size()) + " points)";
    plot.figures = CurveFitSummary(fit);
    return plot;
}

}  // namespace filmdry

/*
 * Turns a finished fit and its data into the series, axes and texts of a plot. MakeFitPlot groups
 * the points by temperature; for each group AddCurves samples the model between the lowest and
 * highest measured ω1. It works in ln D, so a band is a factor above and below the curve. SetAxes
 * ranges over what has been stored, so it has to run after the last temperature is added.
 */
#include "fit_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "fit_summary.h"
#include "number_text.h"

namespace freevol {

namespace {

/// ln D at ω1 and its gradient in the scaled keys; false where the model
/// has no value there or next to it.
bool LogValueAndGradient(const DiffusionFit& fit, const FitData& point, std::vector<double>& scaled, double& lnD,
                         suite::fit::DenseMatrix& gradient)
{
    // The model as a function of the scaled keys with a single output, so that the value and the
    // numeric gradient come from the same code.
    const suite::fit::ResidualFunction at = [&](std::span<const double> theta, std::span<double> out) {
        FreeVolumeParams p = ParamsAt(fit, theta);
        return ModelLogDiffusion(p, point, out);
    };
    double value = 0;
    if (!at(scaled, {&value, 1})) return false;
    lnD = value;
    return suite::fit::NumericJacobian(at, scaled, 1, gradient);
}

/// The band's curves at one temperature.
void AddCurves(const DiffusionFit& fit, bool selfDiffusion, bool predictionBand, double sigma, double from, double to,
               FitPlotTemperature& out)
{
    std::vector<double> scaled;
    for (const auto& estimate : fit.fit.estimates) scaled.push_back(estimate.scaled);
    // Without a covariance the loop below stores only the fitted line.
    const bool band = !fit.fit.scaledCovariance.empty();
    suite::Curve line, low, high, nextLow, nextHigh;
    // Empty runs are dropped, so several failing points in a row add nothing. The clear gives the
    // moved-from run a known state before it is filled again.
    const auto endRun = [](suite::Curve& run, std::vector<suite::Curve>& runs) {
        if (!run.empty()) runs.push_back(std::move(run));
        run.clear();
    };
    const auto endRuns = [&] {
        endRun(line, out.fit);
        endRun(low, out.confidenceLow);
        endRun(high, out.confidenceHigh);
        endRun(nextLow, out.predictionLow);
        endRun(nextHigh, out.predictionHigh);
    };
    FitData point;
    point.selfDiffusion = selfDiffusion;
    point.T = {out.T};
    point.omega1 = {0.0};
    for (const double omega : suite::EvenlySpaced(from, to, kFitCurvePoints)) {
        point.omega1[0] = omega;
        double lnD = 0;
        suite::fit::DenseMatrix gradient;
        // A point without a value ends all the runs together, so no curve is drawn across the gap.
        // If only the 40th of 101 points fails, the line becomes runs of 39 and 61 points.
        if (!LogValueAndGradient(fit, point, scaled, lnD, gradient)) {
            endRuns();
            continue;
        }
        line.push_back({omega, std::exp(lnD)});
        if (!band) continue;
        const double width = suite::fit::BandHalfWidth(fit.fit, gradient.values);
        // Symmetric in ln D, not in D: a width of 0.1 puts the limits at 0.905 and 1.105 times the
        // curve.
        low.push_back({omega, std::exp(lnD - width)});
        high.push_back({omega, std::exp(lnD + width)});
        if (!predictionBand) continue;
        const double next = suite::fit::BandHalfWidth(fit.fit, gradient.values, true, sigma);
        nextLow.push_back({omega, std::exp(lnD - next)});
        nextHigh.push_back({omega, std::exp(lnD + next)});
    }
    endRuns();
}

void SetAxes(FitPlot& plot)
{
    double low = std::numeric_limits<double>::infinity(), high = 0;
    const auto take = [&](double y) {
        // A logarithmic axis cannot show zero, negative or infinite values, so they do not count
        // towards the range.
        if (y > 0.0 && std::isfinite(y)) low = std::min(low, y), high = std::max(high, y);
    };
    for (const FitPlotTemperature& t : plot.temperatures) {
        for (const suite::PlotPoint& p : t.data) take(p.y), plot.xMax = std::max(plot.xMax, p.x);
        for (const auto* curves : {&t.fit, &t.confidenceLow, &t.confidenceHigh, &t.predictionLow, &t.predictionHigh})
            for (const suite::Curve& run : *curves)
                for (const suite::PlotPoint& p : run) take(p.y);
    }
    // high is still 0 when no drawable value was found; the logarithms below need positive limits.
    if (!(high > 0.0)) low = 1e-20, high = 1.0;
    // Whole decades, with room for the markers at both ends.
    plot.yMin = std::pow(10.0, std::floor(std::log10(low / 2.0)));
    // With values from 3e-9 to 4e-7, halving and doubling give 1.5e-9 and 8e-7, so the axis runs
    // from 1e-9 to 1e-6.
    plot.yMax = std::pow(10.0, std::ceil(std::log10(high * 2.0)));
    if (plot.yMax <= plot.yMin) plot.yMax = plot.yMin * 10.0;
}

}  // namespace

FitPlot MakeFitPlot(const DiffusionFit& fit, const FitData& data, bool predictionBand)
{
    FitPlot plot;
    plot.quantity = data.selfDiffusion ? "D1" : "D";
    plot.xMin = 0.0;
    // Replaces the default of 1, which SetAxes could only raise, never lower to the measured
    // range.
    plot.xMax = 0.0;
    // Groups by exactly equal T, in ascending order: 50 and 50.1 become two curves.
    std::map<double, std::vector<std::size_t>> byTemperature;
    for (std::size_t i = 0; i < data.T.size(); ++i) byTemperature[data.T[i]].push_back(i);
    for (const auto& [T, points] : byTemperature) {
        FitPlotTemperature t;
        t.T = T;
        double from = 1.0, to = 0.0, sigmaSquares = 0.0;
        for (const std::size_t i : points) {
            t.data.push_back({data.omega1[i], data.D[i]});
            from = std::min(from, data.omega1[i]);
            to = std::max(to, data.omega1[i]);
            if (!data.sigmaLnD.empty()) sigmaSquares += data.sigmaLnD[i] * data.sigmaLnD[i];
        }
        // The root mean square: σ of 0.03 and 0.04 give 0.035. Without σ it is 0. A group exists
        // only once it has a point, so the count is not 0.
        const double sigma = std::sqrt(sigmaSquares / static_cast<double>(points.size()));
        AddCurves(fit, data.selfDiffusion, predictionBand, sigma, from, to, t);
        plot.temperatures.push_back(std::move(t));
    }
    SetAxes(plot);
    // Keeps the axis end between 0.1 and 1: data up to 0.03 are drawn on an axis to 0.1.
    plot.xMax = std::min(1.0, std::max(plot.xMax, 0.1));
    for (const FittedKey& key : fit.keys)
        plot.heading += (plot.heading.empty() ? "" : ", ") + key.key + " = " + suite::FormatExponent(key.value, 4, 2);
    plot.figures = FitSummary(fit);
    // The prefix goes on last because the loop above takes an empty heading as the sign of the
    // first key.
    plot.heading = plot.quantity + " fitted: " + plot.heading + " (" + std::to_string(data.D.size()) + " points)";
    return plot;
}

}  // namespace freevol

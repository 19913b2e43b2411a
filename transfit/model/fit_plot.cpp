/*
 * Gathers what a plot of one fitted data set shows. Each row is recalculated from the coefficients
 * to give its deviations, the fit statistics are computed and put into words, and the fitted curve
 * is sampled between the extreme ω. The overload taking an EvaluationState cuts one set's rows out
 * of the state and hands them to the other. A fault in a row throws, while a CalcError at a curve
 * point only leaves a gap.
 */
#include "fit_plot.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "calc_error.h"
#include "checked_math.h"
#include "fit_statistics.h"
#include "number_text.h"

namespace transfit {

namespace {

/// The shortest text that reads back as `value` ("0.415", "7.99e-07").
std::string Shortest(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

FitPlot MakeFitPlot(const std::string& setName, std::span<const double> omega, std::span<const double> d,
                    double dConst, double omegaG, const Coefficients& f)
{
    if (d.size() != omega.size()) throw std::invalid_argument("ω and D need the same number of rows");
    FitPlot plot;
    plot.omegaG = omegaG;
    for (std::size_t r = 0; r < omega.size(); ++r) {
        const RecalculatedRow row = RecalculateRow(omega[r], d[r], dConst, omegaG, f);
        plot.measured.push_back({omega[r], d[r]});
        plot.dDeviations.push_back({omega[r], DDeviation(d[r], row.dCalc)});
        plot.lnDeviations.push_back({omega[r], row.lnDeviation});
    }
    plot.heading = setName + ": " + std::to_string(omega.size()) + " rows, Dconst = " + Shortest(dConst) +
                   " cm²/s, ωg = " + Shortest(omegaG);
    plot.figures = FiguresText(ComputeFitStatistics(omega, d, dConst, omegaG, f), f);

    // Dereferencing these iterators needs at least one row; ComputeFitStatistics above has already
    // thrown for fewer than 8, so this must stay after it.
    const auto [low, high] = std::minmax_element(omega.begin(), omega.end());
    plot.fitted = suite::SampleCurve(*low, *high, kFittedCurvePoints, [&](double w) -> std::optional<double> {
        try {
            const double dCalc = suite::CheckedExp(FittedLnD(w, dConst, omegaG, f));
            if (dCalc > 0.0) return dCalc;
        } catch (const suite::CalcError&) {
        }
        return std::nullopt;
    });
    return plot;
}

FitPlot MakeFitPlot(const EvaluationState& state, int setNumber)
{
    const std::size_t n = state.count;
    // Sets are numbered from 1 but stored from 0, so set 2 is index 1.
    const std::size_t set = static_cast<std::size_t>(setNumber - 1);
    const SetResults& block = state.results.at(set);
    return MakeFitPlot("Data set " + std::to_string(setNumber), std::span(state.omega.data(), n),
                       std::span(state.dMeasured[set].data(), n), block.dConst, block.omegaG, block.coefficients);
}

}  // namespace transfit

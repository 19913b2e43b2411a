/*
 * Chooses the times a plotted run should report, then turns its result into curves, axis limits
 * and text. MakePlotTimes comes before the run and MakeDryingPlot after it, with the same
 * parameters; the figures labelled t_end come from the last row.
 */
#include "drying_plot.h"

#include <algorithm>
#include <cmath>

#include "drying_summary.h"

namespace filmdry {

PlotTimes MakePlotTimes(double tEnd)
{
    PlotTimes times{EvenTimes(tEnd, kPlotRows), {0.0}};
    // Evenly spaced in log t from kFirstProfileShare·t_end to t_end.
    const int spread = kPlotProfiles - 1;
    for (int k = 1; k < spread; ++k) {
        // For tEnd = 600 the exponents -3, -2.25, -1.5 and -0.75 give about 0.6, 3.37, 19.0 and
        // 107 s.
        const double exponent = std::log10(kFirstProfileShare) * double(spread - k) / double(spread - 1);
        times.profiles.push_back(tEnd * std::pow(10.0, exponent));
    }
    // Added as tEnd itself, since a power rounded upwards would lie past t_end and RunDrying would
    // refuse it.
    times.profiles.push_back(tEnd);
    return times;
}

DryingPlot MakeDryingPlot(const DryingParams& params, const DryingResult& result)
{
    DryingPlot plot;
    plot.dryTime = result.dryTime;
    plot.target = params.target_omega1;
    plot.tEnd = params.t_end;
    // Starting from t_film keeps the limits defined without rows. An isothermal run's axis
    // therefore spans t_film as well as t_air.
    plot.TMin = plot.TMax = params.t_film;
    for (const DryingRow& row : result.rows) {
        plot.omega1Mean.push_back({row.t, row.omega1Mean});
        plot.T.push_back({row.t, row.T});
        plot.thickness.push_back({row.t, row.thickness});
        plot.TMin = std::min(plot.TMin, row.T);
        plot.TMax = std::max(plot.TMax, row.T);
    }
    plot.omega1Max = params.omega1;
    for (const DryingProfile& profile : result.profiles) {
        ProfileCurve curve{profile.t, {}};
        for (std::size_t i = 0; i < profile.z.size(); ++i) {
            curve.omega1.push_back({profile.z[i], profile.omega1[i]});
            plot.omega1Max = std::max(plot.omega1Max, profile.omega1[i]);
        }
        plot.profiles.push_back(std::move(curve));
    }
    // Widens a nearly flat range about its middle: 25.0 to 25.4 becomes 24.7 to 25.7.
    if (plot.TMax - plot.TMin < 1.0) {
        const double middle = (plot.TMax + plot.TMin) / 2;
        plot.TMin = middle - 0.5;
        plot.TMax = middle + 0.5;
    }

    const DryingSummary summary = Summarize(result);
    plot.heading = "Drying at " + FigureText(params.t_air) + " °C" + (params.isothermal ? " (isothermal)" : "") +
                   ": dry" + (result.dryTime ? " after " + summary.dryTime + " s" : " not within t_end");
    plot.figures = "Dry time [s]: " + summary.dryTime + "\nTarget mean ω1 [-]: " + FigureText(params.target_omega1) +
                   "\nAt t_end = " + FigureText(params.t_end) + " s:\nmean ω1 [-]: " + summary.omega1Mean +
                   "\nresidual [g/g]: " + summary.residual + "\nthickness [µm]: " + summary.thickness +
                   "\nfilm temperature [°C]: " + summary.T;
    return plot;
}

}  // namespace filmdry

/*
 * Turns a finished drying run into what gets drawn and printed: curves, axis ranges, a heading and
 * lines of figures. MakePlotTimes comes first and yields the times to hand to the run; the result
 * of that run then goes to MakeDryingPlot with the same parameters. CheckSentences words the
 * verdicts on blisters and specifications, and MakeDryingPlot appends them to its figures. No
 * state is kept between calls.
 */
#include "drying_plot.h"

#include <algorithm>
#include <cmath>

#include "drying_summary.h"
#include "line_specs.h"

namespace filmdry {

namespace {

/// The web's distance into the oven at time t [m].
double Distance(const DryingParams& params, double t) { return params.line_speed * t / 60.0; }

/// "at 2.2 s in zone 1", the zone only for a run with zones.
std::string When(const DryingParams& params, const RunEvent& event)
{
    return "at " + FigureText(event.t, 3) + " s" + (params.zones.empty() ? "" : " in zone " + std::to_string(event.zone));
}

}  // namespace

PlotTimes MakePlotTimes(double tEnd)
{
    PlotTimes times{EvenTimes(tEnd, kPlotRows), {0.0}};
    // Evenly spaced in log t from kFirstProfileShare·t_end to t_end.
    const int spread = kPlotProfiles - 1;
    for (int k = 1; k < spread; ++k) {
        // The exponent rises from -3 at k = 1 in steps of 0.75, so t_end = 100 s gives about 0.1,
        // 0.56, 3.2 and 18 s. Zero has no logarithm, which is why it is put in the list
        // beforehand; t_end itself follows after the loop.
        const double exponent = std::log10(kFirstProfileShare) * double(spread - k) / double(spread - 1);
        times.profiles.push_back(tEnd * std::pow(10.0, exponent));
    }
    times.profiles.push_back(tEnd);
    return times;
}

PlotTimes MakePlotTimes(const DryingParams& params)
{
    PlotTimes times = MakePlotTimes(EndTime(params));
    if (params.zones.empty()) return times;
    for (const Stage& stage : Stages(params)) times.rows.push_back(stage.end);
    // The stage ends were appended out of order, and RunDrying throws on times that descend. An
    // end that exactly equals an even row is then dropped as a duplicate; the others make the list
    // longer than kPlotRows.
    std::sort(times.rows.begin(), times.rows.end());
    times.rows.erase(std::unique(times.rows.begin(), times.rows.end()), times.rows.end());
    return times;
}

DryingPlot MakeDryingPlot(const DryingParams& params, const DryingResult& result, PlotAxis axis)
{
    DryingPlot plot;
    plot.axis = params.zones.empty() ? PlotAxis::Time : axis;
    const bool distance = plot.axis == PlotAxis::Distance;
    // At 6 m/min a time of 30 s becomes 3 m. Curves, dry time, blister mark and zone boundaries go
    // through this one function, so they stay aligned on either axis.
    const auto x = [&](double t) { return distance ? Distance(params, t) : t; };
    plot.xTitle = distance ? "x [m]" : "t [s]";
    plot.tEnd = EndTime(params);
    plot.xEnd = x(plot.tEnd);
    plot.dryTime = result.dryTime;
    if (result.dryTime) plot.dryX = x(*result.dryTime);
    if (result.blister) plot.blisterX = x(result.blister->t);
    plot.target = params.target_omega1;
    plot.blend = HasSecondSolvent(params);
    // Starting from the film's initial temperature, and below from 1 for the margin, gives both
    // ranges a value even without rows and keeps the line at 1 on the chart.
    plot.TMin = plot.TMax = params.t_film;
    plot.blisterMax = 1.0;
    suite::Curve skin;
    for (const DryingRow& row : result.rows) {
        const double at = x(row.t);
        plot.omega1Mean.push_back({at, row.omega1Mean});
        if (plot.blend) {
            plot.omega1Surface.push_back({at, row.omega1Surface});
            plot.omega2Mean.push_back({at, row.omega2Mean});
            plot.omega2Surface.push_back({at, row.omega2Surface});
        }
        plot.T.push_back({at, row.T});
        plot.thickness.push_back({at, row.thickness});
        plot.blisterMargin.push_back({at, row.blisterMargin});
        plot.TMin = std::min(plot.TMin, row.T);
        plot.TMax = std::max(plot.TMax, row.T);
        plot.blisterMax = std::max(plot.blisterMax, row.blisterMargin);
        // NaN means that the skin index has no value here, so the open curve is closed. Values
        // 0.2, 0.3, NaN, 0.4 give two curves, of two points and one, rather than a line drawn
        // across the gap.
        if (std::isnan(row.skinIndex)) {
            if (!skin.empty()) plot.skinIndex.push_back(std::move(skin));
            // A moved-from vector has no guaranteed content, so it is emptied before the next
            // points go in.
            skin.clear();
        } else {
            skin.push_back({at, row.skinIndex});
        }
    }
    if (!skin.empty()) plot.skinIndex.push_back(std::move(skin));
    // Room above the line at 1, so that a margin just under it shows as such.
    plot.blisterMax *= 1.1;
    const std::vector<Stage> stages = Stages(params);
    // The last stage's end is the oven's exit, not a boundary: three stages give two entries.
    // Adding 1 on the left avoids the wrap-around of size() - 1 for an empty list.
    for (std::size_t k = 0; k + 1 < stages.size(); ++k) plot.zoneBoundaries.push_back(x(stages[k].end));
    // The starting fractions are only a floor; the profiles, and for a blend the curves, raise it
    // further down.
    plot.omega1Max = plot.blend ? std::max(params.omega1, params.solvent2_omega) : params.omega1;
    for (const DryingProfile& profile : result.profiles) {
        ProfileCurve curve{profile.t, {}, {}};
        for (std::size_t i = 0; i < profile.z.size(); ++i) {
            curve.omega1.push_back({profile.z[i], profile.omega1[i]});
            plot.omega1Max = std::max(plot.omega1Max, profile.omega1[i]);
        }
        for (std::size_t i = 0; i < profile.omega2.size() && i < profile.z.size(); ++i) {
            curve.omega2.push_back({profile.z[i], profile.omega2[i]});
            plot.omega1Max = std::max(plot.omega1Max, profile.omega2[i]);
        }
        plot.profiles.push_back(std::move(curve));
    }
    // In a blend the mean ω1 may rise above its start while the fast
    // solvent leaves around it.
    if (plot.blend)
        for (const suite::Curve* curve : {&plot.omega1Mean, &plot.omega1Surface, &plot.omega2Mean, &plot.omega2Surface})
            for (const suite::PlotPoint& point : *curve) plot.omega1Max = std::max(plot.omega1Max, point.y);
    // A nearly constant temperature would leave an axis of almost no width. A range of 25.0 to
    // 25.4 °C becomes 24.7 to 25.7 °C, around the middle at 25.2 °C.
    if (plot.TMax - plot.TMin < 1.0) {
        const double middle = (plot.TMax + plot.TMin) / 2;
        plot.TMin = middle - 0.5;
        plot.TMax = middle + 0.5;
    }

    const DryingSummary summary = Summarize(result);
    const std::string oven =
        params.zones.empty()
            ? "at " + FigureText(params.t_air) + " °C" + (params.isothermal ? " (isothermal)" : "")
            : "in " + std::to_string(params.zones.size()) + (params.zones.size() == 1 ? " zone" : " zones") + " at " +
                  FigureText(params.line_speed) + " m/min";
    plot.heading = "Drying " + oven + ": dry" + (result.dryTime ? " after " + summary.dryTime + " s" : " not within t_end") +
                   (result.blister ? "; blisters " + When(params, *result.blister) : "");
    const std::string end = params.zones.empty() ? "At t_end = " : "At the oven's exit, t = ";
    plot.figures = "Dry time [s]: " + summary.dryTime + (plot.blend ? "\nTarget mean ω1 + ω2 [-]: " : "\nTarget mean ω1 [-]: ") +
                   FigureText(params.target_omega1) +
                   "\n" + end + FigureText(plot.tEnd) + " s:\nmean ω1 [-]: " + summary.omega1Mean +
                   "\nresidual [g/g]: " + summary.residual + "\nthickness [µm]: " + summary.thickness +
                   "\nfilm temperature [°C]: " + summary.T;
    if (!result.rows.empty()) {
        const DryingRow& last = result.rows.back();
        plot.figures += "\nresidual [ppm]: " + FigureText(last.residualPpm) +
                        "\nresidual [mg/m²]: " + FigureText(last.residualMgM2) + "\nskin index [-]: " +
                        (std::isnan(last.skinIndex) ? std::string("none") : FigureText(last.skinIndex));
        if (plot.blend)
            plot.figures += "\nmean ω2 [-]: " + FigureText(last.omega2Mean) + "\nsolvent 2 [ppm]: " +
                            FigureText(last.residual2Ppm) + "\nsolvent 2 [mg/m²]: " + FigureText(last.residual2MgM2);
    }
    plot.figures += "\nPeak blister margin [-]: " + FigureText(result.peakBlisterMargin);
    for (const std::string& sentence : CheckSentences(params, result)) plot.figures += "\n" + sentence;
    return plot;
}

// The blister sentence is present in every case and comes first; one sentence per check follows,
// in the order CheckSpecs returns them.
std::vector<std::string> CheckSentences(const DryingParams& params, const DryingResult& result)
{
    std::vector<std::string> sentences;
    sentences.push_back(result.blister ? "Blisters " + When(params, *result.blister) + "."
                                       : "No blisters: the blister margin peaks at " +
                                             FigureText(result.peakBlisterMargin, 3) + ".");
    const std::string exit = params.zones.empty() ? "at t_end" : "at the exit";
    for (const SpecCheck& check : CheckSpecs(params, result)) {
        const std::string within = check.met ? ", within the " : ", above the ";
        if (check.key == "spec_ppm") {
            sentences.push_back("Residual " + exit + ": " + FigureText(check.value) + " ppm" + within +
                                FigureText(check.limit) + " ppm allowed.");
        } else if (check.key == "solvent2_spec_ppm") {
            sentences.push_back("Solvent 2 " + exit + ": " + FigureText(check.value) + " ppm" + within +
                                FigureText(check.limit) + " ppm allowed.");
        } else if (check.key == "spec_mg_m2") {
            sentences.push_back("Residual " + exit + ": " + FigureText(check.value) + " mg/m²" + within +
                                FigureText(check.limit) + " mg/m² allowed.");
        } else if (result.overheated) {
            // A key not named above lands in these last two branches and is worded as a substrate
            // temperature, so a new specification needs its own branch ahead of them. The event
            // decides between the two, because its time and zone are quoted.
            sentences.push_back("The substrate passes " + FigureText(check.limit) + " °C " +
                                When(params, *result.overheated) + " (up to " + FigureText(check.value, 4) + " °C).");
        } else {
            sentences.push_back("The substrate stays at or below " + FigureText(check.limit) + " °C (up to " +
                                FigureText(check.value, 4) + " °C).");
        }
    }
    return sentences;
}

}  // namespace filmdry

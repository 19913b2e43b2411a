// solventsuite filmdry's run over time: its table, its profiles, its plot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "calc_error.h"
#include "exit_codes.h"
#include "filmdry/model/drying_plot.h"
#include "filmdry_case.h"
#include "filmdry_command.h"
#include "filmdry/plot/drying_plot_view.h"
#include "number_text.h"

namespace cli {

namespace {

// Runs the drying model over time and reports it, as a table with optional profiles in RunOneCase
// and as a plot in WriteRunPlot. RunOneCase settles all its times first: it expands the ranges,
// refuses times past the end and merges in the zone exits. One model run then serves the table,
// the profiles and the summary on standard error. WriteRunPlot makes a run of its own, at times
// chosen for the plot. Both turn a cancelled run into an exception before they write anything.
constexpr int kDefaultRows = 61;
constexpr int kRowsPerZone = 20;

/// Refuses times that go past the run's end, saying how to reach them:
/// "--times goes to 3600 s, past t_end = 1800 s: raise t_end (--set
/// t_end=3600)"; with zones the end is the oven's exit.
void RefuseTimesPastEnd(const std::string& option, const std::vector<double>& times,
                        const filmdry::DryingParams& params)
{
    // max_element on an empty list returns the end iterator, which must not be dereferenced; the
    // list is empty when --profiles is not given.
    if (times.empty()) return;
    const double tEnd = filmdry::EndTime(params);
    // The largest time is searched for, not taken from the back, because the list may still be out
    // of order here.
    const double last = *std::max_element(times.begin(), times.end());
    // A time equal to the end passes: 1800 s is accepted with t_end = 1800.
    if (!(last > tEnd)) return;
    const std::string lastText = suite::ShortestText(last);
    // With zones the end is the oven's exit, so the advice to raise t_end is left out.
    if (!params.zones.empty())
        throw application::InputError(option + " goes to " + lastText + " s, past the oven's exit at " +
                                      suite::ShortestText(tEnd) + " s");
    throw application::InputError(option + " goes to " + lastText + " s, past t_end = " + suite::ShortestText(tEnd) +
                     " s: raise t_end (--set t_end=" + lastText + ")");
}

std::vector<double> Values(const NumberRange& range)
{
    // Element k is the range's value k. TimesOfRows relies on this when it keeps k to find the
    // text of that value again.
    std::vector<double> values;
    for (std::uint64_t k = 0; k < range.Count(); ++k) values.push_back(range.Value(k));
    return values;
}

/// The dry time as standard error shows it, to 0.1 s.
std::string DryTimeLine(const filmdry::DryingResult& r, const filmdry::DryingParams& params)
{
    // A dry time already found is given even if the run stopped later. Rounding goes by tenths:
    // 123.46 becomes 1234.6, then 1235, and is shown as 123.5.
    if (r.dryTime) return "dry time: " + suite::ShortestText(std::round(*r.dryTime * 10.0) / 10.0) + " s";
    if (r.status != filmdry::RunStatus::Completed) return "dry time: not reached before the run stopped";
    const std::string end = suite::ShortestText(filmdry::EndTime(params));
    if (!params.zones.empty()) return "dry time: not within the oven (" + end + " s)";
    return "dry time: not within t_end (" + end + " s)";
}

/// The times of the rows: --times (or 61 rows to the end; with zones 20 a
/// zone), and with zones each zone's exit besides, a time given and an exit
/// at once being one row. `given[k]` is the place in --times of row k's time.
struct RowTimes {
    // Both vectors grow together and have the same length; an empty `given` marks a time that was
    // not typed, such as a zone's exit or a default row.
    std::vector<double> times;
    std::vector<std::optional<std::uint64_t>> given;
};

// Merges two ascending lists. Asked times 0, 50, 100 with exits at 40 and 100 give rows at 0, 40,
// 50, 100, whose `given` is 0, empty, 1, 2. Without exits the asked times are copied as they are.
RowTimes TimesOfRows(const std::vector<double>& asked, bool fromRange, const filmdry::DryingParams& params)
{
    RowTimes rows;
    std::vector<double> exits;
    // Times out of order are the run's to refuse, as they are given.
    if (!params.zones.empty() && std::is_sorted(asked.begin(), asked.end()))
        for (const filmdry::Stage& stage : filmdry::Stages(params)) exits.push_back(stage.end);
    std::size_t e = 0;
    for (std::uint64_t k = 0; k < asked.size(); ++k) {
        for (; e < exits.size() && exits[e] < asked[k]; ++e) {
            rows.times.push_back(exits[e]);
            rows.given.emplace_back();
        }
        // The exit is skipped and the asked time kept, so the row can still show the time as it
        // was typed. Only exactly equal values merge.
        if (e < exits.size() && exits[e] == asked[k]) ++e;
        rows.times.push_back(asked[k]);
        rows.given.push_back(fromRange ? std::optional(k) : std::nullopt);
    }
    // Exits after the last asked time still get their rows.
    for (; e < exits.size(); ++e) {
        rows.times.push_back(exits[e]);
        rows.given.emplace_back();
    }
    return rows;
}

/// The columns of a run's rows: today's figures, the coating line's, with
/// zones where the web is, with two solvents solvent 2's, then the status.
std::vector<std::string> RowColumns(bool zones, bool solvent2)
{
    // RunOneCase writes its cells in this order and under the same two conditions, so a change
    // here needs the same change there.
    std::vector<std::string> columns{"t_s",         "omega1_mean", "residual_g_per_g", "thickness_um",
                                     "T_C",         "omega1_surface", "flux_g_cm2_s",  "blister_margin",
                                     "skin_index",  "residual_ppm",   "residual_mg_m2"};
    if (zones) columns.insert(columns.end(), {"x_m", "zone"});
    if (solvent2)
        columns.insert(columns.end(),
                       {"omega2_mean", "omega2_surface", "flux2_g_cm2_s", "residual2_ppm", "residual2_mg_m2"});
    columns.emplace_back("status");
    return columns;
}

}  // namespace

int RunOneCase(const FilmdryOptions& options, const filmdry::DryingParams& params)
{
    const double tEnd = filmdry::EndTime(params);
    const bool zones = !params.zones.empty();
    const bool solvent2 = filmdry::HasSecondSolvent(params);
    std::vector<double> asked;
    // Kept beyond the expansion because the rows later ask it for the text of each time. Null
    // means default times, which also tells TimesOfRows that there is no text to refer to.
    std::unique_ptr<NumberRange> range;
    if (!options.times.empty()) {
        range = std::make_unique<NumberRange>(ParseRangeOption("--times", options.times));
        asked = Values(*range);
    } else {
        asked = zones ? filmdry::ZoneTimes(params, kRowsPerZone) : filmdry::EvenTimes(tEnd, kDefaultRows);
    }
    const std::vector<double> profileTimes =
        options.profiles.empty() ? std::vector<double>{} : Values(ParseRangeOption("--profiles", options.profiles));
    // Both lists are checked before the model runs, so a time out of reach is refused at once.
    RefuseTimesPastEnd("--times", asked, params);
    RefuseTimesPastEnd("--profiles", profileTimes, params);
    const RowTimes rowTimes = TimesOfRows(asked, range != nullptr, params);
    const std::vector<double>& times = rowTimes.times;

    filmdry::DryingResult result;
    try {
        result = filmdry::RunDrying(params, times, profileTimes, {}, KeepGoing);
    } catch (const suite::CalcError& e) {
        throw application::InputError(suite::EnglishMessage(e));
    }
    // Thrown before a sink is made, so a cancelled run writes neither profiles nor table.
    RefuseCancelled(result, tEnd);

    const TableFormat format = FormatOf(options.common);
    const NumberStyle style = StyleOf(options.common);
    // The profiles are written and finished within this block, before the main output's sink is
    // made.
    if (!options.profilesOutput.empty()) {
        OutputSink profiles(options.profilesOutput);
        const Table table(format, solvent2 ? std::vector<std::string>{"t_s", "z_um", "omega1", "omega2", "status"}
                                           : std::vector<std::string>{"t_s", "z_um", "omega1", "status"});
        std::string out = table.Begin();
        // Counts rows across all profiles: two profiles of 50 points give rows 0 to 99 of one
        // table, closed with 100.
        std::uint64_t index = 0;
        for (const auto& profile : result.profiles) {
            for (std::size_t i = 0; i < profile.z.size(); ++i) {
                RowWriter row(table, style, out, index++);
                row.Number(profile.t, kFilmdryTime);
                row.Number(profile.z[i], kFilmdryMicrometres);
                row.Number(profile.omega1[i], kFilmdryFraction);
                if (solvent2) row.Number(profile.omega2[i], kFilmdryFraction);
                row.Status("");
            }
        }
        out += table.End(index);
        profiles.Write(out);
        profiles.Finish();
    }

    OutputSink sink(options.common.output);
    const Table table(format, RowColumns(zones, solvent2));
    std::string out;
    // In JSON the table becomes the "rows" member of an object opened here by hand.
    // AppendSummaryJson ends what it writes with a comma, so "rows" can follow directly.
    if (format == TableFormat::Json) {
        out += "{\"dry_time_s\":";
        if (result.dryTime) {
            AppendNumber(out, *result.dryTime, style.kind == NumberStyle::Kind::Digits ? style : NumberStyle{});
        } else {
            out += "null";
        }
        out += ",";
        AppendSummaryJson(out, params, result, style);
        out += "\"rows\":";
    }
    out += table.Begin();
    // The columns between the time and the status: 12 columns without zones or a second solvent
    // leave 10. Rows the run did not reach are filled with that many empty cells.
    const std::size_t figures = table.Columns().size() - 2;
    for (std::size_t k = 0; k < times.size(); ++k) {
        RowWriter row(table, style, out, k);
        // `given` has a value only when the times came from --times, so `range` is not null here.
        if (rowTimes.given[k]) {
            row.Input(times[k], range->Text(*rowTimes.given[k]));
        } else {
            row.Number(times[k], kFilmdryTime);
        }
        // Rows are matched to times by position. A run that stopped early returns fewer rows than
        // times; the times left over keep their row, with empty figures and the reason in the
        // status.
        if (k < result.rows.size()) {
            const filmdry::DryingRow& r = result.rows[k];
            row.Number(r.omega1Mean, kFilmdryFraction);
            row.Number(r.residual, kFilmdryFraction);
            row.Number(r.thickness, kFilmdryMicrometres);
            row.Number(r.T, kFilmdryCelsius);
            row.Number(r.omega1Surface, kFilmdryFraction);
            row.Number(r.flux, kFilmdryFlux);
            row.Number(r.blisterMargin, kFilmdryFraction);
            if (std::isnan(r.skinIndex)) {
                row.Empty();  // no gas-side flux to compare with
            } else {
                row.Number(r.skinIndex, kFilmdryFraction);
            }
            row.Number(r.residualPpm, kFilmdryPpm);
            row.Number(r.residualMgM2, kFilmdryMgPerM2);
            if (zones) {
                row.Number(r.x, kFilmdryMetres);
                row.Number(r.zone, kFilmdryZone);
            }
            if (solvent2) {
                row.Number(r.omega2Mean, kFilmdryFraction);
                row.Number(r.omega2Surface, kFilmdryFraction);
                row.Number(r.flux2, kFilmdryFlux);
                row.Number(r.residual2Ppm, kFilmdryPpm);
                row.Number(r.residual2MgM2, kFilmdryMgPerM2);
            }
            row.Status(application::RowStatus(result, r));
        } else {
            for (std::size_t i = 0; i < figures; ++i) row.Empty();
            row.Status(application::StoppedStatus(result));
        }
    }
    out += table.End(times.size());
    if (format == TableFormat::Json) {
        out.pop_back();  // the table's last line end
        out += "}\n";
    }
    sink.Write(out);
    sink.Finish();
    // Printed after the output is finished, so an output that throws leaves no summary. The second
    // %s has no line end after it because SummaryLines ends its own lines and may be empty.
    std::fprintf(stderr, "%s\n%s", DryTimeLine(result, params).c_str(), SummaryLines(params, result).c_str());
    // A run that stopped early still writes its table, and only the exit code and the statuses
    // show it.
    return result.status == filmdry::RunStatus::Completed ? kExitComputed : kExitRowFaults;
}

void WriteRunPlot(const PlotOptions& options, const filmdry::DryingParams& params)
{
    const filmdry::PlotTimes times = filmdry::MakePlotTimes(filmdry::EndTime(params));
    filmdry::DryingResult result;
    try {
        result = filmdry::RunDrying(params, times.rows, times.profiles, {}, KeepGoing);
    } catch (const suite::CalcError& e) {
        throw application::InputError(suite::EnglishMessage(e));
    }
    // Must precede the status check below, which would otherwise report a signal as a fault of the
    // input.
    RefuseCancelled(result, filmdry::EndTime(params));
    // Stricter than RunOneCase, which writes the rows it has: here a run that stopped early gives
    // no plot at all.
    if (result.status != filmdry::RunStatus::Completed)
        throw application::InputError("--plot: the run did not reach t_end: " + application::StoppedStatus(result));
    WritePlot<filmdry::DryingPlotTraits>(options, filmdry::MakeDryingPlot(params, result));
}

}  // namespace cli

// solventsuite filmdry's run over time: its table, its profiles, its plot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "calc_error.h"
#include "exit_codes.h"
#include "filmdry/model/drying_plot.h"
#include "filmdry_case.h"
#include "filmdry_command.h"
#include "filmdry/plot/drying_plot_view.h"
#include "number_text.h"

namespace cli {

namespace {

constexpr int kDefaultRows = 61;

/// Refuses times that go past t_end, saying how to reach them: "--times
/// goes to 3600 s, past t_end = 1800 s: raise t_end (--set t_end=3600)".
void RefuseTimesPastEnd(const std::string& option, const std::vector<double>& times, double tEnd)
{
    if (times.empty()) return;
    const double last = *std::max_element(times.begin(), times.end());
    if (!(last > tEnd)) return;
    const std::string lastText = suite::ShortestText(last);
    throw application::InputError(option + " goes to " + lastText + " s, past t_end = " + suite::ShortestText(tEnd) +
                     " s: raise t_end (--set t_end=" + lastText + ")");
}

std::vector<double> Values(const NumberRange& range)
{
    std::vector<double> values;
    for (std::uint64_t k = 0; k < range.Count(); ++k) values.push_back(range.Value(k));
    return values;
}

/// The dry time as standard error shows it, to 0.1 s.
std::string DryTimeLine(const filmdry::DryingResult& r, double tEnd)
{
    if (r.dryTime) return "dry time: " + suite::ShortestText(std::round(*r.dryTime * 10.0) / 10.0) + " s";
    if (r.status != filmdry::RunStatus::Completed) return "dry time: not reached before the run stopped";
    return "dry time: not within t_end (" + suite::ShortestText(tEnd) + " s)";
}

}  // namespace

int RunOneCase(const FilmdryOptions& options, const filmdry::DryingParams& params)
{
    std::vector<double> times;
    std::unique_ptr<NumberRange> range;
    if (!options.times.empty()) {
        range = std::make_unique<NumberRange>(ParseRangeOption("--times", options.times));
        times = Values(*range);
    } else {
        times = filmdry::EvenTimes(params.t_end, kDefaultRows);
    }
    const std::vector<double> profileTimes =
        options.profiles.empty() ? std::vector<double>{} : Values(ParseRangeOption("--profiles", options.profiles));
    RefuseTimesPastEnd("--times", times, params.t_end);
    RefuseTimesPastEnd("--profiles", profileTimes, params.t_end);

    filmdry::DryingResult result;
    try {
        result = filmdry::RunDrying(params, times, profileTimes, {}, KeepGoing);
    } catch (const suite::CalcError& e) {
        throw application::InputError(suite::EnglishMessage(e));
    }
    RefuseCancelled(result, params.t_end);

    const TableFormat format = FormatOf(options.common);
    const NumberStyle style = StyleOf(options.common);
    if (!options.profilesOutput.empty()) {
        OutputSink profiles(options.profilesOutput);
        const Table table(format, {"t_s", "z_um", "omega1", "status"});
        std::string out = table.Begin();
        std::uint64_t index = 0;
        for (const auto& profile : result.profiles) {
            for (std::size_t i = 0; i < profile.z.size(); ++i) {
                RowWriter row(table, style, out, index++);
                row.Number(profile.t, kFilmdryTime);
                row.Number(profile.z[i], kFilmdryMicrometres);
                row.Number(profile.omega1[i], kFilmdryFraction);
                row.Status("");
            }
        }
        out += table.End(index);
        profiles.Write(out);
        profiles.Finish();
    }

    OutputSink sink(options.common.output);
    const Table table(format, {"t_s", "omega1_mean", "residual_g_per_g", "thickness_um", "T_C", "omega1_surface",
                               "flux_g_cm2_s", "status"});
    std::string out;
    if (format == TableFormat::Json) {
        out += "{\"dry_time_s\":";
        if (result.dryTime) {
            AppendNumber(out, *result.dryTime, style.kind == NumberStyle::Kind::Digits ? style : NumberStyle{});
        } else {
            out += "null";
        }
        out += ",\"rows\":";
    }
    out += table.Begin();
    for (std::size_t k = 0; k < times.size(); ++k) {
        RowWriter row(table, style, out, k);
        if (range) {
            row.Input(times[k], range->Text(k));
        } else {
            row.Number(times[k], kFilmdryTime);
        }
        if (k < result.rows.size()) {
            const filmdry::DryingRow& r = result.rows[k];
            row.Number(r.omega1Mean, kFilmdryFraction);
            row.Number(r.residual, kFilmdryFraction);
            row.Number(r.thickness, kFilmdryMicrometres);
            row.Number(r.T, kFilmdryCelsius);
            row.Number(r.omega1Surface, kFilmdryFraction);
            row.Number(r.flux, kFilmdryFlux);
            row.Status(application::CompletedStatus(result, r.t));
        } else {
            for (int i = 0; i < 6; ++i) row.Empty();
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
    std::fprintf(stderr, "%s\n", DryTimeLine(result, params.t_end).c_str());
    return result.status == filmdry::RunStatus::Completed ? kExitComputed : kExitRowFaults;
}

void WriteRunPlot(const PlotOptions& options, const filmdry::DryingParams& params)
{
    const filmdry::PlotTimes times = filmdry::MakePlotTimes(params.t_end);
    filmdry::DryingResult result;
    try {
        result = filmdry::RunDrying(params, times.rows, times.profiles, {}, KeepGoing);
    } catch (const suite::CalcError& e) {
        throw application::InputError(suite::EnglishMessage(e));
    }
    RefuseCancelled(result, params.t_end);
    if (result.status != filmdry::RunStatus::Completed)
        throw application::InputError("--plot: the run did not reach t_end: " + application::StoppedStatus(result));
    WritePlot(options, filmdry::kPlotLibrary, filmdry::kPlotPlugin, filmdry::MakeDryingPlot(params, result));
}

}  // namespace cli

// solventsuite filmdry: a film drying in an oven, over time or over a grid
// of cases (--sweep) run on every core.
#include <atomic>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "calc_error.h"
#include "command_options.h"
#include "exit_codes.h"
#include "filmdry/model/drying_plot.h"
#include "filmdry/model/drying_run.h"
#include "filmdry_case.h"
#include "filmdry/model/filmdry_document.h"
#include "filmdry/plot/drying_plot_view.h"
#include "named_rows.h"
#include "number_text.h"
#include "plot_option.h"
#include "subcommand.h"

namespace cli {

namespace {

constexpr int kDefaultRows = 61;
constexpr std::uint64_t kMaxCases = 100'000;

constexpr WindowText kTime{WindowText::Kind::Fixed, 8, 1};
constexpr WindowText kFraction{WindowText::Kind::Fixed, 8, 4};
constexpr WindowText kMicrometres{WindowText::Kind::Fixed, 8, 2};
constexpr WindowText kCelsius{WindowText::Kind::Fixed, 8, 2};
constexpr WindowText kFlux{WindowText::Kind::Exponent, 4, 2};

struct FilmdryOptions {
    CommonOptions common;
    PlotOptions plot;
    std::string solvent;
    std::string polymer;
    std::string times;
    std::string profiles;
    std::string profilesOutput;
    std::vector<std::string> sweeps;
};

/// The signal that stops the runs, SIGINT (Ctrl+C) or SIGTERM; 0 until one
/// comes. The runs stop at their next step; their output is not made whole.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler stores into a lock-free atomic only");

extern "C" void Stop(int signal) { stopSignal.store(signal, std::memory_order_relaxed); }

bool KeepGoing(double) { return stopSignal.load(std::memory_order_relaxed) == 0; }

void StopAtSignals()
{
    struct sigaction action {};
    action.sa_handler = Stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

/// "interrupted by SIGINT": the start of the line that says how far a
/// stopped run got.
std::string Interrupted()
{
    return std::string("interrupted by ") + (stopSignal.load() == SIGTERM ? "SIGTERM" : "SIGINT");
}

/// A run that a signal cancelled has no output: InterruptedError, with the
/// time it reached, to 0.1 s as the dry time.
void RefuseCancelled(const filmdry::DryingResult& result, double tEnd)
{
    if (result.status != filmdry::RunStatus::Cancelled) return;
    const std::string reached = suite::ShortestText(std::round(result.reached * 10.0) / 10.0);
    throw InterruptedError(stopSignal.load(),
                           Interrupted() + " at t = " + reached + " s of " + suite::ShortestText(tEnd) + " s");
}

filmdry::DryingParams ReadSet(const Parameters& p)
{
    try {
        return filmdry::ReadParams([&p](std::string_view key) { return p.Number(key); },
                                   [&p](std::string_view key) { return p.Text(key); });
    } catch (const suite::CalcError& e) {
        throw InputError(suite::EnglishMessage(e));  // names its key
    }
}

/// "T1,T2,..." as ascending times.
std::vector<double> ParseTimeList(const std::string& option, const std::string& text)
{
    std::vector<double> times;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        try {
            times.push_back(suite::TextToFloat(text.substr(start, comma - start)));
        } catch (const suite::CalcError& e) {
            throw UsageError(option + ": " + suite::EnglishMessage(e));
        }
        start = comma + 1;
    }
    return times;
}

/// The dry time as standard error shows it, to 0.1 s.
std::string DryTimeLine(const filmdry::DryingResult& r, double tEnd)
{
    if (r.dryTime) return "dry time: " + suite::ShortestText(std::round(*r.dryTime * 10.0) / 10.0) + " s";
    if (r.status != filmdry::RunStatus::Completed) return "dry time: not reached before the run stopped";
    return "dry time: not within t_end (" + suite::ShortestText(tEnd) + " s)";
}

int RunOneCase(const FilmdryOptions& options, const filmdry::DryingParams& params)
{
    std::vector<double> times;
    std::unique_ptr<NumberRange> range;
    if (!options.times.empty()) {
        range = std::make_unique<NumberRange>(ParseRangeOption("--times", options.times));
        for (std::uint64_t k = 0; k < range->Count(); ++k) times.push_back(range->Value(k));
    } else {
        times = filmdry::EvenTimes(params.t_end, kDefaultRows);
    }
    const std::vector<double> profileTimes =
        options.profiles.empty() ? std::vector<double>{} : ParseTimeList("--profiles", options.profiles);

    filmdry::DryingResult result;
    try {
        result = filmdry::RunDrying(params, times, profileTimes, {}, KeepGoing);
    } catch (const suite::CalcError& e) {
        throw InputError(suite::EnglishMessage(e));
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
                row.Number(profile.t, kTime);
                row.Number(profile.z[i], kMicrometres);
                row.Number(profile.omega1[i], kFraction);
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
            row.Number(times[k], kTime);
        }
        if (k < result.rows.size()) {
            const filmdry::DryingRow& r = result.rows[k];
            row.Number(r.omega1Mean, kFraction);
            row.Number(r.residual, kFraction);
            row.Number(r.thickness, kMicrometres);
            row.Number(r.T, kCelsius);
            row.Number(r.omega1Surface, kFraction);
            row.Number(r.flux, kFlux);
            row.Status(CompletedStatus(result, r.t));
        } else {
            for (int i = 0; i < 6; ++i) row.Empty();
            row.Status(StoppedStatus(result));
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

/// --plot: the window's charts of the run, from a run at the plot's own times.
void WriteRunPlot(const PlotOptions& options, const filmdry::DryingParams& params)
{
    const filmdry::PlotTimes times = filmdry::MakePlotTimes(params.t_end);
    filmdry::DryingResult result;
    try {
        result = filmdry::RunDrying(params, times.rows, times.profiles, {}, KeepGoing);
    } catch (const suite::CalcError& e) {
        throw InputError(suite::EnglishMessage(e));
    }
    RefuseCancelled(result, params.t_end);
    if (result.status != filmdry::RunStatus::Completed)
        throw InputError("--plot: the run did not reach t_end: " + StoppedStatus(result));
    WritePlot(options, filmdry::kPlotLibrary, filmdry::kPlotPlugin, filmdry::MakeDryingPlot(params, result));
}

/// One swept key: its member and its values.
struct SweepAxis {
    std::string key;
    double filmdry::DryingParams::*member;
    NumberRange range;
};

std::vector<SweepAxis> ParseSweeps(const std::vector<std::string>& texts)
{
    std::vector<SweepAxis> axes;
    std::uint64_t cases = 1;
    for (const std::string& text : texts) {
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) throw UsageError("--sweep: '" + text + "' is not KEY=START:STOP:STEP");
        const std::string key = text.substr(0, equals);
        const auto member = filmdry::FindNumberKey(key);
        if (member == nullptr) throw UsageError("--sweep: '" + key + "' is not a numeric key of a filmdry document");
        // Each case's row shows one value of each key.
        if (std::any_of(axes.begin(), axes.end(), [&](const SweepAxis& axis) { return axis.member == member; }))
            throw UsageError("--sweep: '" + key + "' is swept twice: give each key one --sweep");
        axes.push_back({key, member, ParseRangeOption("--sweep " + key, text.substr(equals + 1))});
        cases *= axes.back().range.Count();
        if (cases > kMaxCases) throw UsageError("--sweep: more than 100,000 cases");
    }
    return axes;
}

/// A case of a sweep, and whether a signal cancelled its run.
struct SweepCase {
    DryingCase c;
    bool cancelled = false;
};

SweepCase RunCase(filmdry::DryingParams params, const std::vector<SweepAxis>& axes, std::uint64_t index)
{
    // The last axis varies fastest.
    for (auto axis = axes.rbegin(); axis != axes.rend(); ++axis) {
        params.*(axis->member) = axis->range.Value(index % axis->range.Count());
        index /= axis->range.Count();
    }
    SweepCase result;
    result.c = RunDryingCase(params, [&result](double t) {
        if (KeepGoing(t)) return true;
        result.cancelled = true;
        return false;
    });
    return result;
}

int RunSweep(const FilmdryOptions& options, const std::vector<SweepAxis>& axes, const filmdry::DryingParams& params)
{
    std::uint64_t cases = 1;
    for (const SweepAxis& axis : axes) cases *= axis.range.Count();

    // Workers take cases in order; the rows go out in grid order as soon
    // as each one's predecessors are done. After a signal the workers take
    // no further case; what one throws (memory running short) is thrown
    // here, and the others take no further case either.
    std::vector<SweepCase> results(cases);
    std::vector<char> done(cases, 0);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::uint64_t> next{0};
    std::uint64_t running = 0;   // workers not yet ended, under `mutex`
    std::exception_ptr failure;  // the first thing a worker threw, under `mutex`
    const auto work = [&]() {
        try {
            for (std::uint64_t k = next++; k < cases && KeepGoing(0); k = next++) {
                SweepCase c = RunCase(params, axes, k);
                const std::lock_guard lock(mutex);
                results[k] = std::move(c);
                done[k] = 1;
                finished.notify_all();
            }
        } catch (...) {
            next = cases;
            const std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        --running;
        finished.notify_all();
    };
    // As many workers as can be started: none, and the cases run on this thread.
    const std::uint64_t workers = std::clamp<std::uint64_t>(std::thread::hardware_concurrency(), 1, cases);
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    for (std::uint64_t i = 0; i < workers; ++i) {
        std::unique_lock lock(mutex);
        ++running;
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            --running;
            break;
        }
    }
    // Should the output fail, the workers take no further case before they are joined.
    struct StopTaking {
        std::atomic<std::uint64_t>& next;
        std::uint64_t cases;
        ~StopTaking() { next = cases; }
    } stopTaking{next, cases};

    OutputSink sink(options.common.output);
    std::vector<std::string> columns;
    for (const SweepAxis& axis : axes) columns.push_back(axis.key);
    for (const char* column : {"dry_time_s", "omega1_mean_end", "residual_end", "status"}) columns.emplace_back(column);
    const Table table(FormatOf(options.common), columns);
    const NumberStyle style = StyleOf(options.common);
    sink.Write(table.Begin());
    int exit = kExitComputed;
    std::uint64_t written = 0;
    for (std::uint64_t k = 0; k < cases; ++k) {
        SweepCase result;
        if (threads.empty()) {
            if (!KeepGoing(0)) break;
            result = RunCase(params, axes, k);
        } else {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] { return done[k] != 0 || running == 0 || failure; });
            if (failure) std::rethrow_exception(failure);
            if (done[k] == 0) break;  // stopped by a signal before this case
            result = std::move(results[k]);
        }
        if (result.cancelled) break;
        const DryingCase& c = result.c;
        std::string out;
        RowWriter row(table, style, out, k);
        std::uint64_t index = k;
        std::vector<std::uint64_t> cell(axes.size());
        for (std::size_t a = axes.size(); a-- > 0;) {
            cell[a] = index % axes[a].range.Count();
            index /= axes[a].range.Count();
        }
        for (std::size_t a = 0; a < axes.size(); ++a)
            row.Input(axes[a].range.Value(cell[a]), axes[a].range.Text(cell[a]));
        if (c.dryTime) {
            row.Number(*c.dryTime, kTime);
        } else {
            row.Empty();
        }
        if (c.computed) {
            row.Number(c.omega1Mean, kFraction);
            row.Number(c.residual, kFraction);
        } else {
            row.Empty();
            row.Empty();
            exit = kExitRowFaults;
        }
        row.Status(c.status);
        sink.Write(out);
        ++written;
    }
    // A signal before the table is whole: the rows already on standard
    // output stay, a file is left as it was.
    if (const int signal = stopSignal.load(); signal != 0)
        throw InterruptedError(signal, Interrupted() + ": " + std::to_string(written) + " of " +
                                           std::to_string(cases) + " cases done");
    sink.Write(table.End(cases));
    sink.Finish();
    return exit;
}

}  // namespace

RunSubcommand AddFilmdry(CLI::App& app)
{
    CLI::App* command = app.add_subcommand(
        "filmdry",
        "A solvent-polymer film drying in an oven: mean and surface omega1, thickness, temperature and "
        "flux over time, and the dry time");
    auto options = std::make_shared<FilmdryOptions>();
    AddCommonOptions(*command, options->common);
    auto* times = command
                      ->add_option("--times", options->times,
                                   "Rows at these times [s], START:STOP:STEP within 0 and t_end (default: 61 rows "
                                   "from 0 to t_end)")
                      ->type_name("START:STOP:STEP");
    auto* profiles = command
                         ->add_option("--profiles", options->profiles,
                                      "Profiles of z [um] and omega1 across the film at these times [s], ascending")
                         ->type_name("T1,T2,...");
    auto* profilesOutput = command
                               ->add_option("--profiles-output", options->profilesOutput,
                                            "Writes the profiles to FILE (needed with --profiles)")
                               ->type_name("FILE");
    profiles->needs(profilesOutput);
    profilesOutput->needs(profiles);
    auto* sweep = command
                      ->add_option("--sweep", options->sweeps,
                                   "Runs a grid of cases on every core, one row each: KEY=START:STOP:STEP, "
                                   "repeatable with each key once, the last varying fastest, at most 100,000 cases")
                      ->type_name("KEY=START:STOP:STEP")
                      ->allow_extra_args(false);
    sweep->excludes(times);
    sweep->excludes(profiles);
    command->add_option("--solvent", options->solvent,
                        "The solvent's constants from the property data (solventsuite data lists them), before any "
                        "--set; with --polymer, their pair's chi, D0, E and M2j where the data have the pair")
        ->type_name("NAME");
    command->add_option("--polymer", options->polymer,
                        "The polymer's free-volume constants and density from the property data, before any --set. "
                        "With --solvent or --polymer, a key of the solvent's, the polymer's or the pair's that the "
                        "data lack refuses the run, with those keys listed, unless it is given (--set, --sweep, "
                        "--document); --write-document's file records the names")
        ->type_name("NAME");
    AddPlotOptions(*command, options->plot,
                   "the window's charts of the run (mean omega1 and T, thickness, profiles), from a run of its own");
    sweep->excludes(command->get_option("--plot"));
    return [options]() {
        const ProgramDocument document = FilmdryDocument();
        const std::map<std::string, std::string> names = {{"solvent", options->solvent}, {"polymer", options->polymer}};
        const std::vector<SweepAxis> axes = ParseSweeps(options->sweeps);
        std::vector<std::string> swept;
        for (const SweepAxis& axis : axes) swept.push_back(axis.key);
        const Parameters parameters = ReadNamedParameters("filmdry", document, options->common, names, swept);
        if (WriteDocumentIfAsked(document, options->common, parameters)) return int(kExitComputed);
        const filmdry::DryingParams params = ReadSet(parameters);
        // A refusal names the data row its value came from; a sweep's cases are checked one by one.
        if (options->sweeps.empty()) parameters.Check([&params] { filmdry::Validate(params); });
        StopAtSignals();
        if (!options->plot.path.empty()) WriteRunPlot(options->plot, params);
        return options->sweeps.empty() ? RunOneCase(*options, params) : RunSweep(*options, axes, params);
    };
}

}  // namespace cli

// solventsuite filmdry --sweep: a grid of cases run on every core, one row each.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "calc_error.h"
#include "exit_codes.h"
#include "filmdry_case.h"
#include "filmdry_command.h"
#include "filmdry/model/drying_params.h"
#include "near_names.h"

namespace cli {

namespace {

constexpr std::uint64_t kMaxCases = 100'000;

std::vector<suite::NameChoice> NumericKeys()
{
    static const std::vector<std::string> names = filmdry::NumberSetterKeys();
    std::vector<suite::NameChoice> keys;
    for (const std::string& key : names) keys.push_back({key, {key}});
    return keys;
}

/// A case of a sweep, and whether a signal cancelled its run.
struct SweepCase {
    application::DryingCase c;
    bool cancelled = false;
};

SweepCase RunCase(filmdry::DryingParams params, const std::vector<SweepAxis>& axes, std::uint64_t index)
{
    // The last axis varies fastest.
    for (auto axis = axes.rbegin(); axis != axes.rend(); ++axis) {
        axis->set(params, axis->range.Value(index % axis->range.Count()));
        index /= axis->range.Count();
    }
    SweepCase result;
    result.c = application::RunDryingCase(params, [&result](double t) {
        if (KeepGoing(t)) return true;
        result.cancelled = true;
        return false;
    });
    return result;
}

}  // namespace

std::vector<SweepAxis> ParseSweeps(const std::vector<std::string>& texts)
{
    std::vector<SweepAxis> axes;
    std::uint64_t cases = 1;
    for (const std::string& text : texts) {
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) throw application::UsageError("--sweep: '" + text + "' is not KEY=VALUES");
        const std::string key = text.substr(0, equals);
        const std::optional<filmdry::NumberSetter> set = filmdry::FindNumberSetter(key);
        if (!set)
            throw application::UsageError("--sweep: '" + key + "' is not a numeric key of a filmdry document" +
                             suite::DidYouMean(suite::NearestNames(NumericKeys(), key), '\''));
        // Each case's row shows one value of each key.
        const auto same = [&](const SweepAxis& axis) {
            return axis.set.member == set->member && axis.set.zone == set->zone &&
                   axis.set.zoneMember == set->zoneMember;
        };
        if (std::any_of(axes.begin(), axes.end(), same))
            throw application::UsageError("--sweep: '" + key + "' is swept twice: give each key one --sweep");
        axes.push_back({key, *set, ParseRangeOption("--sweep " + key, text.substr(equals + 1))});
        cases *= axes.back().range.Count();
        if (cases > kMaxCases) throw application::UsageError("--sweep: more than 100,000 cases");
    }
    return axes;
}

int RunSweep(const CommonOptions& common, const std::vector<SweepAxis>& axes, const filmdry::DryingParams& params)
{
    std::uint64_t cases = 1;
    for (const SweepAxis& axis : axes) {
        cases *= axis.range.Count();
        // A zone the oven lacks fails every case alike: refused once, here.
        filmdry::DryingParams probe = params;
        try {
            axis.set(probe, axis.range.Value(0));
        } catch (const suite::CalcError& e) {
            throw application::UsageError("--sweep " + axis.key + ": " + suite::EnglishMessage(e));
        }
    }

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

    OutputSink sink(common.output);
    std::vector<std::string> columns;
    for (const SweepAxis& axis : axes) columns.push_back(axis.key);
    for (const char* column : {"dry_time_s", "omega1_mean_end", "residual_end", "peak_blister_margin",
                               "residual_ppm_exit", "t_max_C", "feasible", "status"})
        columns.emplace_back(column);
    const Table table(FormatOf(common), columns);
    const NumberStyle style = StyleOf(common);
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
        const application::DryingCase& c = result.c;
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
            row.Number(*c.dryTime, kFilmdryTime);
        } else {
            row.Empty();  // the status says why
        }
        if (c.computed) {
            row.Number(c.omega1Mean, kFilmdryFraction);
            row.Number(c.residual, kFilmdryFraction);
            row.Number(c.peakBlisterMargin, kFilmdryFraction);
            row.Number(c.residualPpmExit, kFilmdryPpm);
            row.Number(c.tMax, kFilmdryCelsius);
            row.Boolean(c.feasible);
        } else {
            for (int i = 0; i < 6; ++i) row.Empty();
            exit = kExitRowFaults;
        }
        row.Status(c.status);
        sink.Write(out);
        ++written;
    }
    // A signal before the table is whole: the rows already on standard
    // output stay, a file is left as it was.
    if (const int signal = StopSignal(); signal != 0)
        throw InterruptedError(signal, Interrupted() + ": " + std::to_string(written) + " of " +
                                           std::to_string(cases) + " cases done");
    sink.Write(table.End(cases));
    sink.Finish();
    return exit;
}

}  // namespace cli

/*
 * Finds the highest line speed in a range at which the oven run has no binding constraint. It
 * first runs evenly spaced speeds on worker threads, then takes the fastest feasible sample and
 * its faster, infeasible neighbour and halves the gap between them on the calling thread. Each run
 * is reduced to a Trial, whose empty `binding` marks it feasible. A cancel, asked for through the
 * progress callback, gives no result, while a failed run ends the search with an error.
 */
#include "line_speed_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "calc_error.h"
#include "drying_summary.h"
#include "line_specs.h"
#include "worker_threads.h"

namespace filmdry {

namespace {

constexpr int kSamples = 16;
// The halving stops once the gap is at most this fraction of the feasible speed: 0.02 m/min at 20
// m/min.
constexpr double kRelativeWidth = 1e-3;
constexpr std::chrono::milliseconds kPollEvery{20};

/// One run at one line speed, reduced to what the search weighs.
struct Trial {
    // Set before Try, which fills in the rest. `binding` is empty before the run too, so it says
    // something only after Try has returned true.
    double speed = 0;
    bool done = false;
    double residualPpm = 0, residualMgM2 = 0, peakBlisterMargin = 0, peakTemperature = 0;
    std::optional<std::string> binding;  ///< none: feasible
};

[[noreturn]] void Refuse(suite::ErrorKind kind, const std::string& message) { throw suite::CalcError(kind, message); }

std::string Speed(double speed) { return FigureText(speed) + " m/min"; }

/// Runs the oven at `speed` to its exit; false when cancelled through `stop`.
bool Try(const DryingParams& params, const DryingNumerics& numerics, const suite::StopFlag& stop, Trial& trial)
{
    // A copy of its own, since the workers share `params`. The speed must be set before EndTime,
    // because the time to the exit depends on it.
    DryingParams p = params;
    p.line_speed = trial.speed;
    const double exit[] = {EndTime(p)};
    const DryingResult r = RunDrying(p, exit, {}, numerics, [&](double) { return !stop.Requested(); });
    if (r.status == RunStatus::Cancelled) return false;
    // A failed run is not counted as an infeasible speed: it would move the bracket without saying
    // anything about the specifications.
    if (r.status == RunStatus::Failed) Refuse(suite::ErrorKind::NoSolution, "the run at " + Speed(trial.speed) + " failed: " + r.failure);
    trial.residualPpm = r.zones.back().exit.residualPpm;
    trial.residualMgM2 = r.zones.back().exit.residualMgM2;
    trial.peakBlisterMargin = r.peakBlisterMargin;
    trial.peakTemperature = r.peakTemperature;
    trial.binding = BindingConstraint(p, r);
    trial.done = true;
    return true;
}

/// Why no sample was feasible: the best each constraint came to.
std::string NothingFeasible(const DryingParams& p, double min, double max, const std::vector<Trial>& trials)
{
    // Each figure is the smallest over all samples, taken separately, so the figures may come from
    // different speeds. All of them can lie within their limits although no single speed met them
    // all.
    const auto best = [&](double Trial::*member) {
        double value = trials.front().*member;
        for (const Trial& t : trials) value = std::min(value, t.*member);
        return FigureText(value);
    };
    std::string text = "no line speed from " + FigureText(min) + " to " + Speed(max) +
                       " meets every specification without blisters; at best of " + std::to_string(kSamples) +
                       " speeds: a peak blister margin of " + best(&Trial::peakBlisterMargin) + " (it must stay below 1)";
    if (!std::isnan(p.spec_ppm))
        text += ", " + best(&Trial::residualPpm) + " ppm at the exit (spec_ppm " + FigureText(p.spec_ppm) + ")";
    if (!std::isnan(p.spec_mg_m2))
        text += ", " + best(&Trial::residualMgM2) + " mg/m² at the exit (spec_mg_m2 " + FigureText(p.spec_mg_m2) + ")";
    if (!std::isnan(p.t_substrate_max))
        text += ", " + best(&Trial::peakTemperature) + " °C at the hottest (t_substrate_max " +
                FigureText(p.t_substrate_max) + ")";
    return text;
}

}  // namespace

std::optional<LineSpeedSearch> FastestLineSpeed(const DryingParams& params, double min, double max,
                                                const DryingNumerics& numerics, int threads,
                                                const SearchProgress& progress)
{
    if (params.zones.empty()) Refuse(suite::ErrorKind::OutOfDomain, "the fastest line speed needs zones");
    if (!(std::isfinite(min) && min > 0 && std::isfinite(max) && max > min))
        Refuse(suite::ErrorKind::OutOfDomain, "the line speeds must be MIN:MAX with 0 < MIN < MAX (they are " +
                                                  FigureText(min) + " and " + FigureText(max) + ")");
    {
        // Checks the inputs once on the calling thread before any worker starts. The speed in
        // `params` is replaced in every trial, so the check uses `min` instead.
        DryingParams atMin = params;
        atMin.line_speed = min;
        Validate(atMin);
    }

    std::vector<Trial> trials(kSamples);
    // Both ends are sampled, hence 15 steps for 16 speeds: from 10 to 40 m/min they are 10, 12, 14
    // and so on to 40.
    for (int k = 0; k < kSamples; ++k) trials[static_cast<std::size_t>(k)].speed = min + (max - min) * k / (kSamples - 1);
    suite::StopFlag stop;
    // `next` hands each index to one worker, so no two write the same Trial and the vector needs
    // no lock; `done` counts finished runs for the progress.
    std::atomic<int> next{0}, done{0};
    const auto work = [&](std::size_t) {
        for (int k = next++; k < kSamples && !stop.Requested(); k = next++)
            if (Try(params, numerics, stop, trials[static_cast<std::size_t>(k)])) ++done;
    };
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is used.
    const unsigned cores = threads > 0 ? static_cast<unsigned>(threads) : std::max(1u, std::thread::hardware_concurrency());
    {
        suite::WorkerThreads workers(stop);
        workers.Start(std::min<std::size_t>(cores, kSamples), work);
        // The progress callback is called only from this thread. When it returns false the loop
        // goes on waiting, until the workers have seen the stop and ended.
        while (!workers.WaitFor(kPollEvery))
            if (progress && !progress(done, kSamples)) stop.Request();
        workers.RethrowFirstError();
    }
    if (stop.Requested()) return std::nullopt;
    int runs = kSamples;

    // The fastest feasible sample, and the next faster one, which is not.
    int fastest = -1;
    // Searches down from the fastest, so infeasible samples slower than the one found have no
    // effect.
    for (int k = kSamples - 1; k >= 0 && fastest < 0; --k)
        if (!trials[static_cast<std::size_t>(k)].binding) fastest = k;
    if (fastest < 0) Refuse(suite::ErrorKind::NoSolution, NothingFeasible(params, min, max, trials));
    Trial feasible = trials[static_cast<std::size_t>(fastest)];
    // The top of the range is itself feasible: there is nothing faster to bracket with, and no
    // constraint to name.
    if (fastest == kSamples - 1)
        return LineSpeedSearch{feasible.speed, feasible.residualPpm, feasible.peakBlisterMargin, std::nullopt, runs};
    Trial infeasible = trials[static_cast<std::size_t>(fastest + 1)];

    // Each halving costs one run. With 20 feasible and 22 not, the gap is 100 times the final
    // width, log2 of that is 6.6, so 7 more runs and 23 in all. It is an estimate: the allowed
    // width grows as the feasible speed rises.
    const int planned = runs + static_cast<int>(std::ceil(
                                   std::log2((infeasible.speed - feasible.speed) / (kRelativeWidth * feasible.speed))));
    // Throughout, `feasible` has no binding constraint and `infeasible` has one; the middle
    // replaces the end it agrees with.
    while (infeasible.speed - feasible.speed > kRelativeWidth * feasible.speed) {
        // The total is kept above the runs done while another is still to come. A cancel is taken
        // here, between runs.
        if (progress && !progress(runs, std::max(planned, runs + 1))) return std::nullopt;
        Trial middle;
        middle.speed = 0.5 * (feasible.speed + infeasible.speed);
        // The result needs no look: `stop` was found unset above and nothing requests it after
        // that, so this run is not cancelled.
        Try(params, numerics, stop, middle);
        ++runs;
        (middle.binding ? infeasible : feasible) = middle;
    }
    if (progress) progress(runs, runs);
    // Returns the feasible end, a speed that was really run, with the constraint that failed at
    // the slightly faster one.
    return LineSpeedSearch{feasible.speed, feasible.residualPpm, feasible.peakBlisterMargin, infeasible.binding, runs};
}

}  // namespace filmdry

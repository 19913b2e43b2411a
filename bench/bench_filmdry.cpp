// filmdry's drying model: the worked example to t_end on one core (goal
// ≤ 50 ms), and the tool's 1,000-case sweep (t_air 60…105 by 5, h_top
// 10…55 by 5, thickness 20…200 by 20) on every core with its peak memory
// (goal ≤ 30 s on two cores, ≤ 50 MiB).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "drying_run.h"
#include "tool_process.h"

namespace {

/// The worked example with the tool's 61 default rows.
void BM_WorkedExample(benchmark::State& state)
{
    const filmdry::DryingParams params;
    const std::vector<double> times = filmdry::EvenTimes(params.t_end, 61);
    long steps = 0;
    for (auto _ : state) {
        const filmdry::DryingResult result = filmdry::RunDrying(params, times, {}, {}, [&steps](double) {
            ++steps;
            return true;
        });
        benchmark::DoNotOptimize(result.dryTime);
    }
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorkedExample)->Unit(benchmark::kMillisecond);

/// `solventsuite filmdry --sweep ...` as a user runs it, output to /dev/null.
void BM_Sweep1000(benchmark::State& state)
{
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const ToolRun run = RunTool({"filmdry", "--sweep", "t_air=60:105:5", "--sweep", "h_top=10:55:5", "--sweep",
                                     "thickness=20:200:20"});
        if (run.seconds < 0) {
            state.SkipWithError("the sweep failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_Sweep1000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

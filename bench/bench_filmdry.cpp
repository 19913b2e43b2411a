// filmdry's drying model: the worked example to t_end on one core (goal
// ≤ 50 ms), the two-solvent example against it, timed in turn (goal: the
// ratio ≤ 4), and the tool's 1,000-case sweep (t_air 60…105 by 5, h_top
// 10…55 by 5, thickness 20…200 by 20) on every core with its peak memory
// (goal ≤ 30 s on two cores, ≤ 50 MiB).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

/// The README's blend: toluene and chloroform, 0.25 each, in the worked
/// example's oven (the values and their sources are the README's).
filmdry::DryingParams TwoSolventExample()
{
    filmdry::DryingParams p;
    p.m1 = 92.14;
    p.omega1 = 0.25;
    p.solvent2_omega = 0.25;
    p.solvent2_m = 119.39;
    p.solvent2_rho = 1.4788;
    p.solvent2_antoine_a = 6.83798;
    p.solvent2_antoine_b = 1106.904;
    p.solvent2_antoine_c = 218.552;
    p.solvent2_latent_heat = 245;
    p.solvent2_v_star = 0.510;
    p.solvent2_k_gamma = 6.52e-4;
    p.solvent2_k_minus_tg = -37.9;
    p.solvent2_d0 = 5.49e-4;
    p.solvent2_e = 0;
    p.solvent2_m2j = 163.6;
    p.solvent2_chi = 0.13;
    p.chi_solvents = -0.1307;
    return p;
}

double Seconds(const filmdry::DryingParams& params, const std::vector<double>& times)
{
    const auto start = std::chrono::steady_clock::now();
    const filmdry::DryingResult result = filmdry::RunDrying(params, times);
    benchmark::DoNotOptimize(result.rows.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The blend's time; its counter `ratio` is over the worked example's.
void BM_TwoSolvents(benchmark::State& state)
{
    const filmdry::DryingParams blend = TwoSolventExample(), one;
    const std::vector<double> times = filmdry::EvenTimes(one.t_end, 61);
    double blendSeconds = 0, oneSeconds = 0;
    for (auto _ : state) {
        const double seconds = Seconds(blend, times);
        oneSeconds += Seconds(one, times);
        blendSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = blendSeconds / oneSeconds;
}
BENCHMARK(BM_TwoSolvents)->UseManualTime()->Unit(benchmark::kMillisecond);

/// `solventsuite filmdry --sweep ...` as a user runs it, output to /dev/null.
void BM_Sweep1000(benchmark::State& state)
{
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const ToolRun run = RunTool(
            {"filmdry", "--sweep", "t_air=60:105:5", "--sweep", "h_top=10:55:5", "--sweep", "thickness=20:200:20"});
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

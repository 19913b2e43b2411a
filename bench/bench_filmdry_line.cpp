// filmdry on a coating line: the worked example's film through a 5-zone
// oven against the run without zones of the same total time, timed in turn
// (goal: the ratio ≤ 1.5), and the fastest line speed of that oven on two
// threads (goal ≤ 2 s).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "drying_run.h"
#include "line_speed_search.h"

namespace {

/// Five 1 m zones at 0.5 m/min, 600 s in all as the worked example's oven.
filmdry::DryingParams FiveZoneOven()
{
    filmdry::DryingParams p;
    p.line_speed = 0.5;
    p.zones = {{1.0, 60, 30, 30, 1.3}, {1.0, 80, 30, 30, 1.3}, {1.0, 100, 40, 40, 2.0}, {1.0, 100, 40, 40, 2.0},
               {1.0, 80, 30, 30, 1.3}};
    return p;
}

double Seconds(const filmdry::DryingParams& params, const std::vector<double>& times)
{
    const auto start = std::chrono::steady_clock::now();
    const filmdry::DryingResult result = filmdry::RunDrying(params, times);
    benchmark::DoNotOptimize(result.rows.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The zoned run's time; its counter `ratio` is over the run without zones.
void BM_FiveZoneOven(benchmark::State& state)
{
    const filmdry::DryingParams zoned = FiveZoneOven();
    const filmdry::DryingParams single;  // 600 s at 80 °C
    const std::vector<double> zonedTimes = filmdry::ZoneTimes(zoned, 13);
    const std::vector<double> singleTimes = filmdry::EvenTimes(single.t_end, 61);
    double zonedSeconds = 0, singleSeconds = 0;
    for (auto _ : state) {
        const double seconds = Seconds(zoned, zonedTimes);
        singleSeconds += Seconds(single, singleTimes);
        zonedSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = zonedSeconds / singleSeconds;
}
BENCHMARK(BM_FiveZoneOven)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The fastest line speed from 0.1 to 5 m/min for 100,000 ppm at the exit.
void BM_FastestLineSpeed(benchmark::State& state)
{
    filmdry::DryingParams params = FiveZoneOven();
    params.spec_ppm = 100000;
    int runs = 0;
    double speed = 0;
    for (auto _ : state) {
        const auto found = filmdry::FastestLineSpeed(params, 0.1, 5.0, {}, 2);
        runs = found->runs;
        speed = found->line_speed_m_min;
    }
    state.counters["runs"] = runs;
    state.counters["m_min"] = speed;
}
BENCHMARK(BM_FastestLineSpeed)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// filmdry on a coating line: the worked example's film through a 5-zone
// oven against the run without zones of the same total time, timed in turn
// (goal: the ratio ≤ 1.5), the same for five zones of one air (the cost of
// the restarts alone), and the fastest line speed of that oven on two
// threads (goal ≤ 2 s).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "drying_run.h"
#include "line_speed_search.h"

namespace {

/// Five 2 m zones at 2 m/min, 300 s in all, with the worked example's air
/// flow: 60, 80, 100, 120 and 100 °C.
filmdry::DryingParams FiveZoneOven()
{
    filmdry::DryingParams p;
    p.line_speed = 2.0;
    p.zones = {{2.0, 60, 30, 30, 1.3}, {2.0, 80, 30, 30, 1.3}, {2.0, 100, 30, 30, 1.3}, {2.0, 120, 30, 30, 1.3},
               {2.0, 100, 30, 30, 1.3}};
    return p;
}

double Seconds(const filmdry::DryingParams& params, const std::vector<double>& times)
{
    const auto start = std::chrono::steady_clock::now();
    const filmdry::DryingResult result = filmdry::RunDrying(params, times);
    benchmark::DoNotOptimize(result.rows.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The same five zones all with the worked example's air: what restarting
/// the integrator at each boundary costs by itself.
filmdry::DryingParams FiveEqualZones()
{
    filmdry::DryingParams p = FiveZoneOven();
    for (filmdry::Zone& zone : p.zones) zone.t_air = 80;
    return p;
}

/// The zoned run's time; its counter `ratio` is over the run without zones
/// of the same total time, the worked example's oven at 80 °C.
void FiveZonesAgainstOne(benchmark::State& state, const filmdry::DryingParams& zoned)
{
    filmdry::DryingParams single;
    single.t_end = filmdry::EndTime(zoned);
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
void BM_FiveZoneOven(benchmark::State& state) { FiveZonesAgainstOne(state, FiveZoneOven()); }
void BM_FiveEqualZones(benchmark::State& state) { FiveZonesAgainstOne(state, FiveEqualZones()); }
BENCHMARK(BM_FiveZoneOven)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiveEqualZones)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The fastest line speed from 0.2 to 20 m/min for 100,000 ppm at the exit.
void BM_FastestLineSpeed(benchmark::State& state)
{
    filmdry::DryingParams params = FiveZoneOven();
    params.spec_ppm = 100000;
    int runs = 0;
    double speed = 0;
    for (auto _ : state) {
        const auto found = filmdry::FastestLineSpeed(params, 0.2, 20.0, {}, 2);
        runs = found->runs;
        speed = found->line_speed_m_min;
    }
    state.counters["runs"] = runs;
    state.counters["m_min"] = speed;
}
BENCHMARK(BM_FastestLineSpeed)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

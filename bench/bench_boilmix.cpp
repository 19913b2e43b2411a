#include <benchmark/benchmark.h>

#include "bubble_temperature.h"
#include "worked_example.h"

namespace {

// One press of OK after the fields are read: the whole two-stage search.
void BM_SolveWorkedExample(benchmark::State& loop)
{
    const boilmix::BubbleState inputs = boilmix::WorkedExample();
    for (auto _ : loop) {
        boilmix::BubbleState s = inputs;
        boilmix::SolveBubbleTemperature(s);
        benchmark::DoNotOptimize(s.T);
    }
}
BENCHMARK(BM_SolveWorkedExample);

}  // namespace

BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include <string>

#include "mixture_fractions.h"
#include "number_text.h"

namespace {

// The conversion alone, on the program's presets.
void BM_FractionsFromConcentrations(benchmark::State& state)
{
    double c1 = 0.321, c2 = 0.321, rho1 = 0.86, rho2 = 0.88, rhop = 1.083;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c1);
        benchmark::DoNotOptimize(rho1);
        benchmark::DoNotOptimize(phimix::FractionsFromConcentrations(c1, c2, rho1, rho2, rhop));
    }
}
BENCHMARK(BM_FractionsFromConcentrations);

// What one OK press costs without the window: the five input texts read,
// the conversion, and the seven results written as fixed text.
void BM_OnePressFromTextToText(benchmark::State& state)
{
    const std::string inputs[] = {"0.321", "0.321", "0.86", "0.88", "1.083"};
    for (auto _ : state) {
        const phimix::MixtureFractions f = phimix::FractionsFromConcentrations(
            suite::TextToFloat(inputs[0]), suite::TextToFloat(inputs[1]), suite::TextToFloat(inputs[2]),
            suite::TextToFloat(inputs[3]), suite::TextToFloat(inputs[4]));
        for (double value : {f.cp, f.w1, f.w2, f.wp, f.phi1, f.phi2, f.phip}) {
            benchmark::DoNotOptimize(suite::FormatFixed(value, 6, 4));
        }
    }
}
BENCHMARK(BM_OnePressFromTextToText);

}  // namespace

BENCHMARK_MAIN();

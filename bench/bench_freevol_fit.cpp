// freevol's fit to measured D: three keys (d0, m2j, e) fitted to 200 points
// at five temperatures with 1 % noise, from a start 20 % off. The goal: at
// most 5 ms a fit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "diffusion_fit.h"
#include "freevol_document.h"

namespace {

freevol::FitData TwoHundredPoints(const freevol::FreeVolumeParams& truth)
{
    std::mt19937 random(1);
    std::normal_distribution<double> normal;
    freevol::FitData data;
    for (const double T : {30.0, 45.0, 60.0, 75.0, 90.0})
        for (int k = 0; k < 40; ++k) {
            freevol::FreeVolumeParams p = truth;
            p.T = T;
            const double omega = 0.1 + 0.6 * k / 39.0;
            data.T.push_back(T);
            data.omega1.push_back(omega);
            data.D.push_back(freevol::MutualDiffusion(p, omega) * std::exp(0.01 * normal(random)));
        }
    return data;
}

void BM_ThreeKeysTwoHundredPoints(benchmark::State& state)
{
    freevol::FreeVolumeParams truth = freevol::WorkedExample();
    truth.E = 2.0;
    const freevol::FitData data = TwoHundredPoints(truth);
    freevol::FreeVolumeParams start = truth;
    start.D0 *= 1.2;
    start.M2j *= 0.8;
    start.E *= 1.2;
    int iterations = 0;
    for (auto _ : state) {
        const freevol::DiffusionFit fit = freevol::FitDiffusion(start, data, {"d0", "m2j", "e"});
        iterations = fit.fit.iterations;
        benchmark::DoNotOptimize(fit.keys.data());
    }
    state.counters["iterations"] = iterations;
}
BENCHMARK(BM_ThreeKeysTwoHundredPoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// filmdry's fit to a drying curve: d0 and k_gas fitted to the 40-point mass
// curve of the worked example in a still oven (k_gas 0.3 cm/s) with 0.5 %
// noise, from a start 50 % and 30 % off. The goal: at most 3 s a fit on one core.
#include <benchmark/benchmark.h>

#include <random>

#include "curve_fit.h"

namespace {

filmdry::DryingCurve FortyPoints(const filmdry::DryingParams& truth)
{
    filmdry::DryingCurve curve;
    for (double t = 0.0; t <= 40.0; t += 2.0) curve.t.push_back(t);
    for (double t = 60.0; t <= truth.t_end; t += 30.0) curve.t.push_back(t);
    curve.value.resize(curve.t.size());
    filmdry::ModelCurve(truth, filmdry::CurveQuantity::Mass, curve.t, curve.value);
    std::mt19937 random(1);
    std::normal_distribution<double> normal;
    for (double& m : curve.value) {
        curve.sigma.push_back(0.005 * m);
        m *= 1.0 + 0.005 * normal(random);
    }
    return curve;
}

void BM_TwoKeysFortyPoints(benchmark::State& state)
{
    filmdry::DryingParams truth;
    truth.k_gas = 0.3;
    const filmdry::DryingCurve curve = FortyPoints(truth);
    filmdry::DryingParams start = truth;
    start.d0 *= 1.5;
    start.k_gas *= 0.7;
    int iterations = 0;
    for (auto _ : state) {
        const filmdry::CurveFit fit = filmdry::FitDryingCurve(start, curve, {"d0", "k_gas"});
        iterations = fit.fit.iterations;
        benchmark::DoNotOptimize(fit.keys.data());
    }
    state.counters["iterations"] = iterations;
}
BENCHMARK(BM_TwoKeysFortyPoints)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

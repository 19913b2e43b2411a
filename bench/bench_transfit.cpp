// Speed of transfit's regression engine on the program's worked example
// (29 rows): the fit with the recalculation, and a whole evaluation of
// "OK 1" including the results file.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "evaluation.h"
#include "number_text.h"
#include "regression.h"
#include "results_file.h"
#include "worked_example.h"

namespace {

void BM_FitAndRecalculate(benchmark::State& state)
{
    const transfit::EvaluationTexts texts = transfit::WorkedExample();
    const int n = suite::TextToInteger(texts.count);
    transfit::Column omega{};
    transfit::Column d{};
    for (int r = 0; r < n; ++r) {
        omega[r] = suite::TextToFloat(texts.omega[r]);
        d[r] = suite::TextToFloat(texts.dValue[r]);
    }
    const double dConst = suite::TextToFloat(texts.dConst);
    const double omegaG = suite::TextToFloat(texts.omegaG);
    transfit::Column dCalc{};
    transfit::Column deviation{};
    for (auto _ : state) {
        const auto f = transfit::FitShiftedPolynomial(n, omega, d, dConst, omegaG);
        transfit::RecalculateDataSet(n, omega, d, dConst, omegaG, *f, dCalc, deviation);
        benchmark::DoNotOptimize(dCalc);
        benchmark::DoNotOptimize(deviation);
    }
}
BENCHMARK(BM_FitAndRecalculate);

/// Texts to numbers, fit, recalculation and result_1.txt written into a
/// folder of its own.
void BM_EvaluateWithReport(benchmark::State& state)
{
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "bench-transfit-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path startFolder = fs::current_path();
    fs::current_path(folder);

    const transfit::EvaluationTexts texts = transfit::WorkedExample();
    transfit::EvaluationState evaluations;
    for (auto _ : state) {
        const transfit::Evaluated evaluated = transfit::EvaluateDataSet(1, texts, evaluations);
        benchmark::DoNotOptimize(transfit::WriteResultsFile(evaluated.result, evaluated.reportName));
    }

    fs::current_path(startFolder);
    fs::remove_all(folder);
}
BENCHMARK(BM_EvaluateWithReport)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One click of the freevol window without the window: the parameter set read
// from its preset texts, ξ derived, and the twelve preset weight fractions
// evaluated and turned into their output texts.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "evaluation.h"
#include "freevol_document.h"

namespace {

const std::array<const char*, 12> kPresetRows{"0.05", "0.1", "0.15", "0.2", "0.25", "0.3",
                                              "0.35", "0.4", "0.45", "0.5", "0.6", "0.7"};

/// The model alone: twelve MutualDiffusion calls on a derived set.
void BM_TwelveRows(benchmark::State& state)
{
    freevol::FreeVolumeParams params = freevol::WorkedExample();
    const std::array<double, 12> omega1{0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7};
    for (auto _ : state) {
        for (double w : omega1) benchmark::DoNotOptimize(freevol::MutualDiffusion(params, w));
    }
}
BENCHMARK(BM_TwelveRows);

/// A whole evaluation: texts in, twelve output texts out.
void BM_TwelveRowsFromTexts(benchmark::State& state)
{
    for (auto _ : state) {
        const freevol::FreeVolumeParams params = freevol::ReadParameters(freevol::PresetTexts());
        for (const char* row : kPresetRows) {
            std::string shown = freevol::ResultText(freevol::RowResult(params, row));
            benchmark::DoNotOptimize(shown);
        }
    }
}
BENCHMARK(BM_TwelveRowsFromTexts);

}  // namespace

BENCHMARK_MAIN();

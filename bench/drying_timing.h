#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "drying_run.h"

/// The wall time of one drying run to its end with rows at `times` [s].
inline double RunSeconds(const filmdry::DryingParams& params, const std::vector<double>& times)
{
    const auto start = std::chrono::steady_clock::now();
    const filmdry::DryingResult result = filmdry::RunDrying(params, times);
    benchmark::DoNotOptimize(result.rows.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

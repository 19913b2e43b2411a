// The command-line tool as a user runs it: each subcommand on 10 k, 100 k
// and 1 M rows, CSV in (a file) to CSV out (a file), with the time per row,
// the CPU time per row and the peak memory; and the tool's start-up with
// --help. Goals: the cost per row within 1.5x from 10 k to 1 M; 1 M rows of
// freevol or phimix within 1 s, of boilmix within 2 s; the fit of 1 M rows
// within 0.5 s; peak memory under 50 MiB for 1 M rows of boilmix, freevol or
// phimix; --help within 10 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tool_process.h"

namespace {

/// A folder for the inputs and outputs, made once.
const std::string& WorkFolder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/bench-solventsuite-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    return folder;
}

/// A uniform number in [0, 1) from a fixed sequence, the same on every run.
double Uniform(std::uint64_t& seed)
{
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
}

/// Writes `rows` rows of the subcommand's two inputs, typical of its use.
std::string InputFile(const std::string& program, long rows)
{
    const std::string path = WorkFolder() + "/" + program + "-" + std::to_string(rows) + ".csv";
    if (access(path.c_str(), R_OK) == 0) return path;
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::uint64_t seed = 12345;
    std::fprintf(file, "a,b\n");
    for (long r = 0; r < rows; ++r) {
        const double u = Uniform(seed), v = Uniform(seed);
        if (program == "transfit") {
            const double omega = 0.05 + 0.35 * u;
            const double d = std::exp(std::log(7.99e-7) - 830.0 * (omega - 0.415) * (omega - 0.415)) * (0.95 + 0.1 * v);
            std::fprintf(file, "%.5f,%.5e\n", omega, d);
        } else if (program == "boilmix") {
            std::fprintf(file, "%.4f,%.4f\n", 0.05 + 0.4 * u, 0.05 + 0.4 * v);
        } else if (program == "freevol") {
            std::fprintf(file, "%.1f,%.4f\n", 30 + 50 * u, 0.05 + 0.65 * v);
        } else {
            std::fprintf(file, "%.4f,%.4f\n", 0.05 + 0.35 * u, 0.05 + 0.35 * v);
        }
    }
    std::fclose(file);
    return path;
}

const char* const kPrograms[] = {"transfit", "boilmix", "freevol", "phimix"};

void BM_RowsCsvToCsv(benchmark::State& state)
{
    const std::string program = kPrograms[state.range(0)];
    const long rows = state.range(1);
    const std::string input = InputFile(program, rows);
    const std::string output = WorkFolder() + "/" + program + "-out.csv";
    double seconds = 0, cpu = 0, peak = 0;
    for (auto _ : state) {
        // A new file each time: freeing the last run's file is no cost of this run.
        unlink(output.c_str());
        const ToolRun run = RunTool({program, input, "--output", output});
        if (run.seconds < 0) {
            state.SkipWithError("the tool failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMiB);
    }
    const double runs = static_cast<double>(state.iterations()) * static_cast<double>(rows);
    state.SetLabel(program);
    state.counters["ns_per_row"] = 1e9 * seconds / runs;
    state.counters["cpu_ns_per_row"] = 1e9 * cpu / runs;
    state.counters["peak_MiB"] = peak;
}

void RowArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int program = 0; program < 4; ++program)
        for (const long rows : {10'000L, 100'000L, 1'000'000L}) benchmark->Args({program, rows});
}
BENCHMARK(BM_RowsCsvToCsv)->Apply(RowArguments)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HelpStartUp(benchmark::State& state)
{
    double cpu = 0;
    for (auto _ : state) {
        const ToolRun run = RunTool({"--help"});
        if (run.seconds < 0) {
            state.SkipWithError("the tool failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        cpu += run.cpuSeconds;
    }
    state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HelpStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();

// filmdry's drying model: the worked example to t_end on one core (goal
// ≤ 50 ms), and the tool's 1,000-case sweep (t_air 60…105 by 5, h_top
// 10…55 by 5, thickness 20…200 by 20) on every core with its peak memory
// (goal ≤ 30 s on two cores, ≤ 50 MiB).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "drying_run.h"

extern char** environ;

namespace {

/// The worked example with the tool's 61 default rows.
void BM_WorkedExample(benchmark::State& state)
{
    const filmdry::DryingParams params;
    const std::vector<double> times = filmdry::EvenTimes(params.t_end, 61);
    long steps = 0;
    for (auto _ : state) {
        const filmdry::DryingResult result = filmdry::RunDrying(params, times, {}, {}, [&steps](double) {
            ++steps;
            return true;
        });
        benchmark::DoNotOptimize(result.dryTime);
    }
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorkedExample)->Unit(benchmark::kMillisecond);

/// `solventsuite filmdry --sweep ...` as a user runs it, output to /dev/null.
void BM_Sweep1000(benchmark::State& state)
{
    std::vector<std::string> arguments{SOLVENTSUITE_PROGRAM, "filmdry",        "--sweep", "t_air=60:105:5",
                                       "--sweep",            "h_top=10:55:5", "--sweep", "thickness=20:200:20"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        int status = -1;
        rusage usage{};
        if (started) wait4(child, &status, 0, &usage);
        const auto end = std::chrono::steady_clock::now();
        if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the sweep failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        cpu += seconds(usage.ru_utime) + seconds(usage.ru_stime);
        peak = std::max(peak, usage.ru_maxrss / 1024.0);
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_Sweep1000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

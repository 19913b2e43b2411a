// Opening transfit's main window, from process start to its first paint,
// against a bare Qt window of the same size. Both programs run offscreen,
// report their first paint and quit; each iteration starts one of each, so
// that both see the same machine load.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

/// Seconds from starting `program` until it reports its first paint on its
/// standard output; negative if it failed. Its exit is not timed.
double SecondsToFirstPaint(const char* program)
{
    std::vector<std::string> settings = {"QT_QPA_PLATFORM=offscreen", "SUITE_EXIT_AFTER_FIRST_PAINT=1"};
    for (char** entry = environ; *entry; ++entry) settings.emplace_back(*entry);
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);

    int report[2];
    if (pipe(report) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* arguments[] = {const_cast<char*>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool started = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data()) == 0;
    close(report[1]);
    char first = 0;
    const bool painted = started && read(report[0], &first, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(report[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (started) waitpid(child, &status, 0);
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void BM_OpenTransfitWindowVsBareWindow(benchmark::State& state)
{
    double transfit = 0, bare = 0;
    for (auto _ : state) {
        const double bareSeconds = SecondsToFirstPaint(BARE_WINDOW_PROGRAM);
        const double transfitSeconds = SecondsToFirstPaint(TRANSFIT_PROGRAM);
        if (bareSeconds < 0 || transfitSeconds < 0) {
            state.SkipWithError("a program did not start, paint and quit");
            return;
        }
        bare += bareSeconds;
        transfit += transfitSeconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["transfit_ms"] = 1000 * transfit / runs;
    state.counters["bare_ms"] = 1000 * bare / runs;
    state.counters["ratio"] = transfit / bare;  // to stay within 1.6
}
BENCHMARK(BM_OpenTransfitWindowVsBareWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

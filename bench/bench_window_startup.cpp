// Opening each program's window, from process start to its first paint,
// against a bare Qt window of the same client size (also with one line of
// text), and the peak memory of the program and the bare window; and
// transfit opening in a big folder against an empty one. The
// programs run offscreen, report their first paint and quit; each iteration
// starts one of each, so that all see the same machine load.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "big_folder.h"

extern char** environ;

namespace {

struct Opening {
    double seconds = -1;   ///< from the start until the first paint is reported; < 0 if it failed
    double peakMiB = 0;    ///< the process's peak resident memory
};

/// Starts `arguments[0]` (in `folder`, if given) and times it until it
/// reports its first paint on its standard output. Its exit is not timed.
Opening OpenWindow(std::vector<std::string> arguments, const std::string& folder = {})
{
    std::vector<std::string> settings = {"QT_QPA_PLATFORM=offscreen", "SUITE_EXIT_AFTER_FIRST_PAINT=1"};
    for (char** entry = environ; *entry; ++entry) settings.emplace_back(*entry);
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);

    int report[2];
    if (pipe(report) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) == 0;
    close(report[1]);
    char first = 0;
    const bool painted = started && read(report[0], &first, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(report[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    rusage usage{};
    if (started) wait4(child, &status, 0, &usage);
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss / 1024.0};
}

struct Program {
    const char* path;
    int clientWidth, clientHeight;  ///< of its main window
};

const Program kPrograms[] = {
    {TRANSFIT_PROGRAM, 663, 526},
    {BOILMIX_PROGRAM, 619, 349},
    {FREEVOL_PROGRAM, 610, 450},
    {PHIMIX_PROGRAM, 440, 231},
    {FILMDRY_PROGRAM, 920, 488},
};

void BM_OpenWindowVsBareWindow(benchmark::State& state)
{
    const Program& program = kPrograms[state.range(0)];
    const std::vector<std::string> bareCommand = {BARE_WINDOW_PROGRAM, std::to_string(program.clientWidth),
                                                  std::to_string(program.clientHeight)};
    std::vector<std::string> textCommand = bareCommand;
    textCommand.push_back("text");
    double seconds = 0, bareSeconds = 0, textSeconds = 0, peak = 0, barePeak = 0;
    for (auto _ : state) {
        const Opening bare = OpenWindow(bareCommand);
        const Opening text = OpenWindow(textCommand);
        const Opening opened = OpenWindow({program.path});
        if (bare.seconds < 0 || text.seconds < 0 || opened.seconds < 0) {
            state.SkipWithError("a program did not start, paint and quit");
            return;
        }
        bareSeconds += bare.seconds;
        textSeconds += text.seconds;
        seconds += opened.seconds;
        peak = std::max(peak, opened.peakMiB);
        barePeak = std::max(barePeak, bare.peakMiB);
    }
    const double runs = static_cast<double>(state.iterations());
    state.SetLabel(std::string(program.path).substr(std::string(program.path).rfind('/') + 1));
    state.counters["open_ms"] = 1000 * seconds / runs;
    state.counters["bare_ms"] = 1000 * bareSeconds / runs;
    state.counters["ratio"] = seconds / bareSeconds;  // within 1.3 (transfit 1.6)
    // Against the same window with one line of text: what the program's own
    // controls cost beyond reading the font configuration.
    state.counters["text_ms"] = 1000 * textSeconds / runs;
    state.counters["ratio_text"] = seconds / textSeconds;  // filmdry: within 1.2
    state.counters["peak_MiB"] = peak;
    state.counters["extra_MiB"] = peak - barePeak;  // within 10
}
BENCHMARK(BM_OpenWindowVsBareWindow)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(30);

// transfit started in a folder of 200,000 files and 2,000 subfolders against
// transfit started in an empty folder, in turn in one loop. Its lists are
// read off the window's thread, so the big folder must not delay the first
// paint (target: a ratio within 1.2). Each run also ends the program while
// the big folder is still read.
void BM_TransfitOpenInBigFolder(benchmark::State& state)
{
    const bench::BigFolder empty(0, 0);
    const bench::BigFolder big(bench::kBigFolderFiles, bench::kBigFolderFolders);
    if (!empty.Made() || !big.Made()) {
        state.SkipWithError("the folders could not be made");
        return;
    }
    double emptySeconds = 0, bigSeconds = 0;
    for (auto _ : state) {
        const Opening inEmpty = OpenWindow({TRANSFIT_PROGRAM}, empty.Path());
        const Opening inBig = OpenWindow({TRANSFIT_PROGRAM}, big.Path());
        if (inEmpty.seconds < 0 || inBig.seconds < 0) {
            state.SkipWithError("transfit did not start, paint and quit");
            return;
        }
        emptySeconds += inEmpty.seconds;
        bigSeconds += inBig.seconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["big_ms"] = 1000 * bigSeconds / runs;
    state.counters["empty_ms"] = 1000 * emptySeconds / runs;
    state.counters["ratio"] = bigSeconds / emptySeconds;  // within 1.2
}
BENCHMARK(BM_TransfitOpenInBigFolder)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// Opening each program's window, from process start to its window mapped on
// a real X server of our own (Xvfb), against a bare Qt window of the same
// client size showing one label; from process start to its first paint,
// offscreen, against the bare window with and without the label, with the
// peak memory of both; and transfit opening in a big folder against an empty
// one. The programs report their first paint and quit; each iteration starts
// one of each, so that all see the same machine load.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <xcb/xcb.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "big_folder.h"

extern char** environ;

namespace {

struct Opening {
    double seconds = -1;   ///< from the start until the first paint is reported; < 0 if it failed
    double peakMiB = 0;    ///< the process's peak resident memory
};

using Clock = std::chrono::steady_clock;

/// Starts `arguments[0]` (in `folder`, if given) and times it until it
/// reports its first paint on its standard output. Its exit is not timed.
/// `onScreen`, when given, is called with the start time and the child's
/// process id while it runs, and returns the seconds to its window's map
/// (< 0 if none came); it then replaces the time to the first paint.
Opening OpenWindow(std::vector<std::string> arguments, const std::string& folder = {},
                   const std::vector<std::string>& platform = {"QT_QPA_PLATFORM=offscreen"},
                   const std::function<double(Clock::time_point)>& onScreen = {})
{
    std::vector<std::string> settings = platform;
    settings.emplace_back("SUITE_EXIT_AFTER_FIRST_PAINT=1");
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

    const auto start = Clock::now();
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) == 0;
    close(report[1]);
    const double mapped = started && onScreen ? onScreen(start) : 0;
    char first = 0;
    const bool painted = started && read(report[0], &first, 1) == 1;
    const auto end = Clock::now();
    close(report[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    rusage usage{};
    if (started) wait4(child, &status, 0, &usage);
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || mapped < 0) return {};
    const double seconds = onScreen ? mapped : std::chrono::duration<double>(end - start).count();
    return {seconds, usage.ru_maxrss / 1024.0};
}

/// An X server of the benchmark's own, with no window manager, and a
/// connection to it that hears every top-level window being mapped.
class XServer {
public:
    XServer()
    {
        for (int number = 90; number < 100 && display_.empty(); ++number) {
            if (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0) continue;
            display_ = ":" + std::to_string(number);
        }
        if (display_.empty()) return;
        std::vector<std::string> arguments = {"/usr/bin/Xvfb", display_, "-nolisten", "tcp", "-screen", "0",
                                              "1280x1024x24"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&server_, argv[0], &actions, nullptr, argv.data(), environ) != 0) server_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        for (int tries = 0; server_ > 0 && tries < 200 && !connection_; ++tries) {
            xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
            if (xcb_connection_has_error(connection)) {
                xcb_disconnect(connection);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            connection_ = connection;
        }
        if (!connection_) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_);
    }

    ~XServer()
    {
        if (connection_) xcb_disconnect(connection_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    bool Running() const { return connection_ != nullptr; }
    /// The settings that send a program's windows to this server.
    std::vector<std::string> Platform() const { return {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display_}; }

    /// The seconds from `start` to the next top-level window mapped; < 0
    /// when none is within 10 s.
    double SecondsToMapped(Clock::time_point start)
    {
        const Clock::time_point ceiling = start + std::chrono::seconds(10);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                std::free(event);
                if (mapped) return std::chrono::duration<double>(Clock::now() - start).count();
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(ceiling - Clock::now()).count();
            if (left <= 0 || xcb_connection_has_error(connection_)) return -1;
            pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&wait, 1, static_cast<int>(left));
        }
    }

private:
    std::string display_;
    pid_t server_ = 0;
    xcb_connection_t* connection_ = nullptr;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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

// From process start to the window mapped on Xvfb, each program in turn with
// the bare window of its size showing one label: the medians of the runs.
// Targets: transfit within 1.40 of the bare window, filmdry within 1.20, the
// others within 1.25.
void BM_MappedOnXvfb(benchmark::State& state)
{
    const Program& program = kPrograms[state.range(0)];
    XServer server;
    if (!server.Running()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const auto onScreen = [&](Clock::time_point start) { return server.SecondsToMapped(start); };
    const std::vector<std::string> labelCommand = {BARE_WINDOW_PROGRAM, std::to_string(program.clientWidth),
                                                   std::to_string(program.clientHeight), "text"};
    std::vector<double> mapped, labelMapped;
    for (auto _ : state) {
        const Opening label = OpenWindow(labelCommand, {}, server.Platform(), onScreen);
        const Opening opened = OpenWindow({program.path}, {}, server.Platform(), onScreen);
        if (label.seconds < 0 || opened.seconds < 0) {
            state.SkipWithError("a program did not map its window, paint and quit");
            return;
        }
        labelMapped.push_back(label.seconds);
        mapped.push_back(opened.seconds);
    }
    state.SetLabel(std::string(program.path).substr(std::string(program.path).rfind('/') + 1));
    state.counters["mapped_ms"] = 1000 * Median(mapped);
    state.counters["label_ms"] = 1000 * Median(labelMapped);
    state.counters["ratio"] = Median(mapped) / Median(labelMapped);
}
BENCHMARK(BM_MappedOnXvfb)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(15);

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

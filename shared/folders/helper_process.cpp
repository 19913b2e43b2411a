#include "helper_process.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "suite_install_paths.h"

extern char** environ;

namespace suite {

namespace {

using Clock = std::chrono::steady_clock;

/// How much a worker thread gives way to the window's thread (the helper
/// lowers its own priority as much).
constexpr int kWorkerNiceness = 10;

/// A write to a helper that has ended fails with EPIPE instead of ending the
/// program: every thread that starts helpers is one of ours, and blocks the
/// signal for good.
void BlockPipeSignal()
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
}

/// Writes `bytes` to the non-blocking `fd` until `deadline`; false when the
/// helper did not take them all.
bool WriteBefore(int fd, const std::string& bytes, Clock::time_point deadline)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t written = write(fd, bytes.data() + at, bytes.size() - at);
        if (written > 0) {
            at += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
        int wait = -1;
        if (deadline != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            wait = static_cast<int>(left);
        }
        pollfd room{fd, POLLOUT, 0};
        if (poll(&room, 1, wait) == 0) return false;
    }
    return true;
}

/// Spawns the helper with `input` as its standard input and `output` as its
/// standard output. posix_spawn, not fork(): after a fork a program with
/// threads may only make async-signal-safe calls until it execs, and the
/// sanitizers' allocators hang a child forked at the wrong moment.
pid_t Spawn(int input, int output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    static const std::string program = HelperProgram();
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

std::string HelperProgram()
{
    if (const char* given = std::getenv("SOLVENTSUITE_FS_HELPER"); given && *given) return given;
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / kFileSystemHelper).lexically_normal().string();
}

void GiveWayToWindow()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
}

std::optional<HelperProcess> StartHelper(const fs::Request& request, Clock::time_point deadline)
{
    BlockPipeSignal();
    int requestPipe[2];
    int replyPipe[2];
    if (pipe2(requestPipe, O_CLOEXEC) != 0) return std::nullopt;
    if (pipe2(replyPipe, O_CLOEXEC) != 0) {
        close(requestPipe[0]);
        close(requestPipe[1]);
        return std::nullopt;
    }
    const pid_t pid = Spawn(requestPipe[0], replyPipe[1]);
    close(requestPipe[0]);
    close(replyPipe[1]);
    if (pid < 0) {
        close(requestPipe[1]);
        close(replyPipe[0]);
        return std::nullopt;
    }
    fcntl(requestPipe[1], F_SETFL, O_NONBLOCK);
    WriteBefore(requestPipe[1], fs::EncodeFrame(request), deadline);
    close(requestPipe[1]);
    return HelperProcess{pid, replyPipe[0]};
}

void EndHelper(const HelperProcess& helper, bool kill)
{
    close(helper.output);
    if (kill) ::kill(helper.pid, SIGKILL);
    while (waitpid(helper.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace suite

#include "helper_process.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <map>
#include <mutex>
#include <thread>
#endif

namespace suite {

namespace {

/// How much a helper or a worker thread gives way to the window's thread.
constexpr int kHelperNiceness = 10;

}  // namespace

void GiveWayToWindow()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kHelperNiceness);
}

#ifdef __SANITIZE_ADDRESS__

// AddressSanitizer's allocator is not locked across fork: a child forked while
// another thread of the program allocates waits for ever on its first
// allocation. Built with it, a helper is a thread of the program instead,
// numbered below zero, and ending it waits for its work. Such a build cannot
// leave a dead file system behind; its tests of dead shares are the plain
// build's.

namespace {

std::mutex helperThreadsMutex;
std::map<pid_t, std::thread> helperThreads;
pid_t lastHelperThread = 0;

/// A helper thread's life: `work` on the write end of its pipe, which it then closes.
void RunHelperThread(const std::function<void(int output)>& work, int output)
{
    // A write after the reader gave up fails, as in a helper process, and
    // does not end the program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    GiveWayToWindow();
    work(output);
    close(output);
}

}  // namespace

std::optional<HelperProcess> StartHelper(const std::function<void(int output)>& work)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    const std::lock_guard lock(helperThreadsMutex);
    const pid_t number = --lastHelperThread;
    helperThreads.emplace(number, std::thread(RunHelperThread, work, pipeFds[1]));
    return HelperProcess{number, pipeFds[0]};
}

void EndHelper(const HelperProcess& helper, bool)
{
    close(helper.output);
    std::thread thread;
    {
        const std::lock_guard lock(helperThreadsMutex);
        const auto found = helperThreads.find(helper.pid);
        thread = std::move(found->second);
        helperThreads.erase(found);
    }
    thread.join();
}

#else

std::optional<HelperProcess> StartHelper(const std::function<void(int output)>& work)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        // Behind the window's thread for the processor: it has the user to answer.
        setpriority(PRIO_PROCESS, 0, kHelperNiceness);
        const int nothing = open("/dev/null", O_RDWR);
        for (int stream = 0; stream <= 2; ++stream) dup2(nothing, stream);
        dup2(pipeFds[1], 3);
        close_range(4, ~0U, 0);
        work(3);
        _exit(0);
    }
    close(pipeFds[1]);
    return HelperProcess{pid, pipeFds[0]};
}

void EndHelper(const HelperProcess& helper, bool kill)
{
    close(helper.output);
    if (kill) ::kill(helper.pid, SIGKILL);
    while (waitpid(helper.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

#endif

}  // namespace suite

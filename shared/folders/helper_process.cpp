#include "helper_process.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace suite {

namespace {

/// How much a helper or a worker thread gives way to the window's thread.
constexpr int kHelperNiceness = 10;

}  // namespace

void GiveWayToWindow()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kHelperNiceness);
}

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

}  // namespace suite

#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>

// A request to a file system that never answers can hold a thread for good:
// once the file system has taken a FUSE request, not even the process's end
// interrupts the thread waiting for it, and the process cannot finish. Such
// requests are made in a helper process instead; if it hangs, the program
// still ends, and the helper ends when the file system answers.

namespace suite {

struct HelperProcess {
    pid_t pid;
    int output;  ///< the read end of what the helper writes
};

/// Forks a helper that runs `work` with the write end of a pipe and exits
/// (built with AddressSanitizer, starts a thread that does, instead).
/// The helper keeps no other descriptor of the program (its standard streams
/// go to /dev/null), so a hung helper holds no pipe of anyone open. `work`
/// may use system calls and plain C++ of our own (glibc's fork leaves malloc
/// usable in the child), but no Qt and no other lock that another thread of
/// the program may have held at the fork.
std::optional<HelperProcess> StartHelper(const std::function<void(int output)>& work);

/// Lowers the calling thread's priority, as every helper's: a worker thread
/// calls it, so that reading a big folder never slows the window down.
void GiveWayToWindow();

/// Closes the helper's output, kills it when asked (it may be hung) and
/// waits for it to end; call it on a thread that may wait for ever.
void EndHelper(const HelperProcess& helper, bool kill);

}  // namespace suite

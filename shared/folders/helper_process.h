#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "helper_protocol.h"

// A request to a file system that never answers can hold a thread for good:
// once the file system has taken a FUSE request, not even the process's end
// interrupts the thread waiting for it, and the process cannot finish. Such
// requests are made in a helper process instead, the suite's own
// solventsuite-fs-helper; if it hangs, the program still ends, and the
// helper ends when the file system answers.

namespace suite {

struct HelperProcess {
    pid_t pid;
    int output;  ///< the read end of the helper's standard output: its reply frames
};

/// Where the helper program is: $SOLVENTSUITE_FS_HELPER when set (the tests,
/// which live deeper than the programs), else kFileSystemHelper from the
/// program's own folder, in the build tree as when installed.
std::string HelperProgram();

/// Starts a helper and hands it `request`, waiting until `deadline` at most
/// for it to take it (a helper that has not taken it by then just never
/// answers). Its standard error goes to /dev/null, and it keeps no other
/// descriptor of the program, so a hung helper holds no pipe of anyone open.
/// nullopt when no helper could be started.
std::optional<HelperProcess> StartHelper(const fs::Request& request,
                                         std::chrono::steady_clock::time_point deadline =
                                             std::chrono::steady_clock::time_point::max());

/// Lowers the calling thread's priority, as every helper's: a worker thread
/// calls it, so that reading a big folder never slows the window down.
void GiveWayToWindow();

/// Closes the helper's output, kills it when asked (it may be hung) and
/// waits for it to end; call it on a thread that may wait for ever.
void EndHelper(const HelperProcess& helper, bool kill);

}  // namespace suite

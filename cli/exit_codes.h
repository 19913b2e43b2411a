#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "run_errors.h"

// The tool's exit codes, a run that a signal stopped, and how the tool says a
// message on standard error. The errors that end a run are the application's
// (run_errors.h).

namespace cli {

enum ExitCode : int {
    kExitComputed = 0,   ///< every row was computed
    kExitUsage = 1,      ///< the command line is wrong
    kExitBadInput = 2,   ///< an input is not valid, cannot be read, or an output cannot be written
    kExitRowFaults = 3,  ///< some rows (or the fit) have no result
    kExitInterrupted = 130,  ///< stopped by SIGINT (Ctrl+C), 128 + 2, before the output was whole
    kExitTerminated = 143,   ///< stopped by SIGTERM, 128 + 15, before the output was whole
};

/// The exit codes as --help and the man pages list them.
extern const char* const kExitCodeHelp;

/// A run stopped by SIGINT or SIGTERM before its output was whole; the
/// message says how far it got. Exit 130 or 143.
class InterruptedError : public std::runtime_error {
public:
    InterruptedError(int signal, const std::string& message);
    int ExitCode() const { return exitCode_; }

private:
    int exitCode_;
};

/// Says "solventsuite: MESSAGE" on standard error, on one line: every control
/// character in it (a user's text) is written as \n, \t or \xHH, as
/// suite::document::OneLine writes it. Every message of the tool goes here.
void Say(std::string_view message);

}  // namespace cli

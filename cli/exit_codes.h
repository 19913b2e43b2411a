#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The tool's exit codes, the errors that end a run early, and how the tool
// says a message on standard error.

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

/// A command line that is wrong: an unknown --set key, a bad range. The
/// message is what follows "solventsuite: ".
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

/// An input that is not valid or cannot be read, with its place:
/// "FILE:LINE:COLUMN: what is wrong", or the option's name for the place.
class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

/// A fault that leaves the whole result empty (transfit's fit): exit 3.
class ResultError : public std::runtime_error {
public:
    explicit ResultError(const std::string& message) : std::runtime_error(message) {}
};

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

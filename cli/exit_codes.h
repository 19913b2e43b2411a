#pragma once

#include <stdexcept>
#include <string>

// The tool's exit codes and the two errors that end a run early.

namespace cli {

enum ExitCode : int {
    kExitComputed = 0,   ///< every row was computed
    kExitUsage = 1,      ///< the command line is wrong
    kExitBadInput = 2,   ///< an input is not valid, cannot be read, or an output cannot be written
    kExitRowFaults = 3,  ///< some rows (or the fit) have no result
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

}  // namespace cli

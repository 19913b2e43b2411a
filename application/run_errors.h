#pragma once

#include <stdexcept>
#include <string>

// The errors that end a run early, thrown by reading a program's parameters
// and caught by the command line (its exit codes) and by Python (its
// exceptions).

namespace application {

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

}  // namespace application

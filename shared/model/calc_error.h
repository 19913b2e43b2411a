#pragma once

#include <stdexcept>
#include <string>

namespace suite {

/// What went wrong; the window shows every kind the same way, but the
/// evaluation of transfit catches some kinds on purpose.
enum class ErrorKind {
    Conversion,        ///< a text that is not a number or not an integer
    DivideByZero,      ///< floating-point division by zero, ln(0)
    Overflow,          ///< a result beyond the double range
    InvalidOperation,  ///< 0/0, ln of a negative number
    InputOutput,       ///< a failed write or close of a file
    NoSolution,        ///< a search that reached its bound without an answer
    OutOfDomain,       ///< an input outside the range its model accepts
};

/// The one error type of the suite: it carries the exact text the user sees.
class CalcError : public std::runtime_error {
public:
    CalcError(ErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind), message_(message) {}

    ErrorKind kind() const { return kind_; }

    /// The whole message; what() stops at a NUL the user's text may hold.
    const std::string& message() const { return message_; }

private:
    ErrorKind kind_;
    std::string message_;
};

/// The three floating-point faults with their messages.
[[noreturn]] void ThrowDivideByZero();
[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalidOperation();

/// An input/output failure with the system error number `err` (errno).
[[noreturn]] void ThrowInputOutput(int err);

}  // namespace suite

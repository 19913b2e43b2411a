#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace suite {

/// What went wrong; the window shows every kind the same way, but the
/// evaluation of transfit catches some kinds on purpose.
enum class ErrorKind {
    Conversion,        ///< a text that is not a number
    IntegerConversion, ///< a text that is not an integer
    DivideByZero,      ///< floating-point division by zero, ln(0)
    Overflow,          ///< a result beyond the double range
    InvalidOperation,  ///< 0/0, ln of a negative number
    InputOutput,       ///< a failed write or close of a file
    NoSolution,        ///< a search that reached its bound without an answer
    OutOfDomain,       ///< an input outside the range its model accepts
};

/// What a message quotes besides its kind.
struct ErrorData {
    std::string text;               ///< the text that is not a number (Conversion, IntegerConversion)
    std::optional<int> errorNumber; ///< the system's error number of an input/output failure (errno)
    /// A message composed where the fault is found, in the one language its
    /// readers share: the refusals and failed searches of a model, a
    /// document's save failure, a window's field named in its own words.
    std::string statement;
};

/// The one error type of the suite: a kind and its data; each audience
/// formats them (WindowMessage, EnglishMessage).
class CalcError : public std::runtime_error {
public:
    CalcError(ErrorKind kind, ErrorData data);

    /// A fault with a message composed where it is found.
    CalcError(ErrorKind kind, std::string statement)
        : CalcError(kind, ErrorData{.text = {}, .errorNumber = {}, .statement = std::move(statement)}) {}

    ErrorKind kind() const { return kind_; }
    const ErrorData& data() const { return data_; }

    /// The windows' message (what() is the same, but stops at a NUL the
    /// user's text may hold).
    std::string message() const;

private:
    ErrorKind kind_;
    ErrorData data_;
};

/// The windows' text: "'abc' は浮動小数点数ではありません", "0 による浮動小数点数除算",
/// "I/O エラー 28 (No space left on device)"; a statement as it is.
std::string WindowMessage(ErrorKind kind, const ErrorData& data);

/// The error in English, for the command line and Python: "'abc' is not a
/// number", "division by zero", "I/O error: No space left on device"; a
/// statement as it is.
std::string EnglishMessage(const CalcError& error);

/// The three floating-point faults.
[[noreturn]] void ThrowDivideByZero();
[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalidOperation();

/// An input/output failure with the system error number `err` (errno).
[[noreturn]] void ThrowInputOutput(int err);

}  // namespace suite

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

/// A quantity against the bound it fails, as a message quotes it: "the
/// total pressure does not reach 760 mmHg".
struct BoundData {
    std::string quantity;  ///< as the message names it: "the total pressure"
    std::string relation;  ///< "does not reach"
    double bound = 0.0;    ///< in `unit`, quoted as its shortest text
    std::string unit;      ///< "mmHg"; empty for a bound without a unit
};

/// What a message quotes besides its kind.
struct ErrorData {
    std::string text;               ///< the text that is not a number (Conversion, IntegerConversion)
    std::optional<int> errorNumber; ///< the system's error number of an input/output failure (errno)
    /// A message composed where the fault is found, in the one language its
    /// readers share, for a message of no other shape: the refusals of a
    /// model, a document's save failure, a window's field named in its own
    /// words. When set, it is the message.
    std::string statement;
    /// What a search looked for (NoSolution): "bubble temperature". The
    /// message is then "No <sought> found: <why>.", why the bound or the reason.
    std::string sought;
    std::optional<BoundData> bound;  ///< the bound an input or a search fails (OutOfDomain, NoSolution)
    std::string reason;              ///< why, where no bound says it: "the search did not converge"
};

/// The one error type of the suite: a kind and its data; each audience
/// formats them (WindowMessage, EnglishMessage).
class CalcError : public std::runtime_error {
public:
    CalcError(ErrorKind kind, ErrorData data);

    /// A fault with a message composed where it is found.
    CalcError(ErrorKind kind, std::string statement)
        : CalcError(kind, ErrorData{.text = {}, .errorNumber = {}, .statement = std::move(statement), .sought = {}, .bound = {}, .reason = {}}) {}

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
/// "I/O エラー 28 (No space left on device)"; a statement as it is; a search
/// or an input that fails its bound as in English, the words of its model.
std::string WindowMessage(ErrorKind kind, const ErrorData& data);

/// The error in English, for the command line and Python: "'abc' is not a
/// number", "division by zero", "I/O error: No space left on device"; a
/// statement as it is; "No bubble temperature found: the total pressure does
/// not reach 760 mmHg." from its parts.
std::string EnglishMessage(const CalcError& error);

/// The three floating-point faults.
[[noreturn]] void ThrowDivideByZero();
[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalidOperation();

/// An input/output failure with the system error number `err` (errno).
[[noreturn]] void ThrowInputOutput(int err);

}  // namespace suite

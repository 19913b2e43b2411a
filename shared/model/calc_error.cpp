#include "calc_error.h"

#include <cstring>
#include <utility>

#include "number_text.h"

namespace suite {

CalcError::CalcError(ErrorKind kind, ErrorData data)
    : std::runtime_error(WindowMessage(kind, data)), kind_(kind), data_(std::move(data))
{
}

std::string CalcError::message() const { return WindowMessage(kind_, data_); }

void ThrowDivideByZero() { throw CalcError(ErrorKind::DivideByZero, ErrorData{}); }

void ThrowOverflow() { throw CalcError(ErrorKind::Overflow, ErrorData{}); }

void ThrowInvalidOperation() { throw CalcError(ErrorKind::InvalidOperation, ErrorData{}); }

void ThrowInputOutput(int err)
{
    throw CalcError(ErrorKind::InputOutput, ErrorData{.text = {}, .errorNumber = err, .statement = {}, .sought = {}, .bound = {}, .reason = {}});
}

namespace {

/// The message of a search without an answer or an input outside its model,
/// from its parts: "No bubble temperature found: the total pressure does not
/// reach 760 mmHg."; a statement as it is.
std::string RefusalMessage(const ErrorData& data)
{
    if (!data.statement.empty()) return data.statement;
    std::string why = data.reason;
    if (data.bound) {
        const BoundData& b = *data.bound;
        why = b.quantity + " " + b.relation + " " + ShortestText(b.bound) + (b.unit.empty() ? "" : " " + b.unit);
    }
    if (data.sought.empty()) return why;
    return "No " + data.sought + " found: " + why + ".";
}

}  // namespace

// Neither switch has a default: -Wswitch names a kind one of them forgets.

std::string WindowMessage(ErrorKind kind, const ErrorData& data)
{
    if (!data.statement.empty()) return data.statement;
    switch (kind) {
    case ErrorKind::Conversion:
        return "'" + data.text + "' は浮動小数点数ではありません";
    case ErrorKind::IntegerConversion:
        return "'" + data.text + "' は整数ではありません";
    case ErrorKind::DivideByZero:
        return "0 による浮動小数点数除算";
    case ErrorKind::Overflow:
        return "浮動小数点数のオーバーフロー";
    case ErrorKind::InvalidOperation:
        return "不正な浮動小数点数演算命令";
    case ErrorKind::InputOutput: {
        const int err = data.errorNumber.value_or(0);
        return "I/O エラー " + std::to_string(err) + " (" + std::strerror(err) + ")";
    }
    case ErrorKind::NoSolution:
    case ErrorKind::OutOfDomain:
        return RefusalMessage(data);
    }
    return data.statement;
}

std::string EnglishMessage(const CalcError& error)
{
    const ErrorData& data = error.data();
    switch (error.kind()) {
    case ErrorKind::Conversion:
        return "'" + data.text + "' is not a number";
    case ErrorKind::IntegerConversion:
        return "'" + data.text + "' is not a whole number";
    case ErrorKind::DivideByZero:
        return "division by zero";
    case ErrorKind::Overflow:
        return "floating-point overflow";
    case ErrorKind::InvalidOperation:
        return "invalid floating-point operation";
    case ErrorKind::InputOutput:
        // A document's failure names its path in the statement, but the
        // command line says the system's reason when there is one.
        if (data.errorNumber) return std::string("I/O error: ") + std::strerror(*data.errorNumber);
        return data.statement;
    case ErrorKind::NoSolution:
    case ErrorKind::OutOfDomain:
        return RefusalMessage(data);
    }
    return data.statement;
}

}  // namespace suite

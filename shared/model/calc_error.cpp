/*
 * Throws the suite's arithmetic and I/O faults with Japanese texts, and builds the English text of
 * a caught error from its kind and detail.
 */
#include "calc_error.h"

#include <cstring>

namespace suite {

void ThrowDivideByZero()
{
    throw CalcError(ErrorKind::DivideByZero, "0 による浮動小数点数除算");
}

void ThrowOverflow()
{
    throw CalcError(ErrorKind::Overflow, "浮動小数点数のオーバーフロー");
}

void ThrowInvalidOperation()
{
    throw CalcError(ErrorKind::InvalidOperation, "不正な浮動小数点数演算命令");
}

void ThrowInputOutput(int err)
{
    // The bare number goes along as the detail, from which EnglishMessage looks the system text up
    // again.
    throw CalcError(ErrorKind::InputOutput,
                    "I/O エラー " + std::to_string(err) + " (" + std::strerror(err) + ")", std::to_string(err));
}

std::string EnglishMessage(const CalcError& error)
{
    switch (error.kind()) {
    case ErrorKind::Conversion:
        return "'" + error.detail() + "' is not a number";
    case ErrorKind::IntegerConversion:
        return "'" + error.detail() + "' is not a whole number";
    case ErrorKind::DivideByZero:
        return "division by zero";
    case ErrorKind::Overflow:
        return "floating-point overflow";
    case ErrorKind::InvalidOperation:
        return "invalid floating-point operation";
    case ErrorKind::InputOutput:
        // std::stoi throws on an empty text, so an error without a number keeps its own message.
        if (error.detail().empty()) return error.message();
        return std::string("I/O error: ") + std::strerror(std::stoi(error.detail()));
    case ErrorKind::NoSolution:
        return error.message();
    }
    // Reached by kinds without a case, such as OutOfDomain.
    return error.message();
}

}  // namespace suite

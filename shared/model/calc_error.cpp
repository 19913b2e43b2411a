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
    throw CalcError(ErrorKind::InputOutput,
                    "I/O エラー " + std::to_string(err) + " (" + std::strerror(err) + ")");
}

}  // namespace suite

#pragma once

// Arithmetic that raises the suite's floating-point faults where they happen:
// division by zero, overflow (a finite operation with an infinite result) and
// invalid operations (0/0, ln of a negative number). Underflow is silent: the
// value becomes 0 or a denormal and the calculation goes on.

#include <cmath>

#include "calc_error.h"

namespace suite {

/// Raises the fault of a result that is not finite (see Checked).
[[noreturn]] void ThrowNonFinite(double result);

/// Checks the result of +, - or * on finite operands: infinite is an
/// overflow, NaN an invalid operation. Returns the value unchanged. Inline,
/// since the models check every step of their sums.
inline double Checked(double result)
{
    if (!std::isfinite(result)) ThrowNonFinite(result);
    return result;
}

/// a / b; b = 0 is a division by zero, or an invalid operation when a is 0 too.
/// Inline too: the row loops of the command line and the Python module divide
/// several times a row.
inline double CheckedDivide(double a, double b)
{
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a)) ThrowInvalidOperation();
        ThrowDivideByZero();
    }
    return Checked(a / b);
}

/// e^x; a result beyond the double range is an overflow.
double CheckedExp(double x);

/// Natural logarithm; ln(0) is a division by zero, ln of a negative number an
/// invalid operation.
double CheckedLn(double x);

/// b^x: 1 for x = 0; 0 for b = 0 and x > 0; a whole x by repeated squaring
/// (a negative base works, a negative x inverts); otherwise exp(x * ln b).
double CheckedPower(double b, double x);

}  // namespace suite

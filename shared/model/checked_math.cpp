#include "checked_math.h"

#include <cmath>
#include <limits>

#include "calc_error.h"

namespace suite {

void ThrowNonFinite(double result)
{
    if (std::isnan(result)) ThrowInvalidOperation();
    ThrowOverflow();
}

double CheckedExp(double x)
{
    if (std::isnan(x)) ThrowInvalidOperation();
    return Checked(std::exp(x));
}

double CheckedLn(double x)
{
    if (std::isnan(x) || x < 0.0) ThrowInvalidOperation();
    if (x == 0.0) ThrowDivideByZero();
    return Checked(std::log(x));
}

namespace {

/// b^n for a whole n >= 0 by repeated squaring, every product checked.
/// The last squaring is skipped so that it cannot overflow needlessly.
double WholePower(double b, unsigned long long n)
{
    double result = 1.0;
    while (true) {
        if (n & 1u) result = Checked(result * b);
        n >>= 1;
        if (n == 0) return result;
        b = Checked(b * b);
    }
}

}  // namespace

double CheckedPower(double b, double x)
{
    if (std::isnan(b) || std::isnan(x)) ThrowInvalidOperation();
    if (x == 0.0) return 1.0;
    if (b == 0.0 && x > 0.0) return 0.0;
    // Whole exponents of any size the integer path can hold; larger ones are
    // all even and go through exp(x ln b), which needs b > 0 anyway.
    constexpr double kLargestWhole = 9007199254740992.0;  // 2^53
    if (std::trunc(x) == x && std::fabs(x) <= kLargestWhole) {
        const double magnitude = WholePower(b, static_cast<unsigned long long>(std::fabs(x)));
        return x < 0.0 ? CheckedDivide(1.0, magnitude) : magnitude;
    }
    return CheckedExp(Checked(x * CheckedLn(b)));
}

}  // namespace suite

#pragma once

#include <string>

// An independent reference for number text: the exact decimal expansion of a
// double by big-integer arithmetic, and rounding half away from zero on it.

namespace suite::testing {

/// The exact value of |x| (finite, non-zero) as decimal digits without leading
/// zeros and the decimal exponent of the first digit: 0.0625 is "625", -2.
struct ExactDecimal {
    std::string digits;
    int exponent = 0;
};
ExactDecimal ExactExpansion(double x);

/// Fixed text as the windows show it: rounded once at the tighter of
/// `digits` decimals and `precision` significant digits; the general form
/// beyond `precision` integer digits.
std::string ReferenceFixed(double x, int precision, int digits);

/// Exponent text with `precision` significant digits.
std::string ReferenceExponent(double x, int precision, int expDigits);

}  // namespace suite::testing

#pragma once

#include <string>
#include <string_view>

// Number text: the conversions between field texts and numbers that every
// window of the suite uses, with their exact error messages and rounding.

namespace suite {

/// Text to number. Grammar (blank means the space character only):
///   blanks* [+|-] digits* [. digits*] [(E|e) [+|-] digits+] blanks*
/// with at least one digit before or after the point, so ".5", "5." and
/// "+5" are numbers and "." is not. Everything else is not a number: the
/// empty text, blanks alone, a tab, "1e", "1e+", "inf", "nan", "0x1p3",
/// "1,5", "--1", and a value beyond the double range such as "1e400".
/// A value too small for a double becomes 0 or a denormal ("1e-400" is 0).
/// Throws CalcError(Conversion) quoting the text (the windows read
/// "'<text>' は浮動小数点数ではありません").
double TextToFloat(std::string_view text);

/// The shortest text that reads back to the same double ("0.1", "1e-07";
/// "nan" and "inf" for those, which TextToFloat refuses).
std::string ShortestText(double value);

/// Text to integer. Grammar: blanks* [+|-] (digits+ | ($|0x|0X) hexdigits+),
/// nothing after it (trailing blanks included). The value with its sign must
/// fit a 32-bit signed integer ("$7FFFFFFF" and "-2147483648" do,
/// "2147483648" and "$80000000" do not).
/// Throws CalcError(IntegerConversion) quoting the text (the windows read
/// "'<text>' は整数ではありません").
int TextToInteger(std::string_view text);

/// Fixed text: "-" if negative, the value rounded once (half away from zero
/// on its exact binary value) to `digits` decimals or to `precision`
/// significant digits, whichever keeps fewer, then written with exactly
/// `digits` decimals (at least "0" before the point). A value with more than
/// `precision` integer digits is written in the general form instead:
/// `precision` significant digits without trailing zeros, "E", "-" only for a
/// negative exponent, at least `digits` exponent digits (1234567 at 6, 2 is
/// "1.23457E06"). A value that rounds to zero is written without a sign.
std::string FormatFixed(double value, int precision, int digits);

/// Exponent text: "-" if negative, one digit, ".", precision - 1 digits, "E",
/// the exponent's sign, at least `expDigits` exponent digits; rounded half
/// away from zero on the exact value. (4, 2) turns 2.54E-9 into "2.540E-09".
std::string FormatExponent(double value, int precision, int expDigits);

}  // namespace suite

#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc_error.h"

namespace suite {

namespace {

[[noreturn]] void ThrowNotAFloat(std::string_view text)
{
    throw CalcError(ErrorKind::Conversion,
                    ErrorData{.text = std::string(text), .errorNumber = {}, .statement = {}, .sought = {}, .bound = {}, .reason = {}});
}

[[noreturn]] void ThrowNotAnInteger(std::string_view text)
{
    throw CalcError(ErrorKind::IntegerConversion,
                    ErrorData{.text = std::string(text), .errorNumber = {}, .statement = {}, .sought = {}, .bound = {}, .reason = {}});
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

// ---- rounding on the exact value -------------------------------------------

/// A non-negative decimal d1.d2d3... x 10^exponent; no digits means zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

/// `count` significant digits of a > 0 as to_chars gives them (correctly
/// rounded, ties to even), with the decimal exponent of the first digit.
Decimal ScientificDigits(double a, int count)
{
    std::string buffer(static_cast<std::size_t>(count) + 16, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), a,
                                      std::chars_format::scientific, count - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t ePos = text.find('e');
    Decimal d;
    for (char c : text.substr(0, ePos))
        if (IsDigit(c)) d.digits += c;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    d.exponent);
    return d;
}

/// Rounds a > 0 to `significant` digits, half away from zero on its exact
/// binary value (0.0625 to 2 digits is 0.063, where to_chars gives 0.062).
/// A count of 0 rounds below the first digit: the result is zero or one unit
/// of the next higher place (0.06 at 0 digits is 0.1, 0.04 is zero).
Decimal RoundSignificant(double a, int significant)
{
    if (significant < 0) return {};
    // 24 guard digits decide every case but a tail that reads exactly
    // "5000...": only the exact expansion (at most 767 digits) tells a true
    // tie from a value just below or above it.
    constexpr int kGuardDigits = 24;
    constexpr int kExactDigits = 800;
    Decimal d = ScientificDigits(a, significant + kGuardDigits);
    auto tailIsHalf = [&] {
        return d.digits[significant] == '5' &&
               std::all_of(d.digits.begin() + significant + 1, d.digits.end(), [](char c) { return c == '0'; });
    };
    if (tailIsHalf() && significant + kGuardDigits < kExactDigits) d = ScientificDigits(a, kExactDigits);
    const bool roundUp = d.digits[significant] >= '5';
    d.digits.resize(static_cast<std::size_t>(significant));
    if (!roundUp) {
        if (significant == 0) return {};
        return d;
    }
    int i = significant - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        // Carry out of the first digit: 9.99 -> 10.0, one more integer digit.
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        if (significant == 0) d.digits = "1";
        ++d.exponent;
    }
    return d;
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string ExponentPart(int exponent, bool plusSign, int minDigits)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    if (exponent < 0) return "E-" + digits;
    return (plusSign ? "E+" : "E") + digits;
}

/// The general form for a value of more integer digits than the precision.
std::string GeneralText(bool negative, double a, int precision, int expDigits)
{
    Decimal d = RoundSignificant(a, precision);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string text = negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    return text + ExponentPart(d.exponent, false, expDigits);
}

}  // namespace

double TextToFloat(std::string_view text)
{
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t mantissaStart = i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++intDigits;
    const std::size_t pointPos = i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) ThrowNotAFloat(text);
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);
            ++i, ++expDigits;
        }
        if (expDigits == 0) ThrowNotAFloat(text);
        if (expNegative) exponent = -exponent;
    }
    const std::size_t end = i;
    if (SkipBlanks(text, end) != text.size()) ThrowNotAFloat(text);

    // from_chars takes a leading "-" but not "+": hand it the digits alone.
    double value = 0.0;
    const auto result = std::from_chars(text.data() + mantissaStart, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal place of the first
        // non-zero digit: "123e306" sits at 10^308, "0.01e-322" at 10^-324.
        std::size_t k = mantissaStart;
        while (text[k] == '0' || text[k] == '.') ++k;
        const long place = k < pointPos ? static_cast<long>(pointPos - k) - 1 : -static_cast<long>(k - pointPos);
        if (place + exponent > 0) ThrowNotAFloat(text);
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + end) {
        ThrowNotAFloat(text);
    }
    return negative ? -value : value;
}

std::string ShortestText(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

int TextToInteger(std::string_view text)
{
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16, ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16, i += 2;
    }
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;  // |INT_MIN|
    std::int64_t magnitude = 0;
    std::size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
        const int v = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (v < 0) ThrowNotAnInteger(text);
        magnitude = std::min(magnitude * base + v, kLimit + 1);
    }
    if (digits == 0) ThrowNotAnInteger(text);
    if (magnitude > (negative ? kLimit : kLimit - 1)) ThrowNotAnInteger(text);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string FormatFixed(double value, int precision, int digits)
{
    if (!std::isfinite(value)) return NonFiniteText(value);
    precision = std::max(precision, 1);
    digits = std::max(digits, 0);
    const bool negative = std::signbit(value);
    const double a = std::fabs(value);
    const std::string zeroText = "0" + (digits > 0 ? "." + std::string(static_cast<std::size_t>(digits), '0') : "");
    if (a == 0.0) return zeroText;

    const int exponent = ScientificDigits(a, 1 + 24).exponent;
    if (exponent + 1 > precision) return GeneralText(negative, a, precision, digits);
    // One rounding at the tighter limit: 110.62473 at precision 6 and 2
    // decimals keeps 2 decimals ("110.62"); 1234.5678 at 6 and 4 keeps 2.
    const int decimals = std::min(digits, precision - (exponent + 1));
    const Decimal d = RoundSignificant(a, exponent + 1 + decimals);
    if (d.digits.empty()) return zeroText;
    if (d.exponent + 1 > precision) return GeneralText(negative, a, precision, digits);

    // Lay the digits out on their decimal places, then pad to `digits` decimals.
    std::string text = negative ? "-" : "";
    const int integerDigits = d.exponent + 1;
    for (int place = std::max(integerDigits, 1) - 1; place >= -digits; --place) {
        if (place == -1) text += '.';
        const int index = integerDigits - 1 - place;
        text += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
    }
    return text;
}

std::string FormatExponent(double value, int precision, int expDigits)
{
    if (!std::isfinite(value)) return NonFiniteText(value);
    precision = std::max(precision, 1);
    const bool negative = std::signbit(value);
    const double a = std::fabs(value);
    Decimal d;
    if (a == 0.0) {
        d.digits.assign(static_cast<std::size_t>(precision), '0');
    } else {
        d = RoundSignificant(a, precision);
    }
    std::string text = negative && a != 0.0 ? "-" : "";
    text += d.digits[0];
    text += '.';
    text += d.digits.substr(1);
    return text + ExponentPart(d.exponent, true, expDigits);
}

}  // namespace suite

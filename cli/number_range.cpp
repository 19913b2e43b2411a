/*
 * Turns a range text into a count and values that can be asked for by index in any order. A text
 * with ':' is split into START, STOP and STEP, each checked by the number rules, re-read as an
 * exact decimal and lined up with the others as whole numbers of one power of ten; any other text
 * goes to ParseList. Value and Text then compute from k alone, so no rounding error builds up
 * along the range. They draw on the list, on 64-bit integers when those suffice, or else on GMP
 * integers rebuilt from decimal digits.
 */
#include "number_range.h"

#include <algorithm>
#include <cmath>

#include <gmpxx.h>

#include "calc_error.h"
#include "number_text.h"

namespace cli {

namespace {

constexpr double kExactInteger = 9007199254740992.0;  // 2^53: every whole number below is a double
constexpr int kMaxScaledDecimals = 22;                 // 10^22 is the last exact power of ten
constexpr long kMaxDigits = 2000;                      // of a part lined up to the range's decimals

/// A number text as typed: mantissa·10^exponent, the exponent counting the
/// decimals written ("0.050" is 50·10^-3, "1.5e2" 15·10^1).
struct TypedDecimal {
    mpz_class mantissa;
    long exponent = 0;
};

/// Reads a text already known to be a number by the windows' grammar.
TypedDecimal ReadTyped(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    long fraction = 0;
    bool afterPoint = false;
    // Drops the point and counts the digits after it: "1.50" leaves "150" with fraction 2, so the
    // typed trailing zero still counts as a decimal of the range.
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E' && text[i] != ' '; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        digits += text[i];
        if (afterPoint) ++fraction;
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = text[i] == '-';
        if (text[i] == '+' || text[i] == '-') ++i;
        // Saturates: an exponent this far out is refused by the digit limit.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000L);
        if (negativeExponent) exponent = -exponent;
    }
    TypedDecimal typed;
    // Base 10 is spelled out because GMP's default base reads a leading 0 as octal: the digits
    // "0050" of "0.050" would become 40.
    typed.mantissa = mpz_class(digits.empty() ? std::string("0") : digits, 10);
    if (negative) typed.mantissa = -typed.mantissa;
    typed.exponent = exponent - fraction;
    return typed;
}

// Calls TextToFloat only for its check and drops the double, because the exact decimal has to come
// from the text itself. A failure is reported under the part's name, as in "STEP: ...".
TypedDecimal ReadPart(std::string_view text, const char* name)
{
    try {
        suite::TextToFloat(text);
    } catch (const suite::CalcError& e) {
        throw RangeError(std::string(name) + ": " + suite::EnglishMessage(e));
    }
    return ReadTyped(text);
}

/// `typed` as a whole number of 10^-decimals.
mpz_class Scale(const TypedDecimal& typed, int decimals)
{
    // Zero leaves before the digit count, so a zero with a huge exponent is not refused for its
    // scale.
    if (typed.mantissa == 0) return 0;
    // Not negative for a nonzero part, since the constructor takes decimals at least as large as
    // every part's -exponent; the cast to unsigned below relies on that. "1e3" at 2 decimals gives
    // shift 5, that is 100000.
    const long shift = typed.exponent + decimals;
    if (static_cast<long>(mpz_sizeinbase(typed.mantissa.get_mpz_t(), 10)) + shift > kMaxDigits)
        throw RangeError("the three numbers are too far apart in scale to step exactly");
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(shift));
    return typed.mantissa * power;
}

/// A whole number of 10^-decimals, given by its decimal digits, as a
/// decimal text with that many decimals.
std::string ScaledText(std::string digits, int decimals)
{
    // The sign comes off first so that padding lands behind it: "-5" with 2 decimals becomes
    // "005", then "0.05", then "-0.05".
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
    return negative ? "-" + digits : digits;
}

bool FitsExactly(const mpz_class& value) { return std::fabs(value.get_d()) < kExactInteger; }

}  // namespace

void NumberRange::ParseList(std::string_view text)
{
    std::size_t start = 0;
    while (true) {
        // The last part has no comma after it; min turns npos into the end of the text, which also
        // ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        if (listValues_.size() == kMaxRangeValues) throw RangeError("more than 10^7 values");
        try {
            listValues_.push_back(suite::TextToFloat(part));
        } catch (const suite::CalcError& e) {
            // A lone value needs no position in its message. In a list the failing value is not
            // yet stored, hence size() + 1: "1,x" blames value 2.
            const bool oneValue = comma == text.size() && start == 0;
            throw RangeError((oneValue ? "" : "value " + std::to_string(listValues_.size() + 1) + ": ") +
                             suite::EnglishMessage(e));
        }
        listTexts_.emplace_back(part);
        if (comma == text.size()) break;
        start = comma + 1;
    }
    count_ = listValues_.size();
}

NumberRange::NumberRange(std::string_view text)
{
    const std::size_t first = text.find(':');
    const bool list = text.find(',') != std::string_view::npos;
    if (first == std::string_view::npos) {
        ParseList(text);
        return;
    }
    const std::size_t second = text.find(':', first + 1);
    if (list || second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos)
        throw RangeError("a range is START:STOP:STEP, a list V1,V2,... or one value");
    const TypedDecimal start = ReadPart(text.substr(0, first), "START");
    const TypedDecimal stop = ReadPart(text.substr(first + 1, second - first - 1), "STOP");
    const TypedDecimal step = ReadPart(text.substr(second + 1), "STEP");

    // The finest part sets the decimals for all three, and whole numbers give 0: "0:1:0.25" works
    // in hundredths, as 0, 100 and 25.
    const long decimals = std::max({0L, -start.exponent, -stop.exponent, -step.exponent});
    if (decimals > kMaxDigits) throw RangeError("the three numbers are too far apart in scale to step exactly");
    decimals_ = static_cast<int>(decimals);
    const mpz_class a = Scale(start, decimals_);
    const mpz_class b = Scale(stop, decimals_);
    const mpz_class c = Scale(step, decimals_);
    // Must come before the division below, which GMP cannot do by zero.
    if (c == 0) throw RangeError("the step is 0");
    const mpz_class span = b - a;
    // START equal to STOP passes with either sign of step, as the span is 0, and gives one value.
    if (sgn(span) * sgn(c) < 0) throw RangeError("the step leads away from STOP");
    const mpz_class steps = span / c;  // both of one sign: truncation is the floor
    // Compared before get_ui, which would cut a larger number short; >= because the count is one
    // more than the steps. "0:1:0.4" has span 10 and step 4, so 2 steps and 3 values.
    if (steps >= kMaxRangeValues) throw RangeError("more than 10^7 values");
    count_ = steps.get_ui() + 1;
    start_ = a.get_str();
    step_ = c.get_str();

    // The values run one way from a to last, so checking both ends covers everything between them.
    // The step needs its own check, since it can exceed the whole span when there is only one
    // value.
    const mpz_class last = a + steps * c;
    if (decimals_ <= kMaxScaledDecimals && FitsExactly(a) && FitsExactly(c) && FitsExactly(last)) {
        small_ = true;
        smallStart_ = a.get_si();
        smallStep_ = c.get_si();
        scale_ = std::pow(10.0, decimals_);  // exact up to 10^22
    }
}

// Does not check k, which must be below Count(). For "0:1:0.1" and k = 3 it divides 3 by 10 and
// gets the double nearest 0.3, where adding 0.1 three times would not.
double NumberRange::Value(std::uint64_t k) const
{
    if (!listValues_.empty()) return listValues_[k];
    // Both operands are exact, so one division rounds the decimal correctly.
    if (small_) return static_cast<double>(smallStart_ + static_cast<std::int64_t>(k) * smallStep_) / scale_;
    return suite::TextToFloat(Text(k));
}

std::string NumberRange::Text(std::uint64_t k) const
{
    if (!listTexts_.empty()) return listTexts_[k];
    if (small_) return ScaledText(std::to_string(smallStart_ + static_cast<std::int64_t>(k) * smallStep_), decimals_);
    const mpz_class value = mpz_class(start_, 10) + mpz_class(step_, 10) * static_cast<unsigned long>(k);
    return ScaledText(value.get_str(), decimals_);
}

}  // namespace cli

#include "number_range.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>

#include "calc_error.h"
#include "number_text.h"

namespace cli {

namespace {

constexpr double kExactInteger = 4503599627370496.0;  // 2^52: sums of two stay exact
constexpr int kMaxScaledDecimals = 22;                 // 10^22 is the last exact power of ten

/// Decimals a number text writes: digits after the point less its exponent
/// ("0.05" 2, "1e-3" 3, "1.5e2" 0). The text is already known to be a number.
int WrittenDecimals(std::string_view text)
{
    std::size_t i = 0;
    int fraction = 0;
    while (i < text.size() && text[i] != '.' && text[i] != 'e' && text[i] != 'E') ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++fraction;
            ++i;
        }
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
        exponent = std::clamp(std::strtol(std::string(text.substr(i + 1)).c_str(), nullptr, 10), -100000L, 100000L);
    const long decimals = fraction - exponent;
    return decimals < 0 ? 0 : decimals > 400 ? 400 : static_cast<int>(decimals);
}

double ReadPart(std::string_view text, const char* name)
{
    try {
        return suite::TextToFloat(text);
    } catch (const suite::CalcError& e) {
        throw RangeError(std::string(name) + ": " + e.message());
    }
}

/// value rounded to `decimals` decimals and read back: the double nearest
/// to that decimal.
double RoundToDecimals(double value, int decimals, std::string* text)
{
    char buffer[1024];  // 309 integer digits, the point and at most 400 decimals
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    double rounded = 0;
    std::from_chars(buffer, end, rounded);
    if (text) text->assign(buffer, end);
    return rounded;
}

/// A whole number of 10^-decimals written as a decimal text.
std::string ScaledText(std::int64_t scaled, int decimals)
{
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
    return negative ? "-" + digits : digits;
}

}  // namespace

NumberRange::NumberRange(std::string_view text)
{
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos)
        throw RangeError("a range is START:STOP:STEP");
    const std::string_view startText = text.substr(0, first);
    const std::string_view stopText = text.substr(first + 1, second - first - 1);
    const std::string_view stepText = text.substr(second + 1);
    start_ = ReadPart(startText, "START");
    const double stop = ReadPart(stopText, "STOP");
    step_ = ReadPart(stepText, "STEP");
    if (step_ == 0.0) throw RangeError("the step is 0");
    const double span = stop - start_;
    if ((span > 0.0 && step_ < 0.0) || (span < 0.0 && step_ > 0.0)) throw RangeError("the step leads away from STOP");
    const double steps = std::round(span / step_);
    if (!(steps < static_cast<double>(kMaxRangeValues))) throw RangeError("more than 10^7 values");
    count_ = static_cast<std::uint64_t>(steps) + 1;
    decimals_ = std::max({WrittenDecimals(startText), WrittenDecimals(stopText), WrittenDecimals(stepText)});

    if (decimals_ <= kMaxScaledDecimals) {
        scale_ = std::pow(10.0, decimals_);  // exact up to 10^22
        const double scaledStart = std::round(start_ * scale_);
        const double scaledStep = std::round(step_ * scale_);
        const double scaledLast = scaledStart + steps * scaledStep;
        if (std::fabs(scaledStart) < kExactInteger && std::fabs(scaledStep) < kExactInteger &&
            std::fabs(scaledLast) < kExactInteger && scaledStep != 0.0) {
            scaled_ = true;
            scaledStart_ = static_cast<std::int64_t>(scaledStart);
            scaledStep_ = static_cast<std::int64_t>(scaledStep);
        }
    }
}

double NumberRange::Value(std::uint64_t k) const
{
    // Both operands are exact, so one division rounds the decimal correctly.
    if (scaled_) return static_cast<double>(scaledStart_ + static_cast<std::int64_t>(k) * scaledStep_) / scale_;
    return RoundToDecimals(start_ + static_cast<double>(k) * step_, decimals_, nullptr);
}

std::string NumberRange::Text(std::uint64_t k) const
{
    if (scaled_) return ScaledText(scaledStart_ + static_cast<std::int64_t>(k) * scaledStep_, decimals_);
    std::string text;
    RoundToDecimals(start_ + static_cast<double>(k) * step_, decimals_, &text);
    return text;
}

}  // namespace cli

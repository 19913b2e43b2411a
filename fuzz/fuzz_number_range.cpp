// Fuzzes the range parser: any text is a range or a RangeError. A range has
// 1 to 10^7 values, each finite and each value's text reading back as the
// value itself. START:STOP:STEP, against exact rational arithmetic on the
// three texts: its count is floor((STOP - START)/STEP) + 1, its texts are
// START + k·STEP, and no value passes STOP. A list (or one value): a value
// per comma-separated part, its text the part as typed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gmpxx.h>

#include "calc_error.h"
#include "number_range.h"
#include "number_text.h"

namespace {

/// The exact value of a number text of the windows' grammar, as a fraction:
/// its digits over the power of ten of its decimals, times 10^exponent.
mpq_class ExactValue(std::string_view text)
{
    std::string digits = "0";
    long decimals = 0, exponent = 0;
    bool negative = false, afterPoint = false, inExponent = false, negativeExponent = false;
    for (const char c : text) {
        if (c == ' ') continue;
        if (c == 'e' || c == 'E') {
            inExponent = true;
        } else if (inExponent) {
            if (c == '-') negativeExponent = true;
            if (c >= '0' && c <= '9') exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        } else if (c == '-') {
            negative = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            if (afterPoint) ++decimals;
        }
    }
    const long power = (negativeExponent ? -exponent : exponent) - decimals;
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(power)));
    mpq_class value(mpz_class(digits, 10));
    value = power >= 0 ? mpq_class(value * ten) : mpq_class(value / ten);
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

void CheckValue(const cli::NumberRange& range, std::uint64_t k, const mpq_class& start, const mpq_class& step,
                double stop, bool upwards)
{
    const double value = range.Value(k);
    if (!std::isfinite(value)) std::abort();
    if (upwards ? value > stop : value < stop) std::abort();
    const std::string text = range.Text(k);
    if (ExactValue(text) != start + step * mpq_class(static_cast<unsigned long>(k))) std::abort();
    try {
        if (suite::TextToFloat(text) != value) std::abort();
    } catch (const suite::CalcError&) {
        std::abort();
    }
}

/// A list's parts against its values and texts; false when `text` is not
/// a list (it has a ':').
bool CheckList(const cli::NumberRange& range, std::string_view text)
{
    if (text.find(':') != std::string_view::npos) return false;
    std::uint64_t k = 0;
    for (std::size_t start = 0;; ++k) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        if (k >= range.Count() || range.Text(k) != part) std::abort();
        try {
            if (suite::TextToFloat(part) != range.Value(k) || !std::isfinite(range.Value(k))) std::abort();
        } catch (const suite::CalcError&) {
            std::abort();
        }
        if (comma == text.size()) break;
        start = comma + 1;
    }
    if (k + 1 != range.Count()) std::abort();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const cli::NumberRange range(text);
        if (range.Count() < 1 || range.Count() > cli::kMaxRangeValues) std::abort();
        if (CheckList(range, text)) return 0;
        if (text.find(',') != std::string::npos) std::abort();  // a range has no list in it
        const std::size_t first = text.find(':'), second = text.find(':', first + 1);
        const std::string_view stopText = std::string_view(text).substr(first + 1, second - first - 1);
        const mpq_class start = ExactValue(std::string_view(text).substr(0, first));
        const mpq_class stop = ExactValue(stopText);
        const mpq_class step = ExactValue(std::string_view(text).substr(second + 1));
        const mpq_class steps = (stop - start) / step;
        mpz_class whole;
        mpz_fdiv_q(whole.get_mpz_t(), steps.get_num_mpz_t(), steps.get_den_mpz_t());
        if (whole + 1 != static_cast<unsigned long>(range.Count())) std::abort();
        const bool upwards = step > 0;
        const double stopValue = suite::TextToFloat(stopText);
        for (const std::uint64_t k : {std::uint64_t{0}, range.Count() / 2, range.Count() - 1})
            CheckValue(range, k, start, step, stopValue, upwards);
    } catch (const cli::RangeError&) {
    }
    return 0;
}

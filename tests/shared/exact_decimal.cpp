/*
 * Turns a double into its exact decimal digits with base 10^9 integer arithmetic, then rounds
 * those digits as text to build fixed, general or exponent strings. The two Reference functions
 * write zero themselves, because a zero has no first significant digit, and pass other values
 * through ExactExpansion and RoundAtPlace. Rounding starts from the exact digits each time, even
 * when fixed text falls back to the general form, so no value is rounded twice.
 */
#include "exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace suite::testing {

namespace {

/// A non-negative integer in base 10^9, least significant limb first.
using BigInt = std::vector<std::uint32_t>;
constexpr std::uint32_t kBase = 1000000000;

// Multiplies in place. The carry stays below factor, so with limbs below 10^9 and factors up to
// 2^29 a product stays under 2^59.
void MultiplySmall(BigInt& n, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kBase);
        carry = product / kBase;
    }
    while (carry > 0) {
        n.push_back(static_cast<std::uint32_t>(carry % kBase));
        carry /= kBase;
    }
}

// Needs at least one limb and a non-zero top limb, or the digit count would be wrong. Lower limbs
// are padded to nine digits: limbs {5, 1} give "1" and "000000005", that is 1000000005.
std::string ToDecimal(const BigInt& n)
{
    std::string text = std::to_string(n.back());
    for (auto limb = n.rbegin() + 1; limb != n.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        text += std::string(9 - part.size(), '0') + part;
    }
    return text;
}

/// Rounds the exact value to the decimal place 10^place, half away from zero:
/// returns digits and the exponent of the first digit; empty digits mean zero.
ExactDecimal RoundAtPlace(const ExactDecimal& exact, int place)
{
    const int keep = exact.exponent - place + 1;  // digits before the cut
    // The value is then below a tenth of the rounding unit, so it cannot reach half of it.
    if (keep < 0) return {};
    ExactDecimal result{exact.digits.substr(0, static_cast<std::size_t>(keep)), exact.exponent};
    if (static_cast<int>(result.digits.size()) < keep) result.digits.append(keep - result.digits.size(), '0');
    // With keep 0 the first digit alone decides: 0.0006 at place -3 keeps nothing, sees a 6 and
    // becomes "1" with exponent -3.
    const bool roundUp = keep < static_cast<int>(exact.digits.size()) && exact.digits[keep] >= '5';
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
        if (i >= 0) {
            ++result.digits[i];
        } else {
            // All kept digits were nines. 9.99996 at four decimals turns 99999 into 100000 with
            // exponent 1, one digit longer than keep, which callers cut with resize.
            result.digits.insert(result.digits.begin(), '1');
            ++result.exponent;
        }
    }
    const std::size_t first = result.digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    return result;
}

std::string Exponent(int e, bool plus, int minDigits)
{
    std::string digits = std::to_string(std::abs(e));
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return std::string(e < 0 ? "E-" : (plus ? "E+" : "E")) + digits;
}

std::string General(bool negative, const ExactDecimal& exact, int precision, int expDigits)
{
    ExactDecimal r = RoundAtPlace(exact, exact.exponent - precision + 1);
    r.digits.resize(static_cast<std::size_t>(precision), '0');
    while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
    std::string text = negative ? "-" : "";
    text += r.digits.substr(0, 1);
    if (r.digits.size() > 1) text += "." + r.digits.substr(1);
    return text + Exponent(r.exponent, false, expDigits);
}

}  // namespace

ExactDecimal ExactExpansion(double x)
{
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(x), &binaryExponent);
    // |x| = mantissa * 2^shift with a 53-bit integer mantissa.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int shift = binaryExponent - 53;
    // The mantissa is below 2^53, about 9.0e15, so two limbs hold it and the zero top limbs are
    // dropped before ToDecimal.
    BigInt n{static_cast<std::uint32_t>(mantissa % kBase), static_cast<std::uint32_t>(mantissa / kBase % kBase),
             static_cast<std::uint32_t>(mantissa / kBase / kBase)};
    while (n.size() > 1 && n.back() == 0) n.pop_back();
    int pointFromRight = 0;
    // Factors of 2^29 and 5^12 keep every limb product within 64 bits.
    for (; shift >= 29; shift -= 29) MultiplySmall(n, 1u << 29);
    for (; shift > 0; --shift) MultiplySmall(n, 2);
    // m / 2^k = m * 5^k / 10^k
    for (; shift <= -12; shift += 12, pointFromRight += 12) MultiplySmall(n, 244140625);
    for (; shift < 0; ++shift, ++pointFromRight) MultiplySmall(n, 5);
    std::string digits = ToDecimal(n);
    // Taken before trailing zeros go, as it counts them. For 0.0625 the shift is -56 and the
    // product is 625 with 52 zeros: 55 - 1 - 56 = -2.
    const int exponent = static_cast<int>(digits.size()) - 1 - pointFromRight;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

std::string ReferenceFixed(double x, int precision, int digits)
{
    const std::string zero = "0" + (digits > 0 ? "." + std::string(digits, '0') : "");
    if (x == 0) return zero;
    const bool negative = x < 0;
    const ExactDecimal exact = ExactExpansion(x);
    if (exact.exponent + 1 > precision) return General(negative, exact, precision, digits);
    // Integer digits use up precision: 1234.5678 with precision 6 leaves two decimals even if four
    // are asked for, and the loop below pads the rest with zeros.
    const int decimals = std::min(digits, precision - (exact.exponent + 1));
    const ExactDecimal r = RoundAtPlace(exact, -decimals);
    if (r.digits.empty()) return zero;
    // Rounding can add an integer digit: 999999.5 at precision 6 becomes 1000000, so the general
    // form takes over.
    if (r.exponent + 1 > precision) return General(negative, exact, precision, digits);
    // Digits on their places from max(exponent, 0) down to -digits.
    std::string text = negative ? "-" : "";
    for (int place = std::max(r.exponent, 0); place >= -digits; --place) {
        if (place == -1) text += '.';
        // The index is negative for zeros before the first digit and past the end for padding.
        // 0.063 has digits "63" and exponent -2, so places 0 and -1 yield zeros.
        const int index = r.exponent - place;
        text += index >= 0 && index < static_cast<int>(r.digits.size()) ? r.digits[index] : '0';
    }
    return text;
}

std::string ReferenceExponent(double x, int precision, int expDigits)
{
    if (x == 0) return "0." + std::string(precision - 1, '0') + Exponent(0, true, expDigits);
    const ExactDecimal exact = ExactExpansion(x);
    ExactDecimal r = RoundAtPlace(exact, exact.exponent - precision + 1);
    r.digits.resize(static_cast<std::size_t>(precision), '0');
    return std::string(x < 0 ? "-" : "") + r.digits.substr(0, 1) + "." + r.digits.substr(1) +
           Exponent(r.exponent, true, expDigits);
}

}  // namespace suite::testing

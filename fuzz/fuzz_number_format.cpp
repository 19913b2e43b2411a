// Fuzzes fixed and exponent text over any double, precision and digit count
// the windows could ask for: the text always reads back as a number of the
// same sign, or is INF or NAN for a value that is not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc_error.h"
#include "number_text.h"

namespace {

void CheckReadsBack(const std::string& text, double value)
{
    if (!std::isfinite(value)) {
        if (text != "INF" && text != "-INF" && text != "NAN") std::abort();
        return;
    }
    try {
        const double back = suite::TextToFloat(text);
        if (back != 0 && std::signbit(back) != std::signbit(value)) std::abort();
    } catch (const suite::CalcError&) {
        // Only rounding up at the top of the double range ("2E308") may leave it.
        if (std::fabs(value) < 1e308) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double) + 2) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const int precision = 1 + data[8] % 20;
    const int digits = data[9] % 20;
    CheckReadsBack(suite::FormatFixed(value, precision, digits), value);
    CheckReadsBack(suite::FormatExponent(value, precision, digits % 5), value);
    return 0;
}

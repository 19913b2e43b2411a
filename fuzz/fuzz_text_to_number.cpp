// Fuzzes text to number and text to integer: any text either converts or
// raises the conversion error with the text in its message, and a number
// that converts reads back the same from its 17-digit exponent text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc_error.h"
#include "number_text.h"

namespace {

bool SameMessage(const suite::CalcError& error, const std::string& expected)
{
    return error.message() == expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string floatMessage = "'" + text + "' は浮動小数点数ではありません";
    try {
        const double value = suite::TextToFloat(text);
        if (!std::isfinite(value)) std::abort();
        if (suite::TextToFloat(suite::FormatExponent(value, 17, 2)) != value) std::abort();
    } catch (const suite::CalcError& error) {
        if (error.kind() != suite::ErrorKind::Conversion || !SameMessage(error, floatMessage)) std::abort();
    }
    const std::string integerMessage = "'" + text + "' は整数ではありません";
    try {
        suite::TextToInteger(text);
    } catch (const suite::CalcError& error) {
        if (error.kind() != suite::ErrorKind::IntegerConversion || !SameMessage(error, integerMessage)) std::abort();
    }
    return 0;
}

// Fuzzes the range parser: any text is a range or a RangeError; a range has
// 1 to 10^7 values, each finite, and each value's text reads back as the
// value itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc_error.h"
#include "number_range.h"
#include "number_text.h"

namespace {

void CheckValue(const cli::NumberRange& range, std::uint64_t k)
{
    const double value = range.Value(k);
    if (!std::isfinite(value)) std::abort();
    try {
        if (suite::TextToFloat(range.Text(k)) != value) std::abort();
    } catch (const suite::CalcError&) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const cli::NumberRange range(text);
        if (range.Count() < 1 || range.Count() > cli::kMaxRangeValues) std::abort();
        CheckValue(range, 0);
        CheckValue(range, range.Count() / 2);
        CheckValue(range, range.Count() - 1);
    } catch (const cli::RangeError&) {
    }
    return 0;
}

// Fuzzes the reader of a drying curve's text: any bytes give points or a
// FitInputError, never a crash; the columns are of one length, the times
// ascend from 0, every value is in its quantity's domain, and sigma is either
// absent or one per point, each above 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "drying_curve.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const filmdry::DryingCurve curve = filmdry::ParseDryingCurve(text, "fuzz");
        const std::size_t n = curve.t.size();
        if (n == 0 || curve.value.size() != n) std::abort();
        if (!curve.sigma.empty() && curve.sigma.size() != n) std::abort();
        for (std::size_t i = 0; i < n; ++i) {
            if (!(curve.t[i] >= (i == 0 ? 0.0 : curve.t[i - 1]))) std::abort();
            if (!filmdry::CurveValueFault(curve.quantity, curve.value[i]).empty()) std::abort();
            if (!curve.sigma.empty() && !(curve.sigma[i] > 0.0)) std::abort();
        }
    } catch (const suite::fit::FitInputError&) {
    }
    return 0;
}

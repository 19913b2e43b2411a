// Fuzzes the reader of a fit's data text: any bytes give points or a
// FitInputError, never a crash; the columns are of one length, every D is
// above 0, and sigma is either absent or one per point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fit_data_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const freevol::FitData points = freevol::ParseFitData(text, "fuzz");
        const std::size_t n = points.D.size();
        if (n == 0 || points.T.size() != n || points.omega1.size() != n) std::abort();
        if (!points.sigmaLnD.empty() && points.sigmaLnD.size() != n) std::abort();
        for (const double D : points.D)
            if (!(D > 0.0)) std::abort();
    } catch (const freevol::FitInputError&) {
    }
    return 0;
}

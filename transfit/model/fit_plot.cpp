#include "fit_plot.h"

#include <algorithm>
#include <stdexcept>

#include "calc_error.h"
#include "checked_math.h"

namespace transfit {

FitPlot MakeFitPlot(std::span<const double> omega, std::span<const double> d, std::span<const double> deviation,
                    double dConst, double omegaG, const Coefficients& f)
{
    if (d.size() != omega.size() || deviation.size() != omega.size())
        throw std::invalid_argument("ω, D and the deviations need the same number of rows");
    FitPlot plot;
    plot.omegaG = omegaG;
    for (std::size_t r = 0; r < omega.size(); ++r) {
        plot.measured.push_back({omega[r], d[r]});
        plot.deviations.push_back({omega[r], deviation[r]});
    }
    if (omega.empty()) return plot;

    const auto [low, high] = std::minmax_element(omega.begin(), omega.end());
    plot.fitted = suite::SampleCurve(*low, *high, kFittedCurvePoints, [&](double w) -> std::optional<double> {
        try {
            const double dCalc = suite::CheckedExp(FittedLnD(w, dConst, omegaG, f));
            if (dCalc > 0.0) return dCalc;
        } catch (const suite::CalcError&) {
        }
        return std::nullopt;
    });
    return plot;
}

}  // namespace transfit

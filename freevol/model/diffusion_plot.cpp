#include "diffusion_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc_error.h"
#include "evaluation.h"
#include "number_text.h"

namespace freevol {

namespace {

constexpr double kDecade = 10.0;

/// D or D1 at ω1 where the model describes it: positive free volume and a
/// finite, positive value; none for anything else, a fault included.
std::optional<double> CurveValue(const FreeVolumeParams& params, double omega1, double Diffusion::*member)
{
    try {
        if (!(AvailableFreeVolume(params, omega1) > 0.0)) return std::nullopt;
        const double value = MutualAndSelfDiffusion(params, omega1).*member;
        if (std::isfinite(value) && value > 0.0) return value;
    } catch (const suite::CalcError&) {
    }
    return std::nullopt;
}

}  // namespace

DiffusionPlot MakeDiffusionPlot(const FreeVolumeParams& params, std::span<const suite::PlotPoint> rows)
{
    DiffusionPlot plot;
    for (double Diffusion::*member : {&Diffusion::D, &Diffusion::D1}) {
        auto& curve = member == &Diffusion::D ? plot.D : plot.D1;
        curve = suite::SampleCurve(0.0, 1.0, kDiffusionCurvePoints,
                                   [&](double omega1) { return CurveValue(params, omega1, member); });
    }

    for (const suite::PlotPoint& row : rows)
        if (row.y > 0.0 && std::isfinite(row.y)) plot.rows.push_back(row);
    plot.heading = "D and D1 against ω1 at T = " + suite::FormatFixed(params.T, 15, 1) + " °C";
    plot.figures = "ω1 [-]    D [cm²/s]\n";
    for (const suite::PlotPoint& row : plot.rows)
        plot.figures += suite::FormatFixed(row.x, 15, 4) + "    " + ResultText(row.y) + "\n";
    // Bottom: a decade below the rows (D dives towards 1E-200 as ω1 nears 0,
    // so the curves cannot set it); top: the decade above every value drawn,
    // D1 up to ω1 = 1 included.
    double low = std::numeric_limits<double>::infinity();
    double high = 0.0;
    for (const suite::PlotPoint& row : plot.rows) low = std::min(low, row.y);
    for (const std::vector<suite::Curve>* curve : {&plot.D, &plot.D1})
        for (const suite::Curve& run : *curve)
            for (const suite::PlotPoint& point : run) {
                if (plot.rows.empty() && curve == &plot.D) low = std::min(low, point.y);
                high = std::max(high, point.y);
            }
    for (const suite::PlotPoint& row : plot.rows) high = std::max(high, row.y);
    if (high > 0.0) {
        plot.yMin = low / kDecade;
        plot.yMax = std::pow(kDecade, std::ceil(std::log10(high)));
    } else {
        plot.yMin = 1e-20;
        plot.yMax = 1.0;
    }
    return plot;
}

}  // namespace freevol

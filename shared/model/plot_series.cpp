/*
 * Turns a model function into drawable curves over an evenly spaced range, and thins long point
 * lists for markers.
 */
#include "plot_series.h"

#include <stdexcept>

namespace suite {

std::vector<double> EvenlySpaced(double from, double to, int count)
{
    if (count < 2) throw std::invalid_argument("a sampled range needs at least two values");
    std::vector<double> values(static_cast<std::size_t>(count));
    // A double, so k / last is not an integer division.
    const double last = count - 1;
    for (int k = 0; k < count; ++k) values[k] = from + (to - from) * (k / last);
    // Rounding in the formula could miss the end by a little.
    values.back() = to;
    return values;
}

std::vector<Curve> SampleCurve(double from, double to, int count,
                               const std::function<std::optional<double>(double)>& value)
{
    std::vector<Curve> runs;
    bool inRun = false;
    for (const double x : EvenlySpaced(from, to, count)) {
        const std::optional<double> y = value(x);
        if (!y) {
            // The next sample with a value then opens a new curve, so no line crosses the gap.
            inRun = false;
            continue;
        }
        if (!inRun) runs.emplace_back();
        runs.back().push_back({x, *y});
        inRun = true;
    }
    return runs;
}

std::size_t PointCount(const std::vector<Curve>& runs)
{
    std::size_t count = 0;
    for (const Curve& run : runs) count += run.size();
    return count;
}

std::vector<PlotPoint> ThinMarkers(const std::vector<PlotPoint>& points, std::size_t limit)
{
    // A limit of 1 would divide by zero below.
    if (points.size() <= limit || limit < 2) return points;
    std::vector<PlotPoint> kept;
    kept.reserve(limit);
    // More than 1 here, so no point is picked twice. With 11 points and limit 4 it is 3.33, which
    // picks indices 0, 3, 7 and 10.
    const double stride = static_cast<double>(points.size() - 1) / static_cast<double>(limit - 1);
    for (std::size_t k = 0; k < limit; ++k)
        kept.push_back(points[static_cast<std::size_t>(static_cast<double>(k) * stride + 0.5)]);
    return kept;
}

}  // namespace suite

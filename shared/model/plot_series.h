#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// What a chart draws, as plain numbers: points, and curves sampled over a
// range and split where the model has no value.

namespace suite {

/// One point of a chart, in the units of its axes.
struct PlotPoint {
    double x;
    double y;

    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

/// Points joined by lines; a curve with gaps is several of these.
using Curve = std::vector<PlotPoint>;

/// `count` values from `from` to `to`, both ends exact, evenly spaced.
std::vector<double> EvenlySpaced(double from, double to, int count);

/// The curve of `value` sampled at EvenlySpaced(from, to, count), as one
/// curve per run of samples that have a value. A sample without one (a
/// fault, a point the axis cannot show) is a gap: it is never drawn as 0.
std::vector<Curve> SampleCurve(double from, double to, int count,
                               const std::function<std::optional<double>(double)>& value);

/// All points of the runs, in order.
std::size_t PointCount(const std::vector<Curve>& runs);

/// At most `limit` of `points`, evenly picked, the first and last kept, so a
/// chart of a million rows stays readable; fewer are returned unchanged.
std::vector<PlotPoint> ThinMarkers(const std::vector<PlotPoint>& points, std::size_t limit);

}  // namespace suite

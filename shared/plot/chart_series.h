#pragma once

#include <QString>
#include <vector>

#include "plot_series.h"

class QAbstractAxis;
class QChart;
class QColor;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

// Charts from the model's series: one QLineSeries per run of a curve (a
// QLineSeries has no gap value, and a logarithmic axis drops a whole series
// that holds one point ≤ 0), markers, and axes that name quantity and unit.

namespace suite {

/// A chart with `title`, animations off and the legend below it.
QChart* NewChart(const QString& title);

/// A linear axis titled `title` ("ω [-]"), added to the chart at `alignment`.
QValueAxis* AddValueAxis(QChart* chart, const QString& title, Qt::Alignment alignment);

/// A logarithmic axis titled `title` ("D [cm²/s]").
QLogValueAxis* AddLogAxis(QChart* chart, const QString& title, Qt::Alignment alignment);

/// Sets a linear axis to [from, to] with ticks at round steps (1, 2 or 5
/// times a power of ten) anchored at 0.
void SetRange(QValueAxis* axis, double from, double to);

/// Sets a logarithmic axis to [from, to], labelled at powers of ten, every
/// decade or every few so that the labels stay legible.
void SetRange(QLogValueAxis* axis, double from, double to);

/// The runs of a curve, one line series each, with one legend entry named
/// `name`, all on the chart's first horizontal and vertical axes.
void AddCurve(QChart* chart, const std::vector<Curve>& runs, const QString& name, const QColor& colour,
              Qt::PenStyle style = Qt::SolidLine);

/// Points as markers named `name`, on the chart's axes.
QScatterSeries* AddMarkers(QChart* chart, const std::vector<PlotPoint>& points, const QString& name,
                           const QColor& colour, double size = 7.0);

/// A vertical line at x from y `low` to `high`, named `name`.
void AddVerticalLine(QChart* chart, double x, double low, double high, const QString& name, const QColor& colour);

/// The smallest and largest y of the points and runs (none: 0 and 0).
void YRange(const std::vector<Curve>& runs, const std::vector<PlotPoint>& points, double& low, double& high);

}  // namespace suite

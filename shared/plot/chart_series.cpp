/*
 * Builds a chart in a fixed order: NewChart, then the axes, then the series, because Attach binds
 * a series to the first axes the chart holds at that moment and does not pick up later ones. The
 * chart owns the axes and series put into it, so returned pointers hold only while it lives.
 */
#include "chart_series.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace suite {

namespace {

void Attach(QChart* chart, QAbstractSeries* series)
{
    // The series joins the chart first: Qt refuses attachAxis for a series that is not in a chart.
    chart->addSeries(series);
    const QList<QAbstractAxis*> horizontal = chart->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> vertical = chart->axes(Qt::Vertical);
    if (!horizontal.isEmpty()) series->attachAxis(horizontal.front());
    if (!vertical.isEmpty()) series->attachAxis(vertical.front());
}

QList<QPointF> ToPoints(const std::vector<PlotPoint>& points)
{
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const PlotPoint& point : points) list.append(QPointF(point.x, point.y));
    return list;
}

}  // namespace

QChart* NewChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QValueAxis* AddValueAxis(QChart* chart, const QString& title, Qt::Alignment alignment)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat("%g");
    chart->addAxis(axis, alignment);
    return axis;
}

QLogValueAxis* AddLogAxis(QChart* chart, const QString& title, Qt::Alignment alignment)
{
    auto* axis = new QLogValueAxis;
    axis->setTitleText(title);
    axis->setBase(10.0);
    axis->setLabelFormat("%.0e");
    axis->setMinorTickCount(0);
    chart->addAxis(axis, alignment);
    return axis;
}

void SetRange(QValueAxis* axis, double from, double to)
{
    axis->setRange(from, to);
    const double span = to - from;
    // A zero, negative or NaN span ends here, as the logarithm needs a positive one; the axis
    // keeps its earlier tick settings.
    if (!(span > 0.0)) return;
    // A fifth of the span, rounded down to a power of ten, fits into it 5 to 50 times; the loop
    // enlarges the step until at most 7 fit. A span of 30 starts at 1, finds 30 and then 15 steps
    // too many, and stops at 5 with 6 steps.
    const double magnitude = std::pow(10.0, std::floor(std::log10(span / 5.0)));
    double step = magnitude;
    for (double multiple : {2.0, 5.0, 10.0})
        if (span / step > 7.0) step = multiple * magnitude;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
}

void SetRange(QLogValueAxis* axis, double from, double to)
{
    constexpr double kMostLabels = 8.0;
    // Both ends must be positive. From 1e-20 to 1 there are 20 decades: 20 / 8 rounds up to 3, and
    // base 1000 labels every third decade. Up to 8 decades keep base 10.
    const double decades = std::log10(to / from);
    const double decadesPerLabel = decades > kMostLabels ? std::ceil(decades / kMostLabels) : 1.0;
    axis->setBase(std::pow(10.0, decadesPerLabel));
    axis->setRange(from, to);
}

void AddCurve(QChart* chart, const std::vector<Curve>& runs, const QString& name, const QColor& colour,
              Qt::PenStyle style)
{
    bool first = true;
    for (const Curve& run : runs) {
        auto* series = new QLineSeries;
        series->setName(name);
        QPen pen(colour, 2.0, style);
        series->setPen(pen);
        series->replace(ToPoints(run));
        // Legend markers exist only once the series is in the chart, so it is attached before a
        // later run's markers are hidden.
        Attach(chart, series);
        // One legend entry for the whole curve, however many runs it has.
        if (!first)
            for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
        first = false;
    }
}

QScatterSeries* AddMarkers(QChart* chart, const std::vector<PlotPoint>& points, const QString& name,
                           const QColor& colour, double size)
{
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setColor(colour);
    series->setBorderColor(colour.darker());
    series->setMarkerSize(size);
    series->replace(ToPoints(points));
    Attach(chart, series);
    return series;
}

void AddVerticalLine(QChart* chart, double x, double low, double high, const QString& name, const QColor& colour)
{
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(colour, 1.5, Qt::DashLine));
    series->append(x, low);
    series->append(x, high);
    Attach(chart, series);
}

void YRange(const std::vector<Curve>& runs, const std::vector<PlotPoint>& points, double& low, double& high)
{
    // The infinities let the first y replace both limits. A NaN y compares false and is passed
    // over; if nothing was taken, low stays above high and both become 0.
    low = std::numeric_limits<double>::infinity();
    high = -low;
    auto take = [&](const PlotPoint& point) {
        low = std::min(low, point.y);
        high = std::max(high, point.y);
    };
    for (const Curve& run : runs) std::for_each(run.begin(), run.end(), take);
    std::for_each(points.begin(), points.end(), take);
    if (low > high) low = high = 0.0;
}

}  // namespace suite

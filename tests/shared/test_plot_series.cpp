/*
 * Checks how a plotted series is prepared: x values are spread over a range, a curve is sampled
 * and split where the function has no value, and markers are thinned to a limit. Slots ending in
 * `_data` fill a table, and the slot of the same name then runs once per row, fetching the columns
 * by name. The checks work on plain values, so no application object is created.
 */
#include <QTest>

#include "plot_series.h"

using suite::Curve;
using suite::PlotPoint;

// Qt Test keeps table cells as QVariant, which needs these types declared before a column can hold
// them.
Q_DECLARE_METATYPE(std::vector<Curve>)
Q_DECLARE_METATYPE(std::vector<PlotPoint>)

class TestPlotSeries : public QObject {
    Q_OBJECT

private slots:
    void evenlySpacedKeepsBothEnds();
    void gapsSplitTheCurve_data();
    void gapsSplitTheCurve();
    void thinMarkers_data();
    void thinMarkers();
};

void TestPlotSeries::evenlySpacedKeepsBothEnds()
{
    const std::vector<double> values = suite::EvenlySpaced(0.0, 0.95, 101);
    QCOMPARE(values.size(), std::size_t{101});
    QCOMPARE(values.front(), 0.0);
    // 101 values leave 100 steps of 0.0095, so index 50 is the exact middle: 50 × 0.0095 = 0.475.
    QCOMPARE(values[50], 0.475);
    QCOMPARE(values.back(), 0.95);
    // A single value cannot stand at both ends of the range, so a count of 1 is rejected by an
    // exception.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, suite::EvenlySpaced(0.0, 1.0, 1));
}

// Samples at x = 0, 1, ..., 4; the listed ones have no value.
void TestPlotSeries::gapsSplitTheCurve_data()
{
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<std::vector<Curve>>("runs");

    const auto p = [](double x) { return PlotPoint{x, 10 * x}; };
    QTest::newRow("no gap") << QList<int>{} << std::vector<Curve>{{p(0), p(1), p(2), p(3), p(4)}};
    QTest::newRow("gap inside") << QList<int>{2} << std::vector<Curve>{{p(0), p(1)}, {p(3), p(4)}};
    QTest::newRow("gaps at both ends") << QList<int>{0, 4} << std::vector<Curve>{{p(1), p(2), p(3)}};
    // A point with gaps on both sides stays as a run of one instead of being dropped.
    QTest::newRow("lone points") << QList<int>{1, 3} << std::vector<Curve>{{p(0)}, {p(2)}, {p(4)}};
    QTest::newRow("nothing") << QList<int>{0, 1, 2, 3, 4} << std::vector<Curve>{};
}

void TestPlotSeries::gapsSplitTheCurve()
{
    QFETCH(QList<int>, missing);
    QFETCH(std::vector<Curve>, runs);

    const std::vector<Curve> curve = suite::SampleCurve(0.0, 4.0, 5, [&](double x) -> std::optional<double> {
        // Five samples from 0 to 4 are one apart, so the cast gives the sample's index.
        if (missing.contains(static_cast<int>(x))) return std::nullopt;
        return 10 * x;
    });
    QVERIFY(curve == runs);
}

void TestPlotSeries::thinMarkers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("kept");

    QTest::newRow("below the limit") << 1500 << 2000 << 1500;
    QTest::newRow("at the limit") << 2000 << 2000 << 2000;
    QTest::newRow("a million rows") << 1000000 << 2000 << 2000;
}

void TestPlotSeries::thinMarkers()
{
    QFETCH(int, count);
    QFETCH(int, limit);
    QFETCH(int, kept);

    std::vector<PlotPoint> points;
    for (int k = 0; k < count; ++k) points.push_back({double(k), double(k)});
    const std::vector<PlotPoint> thinned = suite::ThinMarkers(points, limit);
    QCOMPARE(int(thinned.size()), kept);
    QCOMPARE(thinned.front(), points.front());
    QCOMPARE(thinned.back(), points.back());
    // Strictly rising x rules out a repeated point, such as the last one being added twice to keep
    // the end.
    for (std::size_t k = 1; k < thinned.size(); ++k) QVERIFY(thinned[k].x > thinned[k - 1].x);
}

QTEST_APPLESS_MAIN(TestPlotSeries)
#include "test_plot_series.moc"

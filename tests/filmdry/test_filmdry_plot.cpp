// What filmdry's plot shows, as numbers: its times, its series from a run
// of the worked example, and its figures.
#include <QTest>
#include <cmath>

#include "drying_plot.h"
#include "drying_summary.h"

using namespace filmdry;

// Each test follows the chain the program uses: MakePlotTimes picks the output times, RunDrying
// fills rows and profiles, and MakeDryingPlot turns them into series and text.
class TestFilmdryPlot : public QObject {
    Q_OBJECT

private slots:
    void plotTimes_data();
    void plotTimes();
    void seriesAreTheRunsRows();
    void figures_data();
    void figures();
};

void TestFilmdryPlot::plotTimes_data()
{
    QTest::addColumn<double>("tEnd");
    // The three end times differ by orders of magnitude to show that the spread scales with tEnd.
    QTest::newRow("worked example") << 600.0;
    QTest::newRow("a long run") << 1e6;
    QTest::newRow("a short one") << 0.5;
}

void TestFilmdryPlot::plotTimes()
{
    QFETCH(double, tEnd);
    const PlotTimes times = MakePlotTimes(tEnd);
    QCOMPARE(int(times.rows.size()), kPlotRows);
    QCOMPARE(times.rows.front(), 0.0);
    QCOMPARE(times.rows.back(), tEnd);
    QCOMPARE(int(times.profiles.size()), kPlotProfiles);
    QCOMPARE(times.profiles.front(), 0.0);
    QCOMPARE(times.profiles.back(), tEnd);
    // The logarithmic spread starts at index 1, since t = 0 has no place on a log scale. Each
    // later time is about 5.62 times the one before, so four steps cover a factor of 1000.
    QCOMPARE(times.profiles[1], tEnd * kFirstProfileShare);
    // Evenly spread on a log scale: the same ratio between neighbours, 10^(3/4).
    for (std::size_t k = 2; k < times.profiles.size(); ++k)
        QVERIFY(std::fabs(times.profiles[k] / times.profiles[k - 1] - std::pow(10.0, 0.75)) < 1e-12);
}

// The worked example dries to ω1 = 0.1 after about 344 s of 600.
void TestFilmdryPlot::seriesAreTheRunsRows()
{
    const DryingParams params;
    const PlotTimes times = MakePlotTimes(params.t_end);
    const DryingResult run = RunDrying(params, times.rows, times.profiles);
    const DryingPlot plot = MakeDryingPlot(params, run);

    QCOMPARE(plot.omega1Mean.size(), run.rows.size());
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        // Series point i must be row i, with time as x: no row is dropped, thinned or reordered.
        QCOMPARE(plot.omega1Mean[i], (suite::PlotPoint{run.rows[i].t, run.rows[i].omega1Mean}));
        QCOMPARE(plot.T[i], (suite::PlotPoint{run.rows[i].t, run.rows[i].T}));
        QCOMPARE(plot.thickness[i], (suite::PlotPoint{run.rows[i].t, run.rows[i].thickness}));
    }
    QCOMPARE(int(plot.profiles.size()), kPlotProfiles);
    for (std::size_t k = 0; k < plot.profiles.size(); ++k) {
        const ProfileCurve& curve = plot.profiles[k];
        QCOMPARE(curve.t, times.profiles[k]);
        QCOMPARE(curve.omega1.size(), run.profiles[k].z.size());
        QCOMPARE(curve.omega1.front().x, 0.0);
        // The last point lies at the surface, so its x is the film's thickness at that moment.
        QCOMPARE(curve.omega1.back(), (suite::PlotPoint{run.profiles[k].z.back(), run.profiles[k].omega1.back()}));
    }
    // At t = 0 the film is uniform at ω1 = 0.5; at t_end its surface is drier than its bottom: the skin.
    for (const suite::PlotPoint& p : plot.profiles.front().omega1) QCOMPARE(p.y, 0.5);
    QVERIFY(plot.profiles.back().omega1.back().y < plot.profiles.back().omega1.front().y);

    // Compared with ==, so the plot has to carry over the run's own dry time, not one read from
    // the plotted rows.
    QVERIFY(plot.dryTime && *plot.dryTime == *run.dryTime);
    QCOMPARE(plot.target, 0.1);
    QCOMPARE(plot.tEnd, 600.0);
    // The film only loses solvent, so the largest ω1 is the starting one.
    QCOMPARE(plot.omega1Max, 0.5);
    // The film warms from 25 °C towards the air's 80 °C.
    QCOMPARE(plot.TMin, 25.0);
    // The air is the only source of heat and evaporation cools, so the film comes close to 80 °C
    // but never passes it.
    QVERIFY(plot.TMax > 79.0 && plot.TMax <= 80.0);
}

void TestFilmdryPlot::figures_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("isothermal");
    QTest::addColumn<QString>("heading");

    QTest::newRow("dries") << 0.1 << false << "Drying at 80 °C: dry after ";
    QTest::newRow("never dry") << 0.001 << false << "Drying at 80 °C: dry not within t_end";
    QTest::newRow("isothermal") << 0.1 << true << "Drying at 80 °C (isothermal): dry after ";
}

void TestFilmdryPlot::figures()
{
    QFETCH(double, target);
    QFETCH(bool, isothermal);
    QFETCH(QString, heading);
    DryingParams params;
    params.target_omega1 = target;
    params.isothermal = isothermal;
    // One output time and no profiles: MakeDryingPlot has to cope with an empty profile list, and
    // the dry time still comes from the whole run.
    const double end[] = {params.t_end};
    const DryingResult run = RunDrying(params, end);
    const DryingPlot plot = MakeDryingPlot(params, run);
    const DryingSummary summary = Summarize(run);
    QVERIFY2(QString::fromStdString(plot.heading).startsWith(heading), plot.heading.c_str());
    // Ties the outcome to the data: 0.1 is the only target here that is reached. A new row with
    // another reachable target needs this condition changed.
    QCOMPARE(run.dryTime.has_value(), target == 0.1);
    if (!run.dryTime) QCOMPARE(summary.dryTime, "not within t_end");
    const QString figures = QString::fromStdString(plot.figures);
    // The figures must repeat the summary's strings exactly, so both show the same rounding.
    QVERIFY(figures.contains("Dry time [s]: " + QString::fromStdString(summary.dryTime)));
    QVERIFY(figures.contains("mean ω1 [-]: " + QString::fromStdString(summary.omega1Mean)));
    QVERIFY(figures.contains("thickness [µm]: " + QString::fromStdString(summary.thickness)));
    // The summary describes the last row, formatted by FigureText.
    QCOMPARE(summary.omega1Mean, FigureText(run.rows.back().omega1Mean));
}

QTEST_APPLESS_MAIN(TestFilmdryPlot)
#include "test_filmdry_plot.moc"

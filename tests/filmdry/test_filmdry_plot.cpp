// What filmdry's plot shows, as numbers: its times, its series from a run
// of the worked example, and its figures; on a coating line its zones'
// boundaries against time and distance, the skin index broken where it has
// no value, and the sentences on blisters and specifications; a blend's
// curves of both solvents.
#include <QTest>
#include <algorithm>
#include <cmath>

#include "drying_plot.h"
#include "drying_summary.h"

using namespace filmdry;

class TestFilmdryPlot : public QObject {
    Q_OBJECT

private slots:
    void plotTimes_data();
    void plotTimes();
    void seriesAreTheRunsRows();
    void blendShowsBothSolvents_data();
    void blendShowsBothSolvents();
    void figures_data();
    void figures();
    void zonesAgainstTimeAndDistance_data();
    void zonesAgainstTimeAndDistance();
    void skinIndexBreaksWhereItHasNoValue();
    void checkSentences_data();
    void checkSentences();
};

namespace {

/// The worked example's film through two zones, 10 m at 60 °C and 20 m at
/// its 80 °C, at 5 m/min: boundaries at 120 s and 360 s.
DryingParams TwoZones()
{
    DryingParams params;
    params.line_speed = 5;
    Zone first;
    first.length = 10;
    first.t_air = 60;
    Zone second;
    second.length = 20;
    params.zones = {first, second};
    return params;
}

/// A finished run of one row at `t`, as the checks read it.
DryingResult RowAt(double t, double ppm, double T)
{
    DryingResult result;
    DryingRow row{};
    row.t = t;
    row.residualPpm = ppm;
    row.T = T;
    result.rows = {row};
    result.peakTemperature = T;
    return result;
}

}  // namespace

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

// Two rows and a profile of a made-up run, so that each series can be held
// to the row it comes from; ω1 rises above its start as solvent 2 leaves,
// as in the README's toluene and chloroform.
void TestFilmdryPlot::blendShowsBothSolvents_data()
{
    QTest::addColumn<double>("omega2");  ///< solvent2_omega: 0 is one solvent
    QTest::addColumn<double>("top");     ///< the ω axes' top

    QTest::newRow("one solvent: ω1 alone, the top its profiles' largest") << 0.0 << 0.3;
    QTest::newRow("a blend: both, the top the largest of either") << 0.35 << 0.35;
}

void TestFilmdryPlot::blendShowsBothSolvents()
{
    QFETCH(double, omega2);
    QFETCH(double, top);
    DryingParams params;
    params.omega1 = 0.25;
    params.solvent2_omega = omega2;
    const bool blend = omega2 > 0;
    DryingResult run;
    for (const double t : {0.0, 5.0}) {
        DryingRow row{};
        row.t = t;
        row.omega1Mean = t == 0 ? 0.25 : 0.28;
        row.omega1Surface = t == 0 ? 0.25 : 0.3;
        if (blend) {
            row.omega2Mean = t == 0 ? omega2 : 0.06;
            row.omega2Surface = t == 0 ? omega2 : 0.01;
        }
        run.rows.push_back(row);
    }
    DryingProfile profile{5.0, {0.0, 20.0}, {0.29, 0.3}, {}};
    if (blend) profile.omega2 = {0.08, 0.01};
    run.profiles = {profile};
    const DryingPlot plot = MakeDryingPlot(params, run);

    QCOMPARE(plot.blend, blend);
    QCOMPARE(plot.omega1Max, top);
    if (!blend) {
        QVERIFY(plot.omega1Surface.empty() && plot.omega2Mean.empty() && plot.omega2Surface.empty());
        QVERIFY(plot.profiles.front().omega2.empty());
        QVERIFY(!QString::fromStdString(plot.figures).contains("ω2"));
        return;
    }
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const DryingRow& row = run.rows[i];
        QCOMPARE(plot.omega1Mean[i], (suite::PlotPoint{row.t, row.omega1Mean}));
        QCOMPARE(plot.omega1Surface[i], (suite::PlotPoint{row.t, row.omega1Surface}));
        QCOMPARE(plot.omega2Mean[i], (suite::PlotPoint{row.t, row.omega2Mean}));
        QCOMPARE(plot.omega2Surface[i], (suite::PlotPoint{row.t, row.omega2Surface}));
    }
    QCOMPARE(plot.profiles.front().omega2, (suite::Curve{{0.0, 0.08}, {20.0, 0.01}}));
    const QString figures = QString::fromStdString(plot.figures);
    QVERIFY2(figures.contains("mean ω2 [-]: 0.06") && figures.contains("Target mean ω1 + ω2 [-]: 0.1"),
             qPrintable(figures));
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

void TestFilmdryPlot::zonesAgainstTimeAndDistance_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("end");
    QTest::addColumn<QList<double>>("boundaries");
    QTest::newRow("time") << int(PlotAxis::Time) << "t [s]" << 360.0 << QList<double>{120.0};
    QTest::newRow("distance") << int(PlotAxis::Distance) << "x [m]" << 30.0 << QList<double>{10.0};
}

void TestFilmdryPlot::zonesAgainstTimeAndDistance()
{
    QFETCH(int, axis);
    QFETCH(QString, title);
    QFETCH(double, end);
    QFETCH(QList<double>, boundaries);
    const DryingParams params = TwoZones();
    const PlotTimes times = MakePlotTimes(params);
    // The even rows and the boundary, once: its row is the zone it ends.
    QCOMPARE(int(times.rows.size()), kPlotRows + 1);
    QCOMPARE(std::count(times.rows.begin(), times.rows.end(), 120.0), 1);
    QCOMPARE(times.rows.back(), 360.0);
    const DryingResult run = RunDrying(params, times.rows, times.profiles);
    const DryingPlot plot = MakeDryingPlot(params, run, PlotAxis(axis));
    QCOMPARE(QString::fromStdString(plot.xTitle), title);
    QCOMPARE(plot.xEnd, end);
    QCOMPARE(QList<double>(plot.zoneBoundaries.begin(), plot.zoneBoundaries.end()), boundaries);
    QCOMPARE(plot.omega1Mean.back().x, end);
    QCOMPARE(plot.blisterMargin.size(), run.rows.size());
    QVERIFY(plot.blisterMax >= 1.1);  // the line at 1 stays in sight
    QVERIFY(QString::fromStdString(plot.heading).startsWith("Drying in 2 zones at 5 m/min"));

    // Without zones there is no distance: time, whatever is asked.
    const DryingParams oven;
    const DryingResult today = RunDrying(oven, MakePlotTimes(oven).rows);
    const DryingPlot plain = MakeDryingPlot(oven, today, PlotAxis(axis));
    QCOMPARE(plain.xTitle, "t [s]");
    QVERIFY(plain.zoneBoundaries.empty());
}

void TestFilmdryPlot::skinIndexBreaksWhereItHasNoValue()
{
    const double none = std::nan("");
    DryingResult run;
    for (const double skin : {0.2, 0.5, none, none, 0.7, 0.8, none, 0.9}) {
        DryingRow row{};
        row.t = double(run.rows.size());
        row.skinIndex = skin;
        run.rows.push_back(row);
    }
    DryingParams params;
    params.t_end = 7;
    const DryingPlot plot = MakeDryingPlot(params, run);
    QCOMPARE(plot.skinIndex.size(), std::size_t{3});
    QCOMPARE(plot.skinIndex[0], (suite::Curve{{0, 0.2}, {1, 0.5}}));
    QCOMPARE(plot.skinIndex[1], (suite::Curve{{4, 0.7}, {5, 0.8}}));
    QCOMPARE(plot.skinIndex[2], (suite::Curve{{7, 0.9}}));
}

void TestFilmdryPlot::checkSentences_data()
{
    QTest::addColumn<bool>("zoned");
    QTest::addColumn<bool>("blisters");
    QTest::addColumn<double>("ppm");
    QTest::addColumn<bool>("overheated");
    QTest::addColumn<double>("ppm2");  ///< solvent 2's; NaN: one solvent
    QTest::addColumn<QStringList>("sentences");
    const double none = std::nan("");
    QTest::newRow("none met, on a line") << true << true << 1500.0 << true << none
        << QStringList{"Blisters at 2.2 s in zone 1.", "Residual at the exit: 1500 ppm, above the 1000 ppm allowed.",
                       "The substrate passes 100 °C at 12.5 s in zone 2 (up to 104.5 °C)."};
    QTest::newRow("all met, on a line") << true << false << 1000.0 << false << none
        << QStringList{"No blisters: the blister margin peaks at 0.621.",
                       "Residual at the exit: 1000 ppm, within the 1000 ppm allowed.",
                       "The substrate stays at or below 100 °C (up to 96.5 °C)."};
    // Without zones no zone is named, and the exit is t_end.
    QTest::newRow("blisters in the oven") << false << true << 500.0 << false << none
        << QStringList{"Blisters at 2.2 s.", "Residual at t_end: 500 ppm, within the 1000 ppm allowed.",
                       "The substrate stays at or below 100 °C (up to 96.5 °C)."};
    // Solvent 2's own specification, after solvent 1's: never the substrate's.
    QTest::newRow("a blend, solvent 2 above its own") << false << false << 500.0 << false << 80.0
        << QStringList{"No blisters: the blister margin peaks at 0.621.",
                       "Residual at t_end: 500 ppm, within the 1000 ppm allowed.",
                       "Solvent 2 at t_end: 80 ppm, above the 50 ppm allowed.",
                       "The substrate stays at or below 100 °C (up to 96.5 °C)."};
}

void TestFilmdryPlot::checkSentences()
{
    QFETCH(bool, zoned);
    QFETCH(bool, blisters);
    QFETCH(double, ppm);
    QFETCH(bool, overheated);
    QFETCH(double, ppm2);
    QFETCH(QStringList, sentences);
    DryingParams params = zoned ? TwoZones() : DryingParams{};
    params.spec_ppm = 1000;
    params.t_substrate_max = 100;
    DryingResult result = RowAt(600, ppm, overheated ? 104.5 : 96.5);
    if (!std::isnan(ppm2)) {
        params.solvent2_omega = 0.1;
        params.solvent2_spec_ppm = 50;
        result.rows.back().residual2Ppm = ppm2;
    }
    result.peakBlisterMargin = 0.62073;
    if (blisters) result.blister = RunEvent{2.2027, 1};
    if (overheated) result.overheated = RunEvent{12.5, 2};
    QStringList shown;
    for (const std::string& sentence : CheckSentences(params, result)) shown << QString::fromStdString(sentence);
    QCOMPARE(shown, sentences);
}

QTEST_APPLESS_MAIN(TestFilmdryPlot)
#include "test_filmdry_plot.moc"

/*
 * Checks the drying simulation for ovens made of zones that a coated web passes through at a line
 * speed, and the search for the fastest speed that meets the specifications. Small builders give
 * complete parameter sets, the tests run them through RunDrying, and the rows, zone results and
 * events that come back are held against reference figures, closed formulas or a second run that
 * must agree. Zone lengths and line speed together fix the times, so changing either in a builder
 * moves the boundaries that the expected numbers rely on.
 */
#include <QTest>
#include <cmath>

#include "calc_error.h"
#include "drying_run.h"
#include "drying_system.h"
#include "line_specs.h"
#include "line_speed_search.h"

using filmdry::DryingNumerics;
using filmdry::DryingParams;
using filmdry::DryingResult;
using filmdry::DryingRow;
using filmdry::RunDrying;
using filmdry::Zone;

// Lets a data row carry a whole set of parameters, which zoneCases and
// searchAgreesWithTheReference fetch by type.
Q_DECLARE_METATYPE(DryingParams)

namespace {

// Scaled by the expected value, which therefore must not be 0. A NaN on either side gives NaN, and
// that fails each "less than" check made with it.
double RelativeError(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

/// The top-level oven of `p` as one zone lasting `seconds` at `speed`.
Zone OvenZone(const DryingParams& p, double seconds, double speed)
{
    // Metres from m/min and seconds: 30 s at 2 m/min make a zone of 1 m. The values go in by
    // position, in the order length, air temperature, h above, h below, kG, p1_air; the exhaust
    // keeps its default.
    return {speed * seconds / 60.0, p.t_air, p.h_top, p.h_bottom, p.k_gas, p.p1_air};
}

/// The worked example's film in the hot oven whose film boils: 100 µm wet,
/// air at 150 °C with h 100 + 100 W/(m²·K) and kG 4 cm/s.
DryingParams BlisteringOven()
{
    DryingParams p;
    p.thickness = 100;
    p.t_air = 150;
    p.h_top = p.h_bottom = 100;
    p.k_gas = 4;
    p.t_end = 60;
    return p;
}

/// A 30 µm film through 4 m at 100 °C, 0.5 m at 140 °C and 4 m at
/// 100 °C: too slow and it passes 120 °C in the hot zone, too fast and more
/// than 100,000 ppm are left; in between it meets both.
DryingParams TwoSidedLine()
{
    DryingParams p;
    p.thickness = 30;
    // Only the middle zone's air is above 120 °C, so only there can the film overheat. At 24 m/min
    // the film spends 0.5 / 24 * 60 = 1.25 s in it, at 2 m/min 15 s.
    p.zones = {{4.0, 100, 30, 30, 1.3}, {0.5, 140, 30, 30, 1.3}, {4.0, 100, 30, 30, 1.3}};
    p.line_speed = 10.0;
    p.t_substrate_max = 120;
    p.spec_ppm = 100000;
    return p;
}

/// The hot oven's film dried first at 100 and 125 °C, a metre each at
/// 1 m/min, so that it never boils.
DryingParams StagedOven()
{
    DryingParams p = BlisteringOven();
    p.line_speed = 1.0;
    // One metre at 1 m/min is 60 s, so the boundaries lie at 60 and 120 s, the times zoneCases
    // asks for, and the exit at 180 s. The t_end of 60 s taken over from BlisteringOven doesn't
    // end this run.
    p.zones = {{1.0, 100, 100, 100, 4.0}, {1.0, 125, 100, 100, 4.0}, {1.0, 150, 100, 100, 4.0}};
    return p;
}

/// The README's line: 25 µm through 2 m each at 80, 100 and 120 °C.
DryingParams ReadmeLine()
{
    DryingParams p;
    p.thickness = 25;
    p.line_speed = 5.0;
    // Each zone lasts 2 / 5 * 60 = 24 s, and the film leaves after 72 s.
    p.zones = {{2.0, 80, 30, 30, 1.3}, {2.0, 100, 30, 30, 1.3}, {2.0, 120, 30, 30, 1.3}};
    return p;
}

/// The worked example's film at 2 m/min through five 2 m zones, the last
/// cooler than the film that enters it.
DryingParams FiveZoneOven()
{
    DryingParams p;
    p.line_speed = 2.0;
    // Each zone lasts 60 s. The dry time of 150.9 s expected in zoneCases thus falls in the third
    // zone, and the exit comes at 300 s.
    p.zones = {{2.0, 60, 30, 30, 1.3}, {2.0, 80, 30, 30, 1.3}, {2.0, 100, 30, 30, 1.3}, {2.0, 120, 30, 30, 1.3},
               {2.0, 100, 30, 30, 1.3}};
    return p;
}

DryingRow RowAt(const DryingParams& p, double t, const DryingNumerics& numerics = {})
{
    const double times[] = {t};
    // Asks for a single time, so the row wanted is the first. It is returned by value because the
    // result it sits in is gone after this statement.
    return RunDrying(p, times, {}, numerics).rows.at(0);
}

}  // namespace

// QTest calls the private slots; a slot ending in _data fills the table that the test named before
// that ending is run over, once per row.
class TestFilmdryLine : public QObject {
    Q_OBJECT

private slots:
    void zoneCases_data();
    void zoneCases();
    void oneZoneIsTheOven();
    void splitZone_data();
    void splitZone();
    void massBalanceAcrossZones();
    void rowsAtBoundaries();
    void zoneOutcomes();
    void skinIndex_data();
    void skinIndex();
    void skinVanishesWithFastDiffusion();
    void blisterMargin_data();
    void blisterMargin();
    void blisters();
    void overheatingAgainstTheHeatExponential();
    void specifications();
    void badZones_data();
    void badZones();
    void searchAgreesWithTheReference_data();
    void searchAgreesWithTheReference();
    void searchAgreesWithASweep();
    void searchReports_data();
    void searchReports();
    void searchCancels();
};

void TestFilmdryLine::zoneCases_data()
{
    // Ovens of zones against an independent calculation, at the exit unless
    // a time is given, to its tolerances: 1e-2 relative for ω1, the
    // residual and the blister margin, 1e-3 for the thickness, 0.05 K.
    QTest::addColumn<DryingParams>("params");
    QTest::addColumn<double>("t");  // < 0: the exit
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("expected");
    // Any negative time would do as the mark for the exit, since a run starts at 0.
    const double exit = -1;
    QTest::newRow("staged: ω1 at the exit") << StagedOven() << exit << "omega1" << 0.02329;
    // The same state as the row above in other units: a mass fraction of 0.02329 is 23,290 ppm.
    QTest::newRow("staged: ppm at the exit") << StagedOven() << exit << "ppm" << 23290.0;
    QTest::newRow("staged: mg/m² at the exit") << StagedOven() << exit << "mg_m2" << 1095.0;
    QTest::newRow("staged: thickness at the exit") << StagedOven() << exit << "thickness" << 47.23;
    QTest::newRow("staged: T at the exit") << StagedOven() << exit << "T" << 149.97;
    // Taken exactly at the boundary, where the row still belongs to the zone that ends there, so
    // this is the margin before the hotter air acts.
    QTest::newRow("staged: B at 60 s") << StagedOven() << 60.0 << "B" << 0.3976;
    QTest::newRow("staged: B at 120 s") << StagedOven() << 120.0 << "B" << 0.4707;
    QTest::newRow("staged: T at 60 s") << StagedOven() << 60.0 << "T" << 99.87;
    QTest::newRow("staged: peak B") << StagedOven() << exit << "peak B" << 0.7973;
    QTest::newRow("README line: ppm at the exit") << ReadmeLine() << exit << "ppm" << 39910.0;
    QTest::newRow("README line: T at the exit") << ReadmeLine() << exit << "T" << 119.93;
    QTest::newRow("README line: thickness") << ReadmeLine() << exit << "thickness" << 12.05;
    QTest::newRow("five zones: ppm at the exit") << FiveZoneOven() << exit << "ppm" << 45280.0;
    QTest::newRow("five zones: T at the exit") << FiveZoneOven() << exit << "T" << 100.00;
    QTest::newRow("five zones: dry time") << FiveZoneOven() << exit << "dry time" << 150.9;
    QTest::newRow("five zones: peak B") << FiveZoneOven() << exit << "peak B" << 0.4112;
    QTest::newRow("hot oven: blister time") << BlisteringOven() << exit << "blister" << 2.203;
}

void TestFilmdryLine::zoneCases()
{
    QFETCH(DryingParams, params);
    QFETCH(double, t);
    QFETCH(QString, quantity);
    QFETCH(double, expected);
    // The exit time depends on the parameters of the row, so it is worked out here and not in the
    // table.
    const double at[] = {t < 0 ? filmdry::EndTime(params) : t};
    const DryingResult r = RunDrying(params, at);
    QCOMPARE(r.status, filmdry::RunStatus::Completed);
    const DryingRow& row = r.rows.at(0);
    // The starting value of 0 also guards against a misspelt quantity: no branch matches, the
    // relative error is 1, and the row fails.
    double value = 0, tolerance = 1e-2;
    bool absolute = false;
    // Thickness and temperature bring their own tolerance, and temperature is compared in kelvin
    // instead of relative to its size. A dry time or blister that never came counts as -1, which
    // is more than 100 % off and fails.
    if (quantity == "omega1") value = row.omega1Mean;
    else if (quantity == "ppm") value = row.residualPpm;
    else if (quantity == "mg_m2") value = row.residualMgM2;
    else if (quantity == "thickness") value = row.thickness, tolerance = 1e-3;
    else if (quantity == "T") value = row.T, tolerance = 0.05, absolute = true;
    else if (quantity == "B") value = row.blisterMargin;
    else if (quantity == "peak B") value = r.peakBlisterMargin;
    else if (quantity == "dry time") value = r.dryTime.value_or(-1);
    else if (quantity == "blister") value = r.blister ? r.blister->t : -1;
    const double error = absolute ? std::fabs(value - expected) : RelativeError(value, expected);
    QVERIFY2(error < tolerance, qPrintable(QString::number(value, 'g', 8)));
    // A margin of 1 is where the film boils, so a peak below it and a reported blister would
    // contradict each other.
    if (quantity == "peak B" && expected < 1) QVERIFY(!r.blister);
}

void TestFilmdryLine::oneZoneIsTheOven()
{
    // One zone of the top-level air lasting t_end is the run without zones.
    DryingParams oven;
    DryingParams line = oven;
    line.line_speed = 7.0;
    // The speed cancels out: the length is 7 * t_end / 60 and the time in the zone is that length
    // * 60 / 7. Only rounding can differ, which is why the comparison below can be as tight as
    // 1e-12.
    line.zones = {OvenZone(oven, oven.t_end, line.line_speed)};
    const std::vector<double> times = filmdry::EvenTimes(oven.t_end, 41);
    const double profiles[] = {0.0, 30.0, 600.0};
    const DryingResult a = RunDrying(oven, times, profiles);
    const DryingResult b = RunDrying(line, times, profiles);
    // Compared before the loop, which uses the index of one run's rows on the other's.
    QCOMPARE(b.rows.size(), a.rows.size());
    // The tolerance is relative to x, so an x of 0 needs a y of exactly 0. A NaN on either side
    // counts as not near.
    const auto near = [](double x, double y) { return x == y || std::fabs(x - y) <= 1e-12 * std::fabs(x); };
    for (std::size_t k = 0; k < a.rows.size(); ++k) {
        const DryingRow &r = a.rows[k], &s = b.rows[k];
        for (const auto& [x, y] : {std::pair{r.omega1Mean, s.omega1Mean}, {r.residual, s.residual},
                                   {r.thickness, s.thickness}, {r.T, s.T}, {r.omega1Surface, s.omega1Surface},
                                   {r.flux, s.flux}, {r.evaporated, s.evaporated}, {r.blisterMargin, s.blisterMargin}})
            QVERIFY2(near(x, y), qPrintable(QString("row %1: %2 and %3").arg(k).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17)));
    }
    // Both must hold a time before they are dereferenced on the next line.
    QVERIFY(a.dryTime && b.dryTime);
    QVERIFY(near(*a.dryTime, *b.dryTime));
    for (std::size_t k = 0; k < a.profiles.size(); ++k)
        for (std::size_t i = 0; i < a.profiles[k].omega1.size(); ++i)
            QVERIFY(near(a.profiles[k].omega1[i], b.profiles[k].omega1[i]));
}

void TestFilmdryLine::splitZone_data()
{
    QTest::addColumn<double>("rtol");
    QTest::addColumn<double>("omegaTolerance");  // relative
    QTest::addColumn<double>("temperatureTolerance");  // [K]
    // The tighter second row carries the argument: if the boundary did more than restart the
    // integrator, a smaller rtol wouldn't bring the two runs closer together.
    QTest::newRow("shipped tolerances") << DryingNumerics{}.relativeTolerance << 1e-4 << 5e-3;
    QTest::newRow("rtol 1e-9") << 1e-9 << 1e-6 << 1e-4;
}

void TestFilmdryLine::splitZone()
{
    // Halving a zone restarts the integrator at the boundary, and nothing else.
    QFETCH(double, rtol);
    QFETCH(double, omegaTolerance);
    QFETCH(double, temperatureTolerance);
    DryingNumerics numerics;
    numerics.relativeTolerance = rtol;
    // Covers a mild oven and one whose film boils, so the restart is also tried where the film
    // changes fast.
    for (const DryingParams& oven : {DryingParams{}, BlisteringOven()}) {
        DryingParams whole = oven, halves = oven;
        whole.line_speed = halves.line_speed = 2.0;
        whole.zones = {OvenZone(oven, oven.t_end, 2.0)};
        // Both lines last t_end at 2 m/min. For the hot oven of 60 s that is one zone of 2 m
        // against two of 1 m, with the boundary at 30 s.
        halves.zones = {OvenZone(oven, oven.t_end / 2, 2.0), OvenZone(oven, oven.t_end / 2, 2.0)};
        const std::vector<double> times = filmdry::EvenTimes(oven.t_end, 13);
        const DryingResult a = RunDrying(whole, times, {}, numerics);
        const DryingResult b = RunDrying(halves, times, {}, numerics);
        for (std::size_t k = 0; k < a.rows.size(); ++k) {
            QVERIFY2(RelativeError(b.rows[k].omega1Mean, a.rows[k].omega1Mean) <= omegaTolerance,
                     qPrintable(QString("t %1: %2 and %3").arg(a.rows[k].t).arg(a.rows[k].omega1Mean, 0, 'g', 10)
                                    .arg(b.rows[k].omega1Mean, 0, 'g', 10)));
            QVERIFY2(std::fabs(b.rows[k].T - a.rows[k].T) <= temperatureTolerance,
                     qPrintable(QString("t %1: %2 and %3 °C").arg(a.rows[k].t).arg(a.rows[k].T, 0, 'g', 10)
                                    .arg(b.rows[k].T, 0, 'g', 10)));
        }
    }
}

void TestFilmdryLine::massBalanceAcrossZones()
{
    // Solvent left and solvent evaporated add up to the start at every row,
    // across boundaries where the air jumps, as they do inside a zone.
    DryingParams p;
    p.line_speed = 3.0;
    // At 3 m/min the zones last 40, 100 and 60 s. The air jumps from 60 to 140 and then to 40 °C,
    // and the sixth value gives the middle zone solvent in its air.
    p.zones = {{2.0, 60, 20, 20, 1.0}, {5.0, 140, 80, 80, 3.0, 2.0}, {3.0, 40, 10, 10, 0.5}};
    // Fifteen times for each zone, its ends included and a shared boundary given once, make 15 * 3
    // - 2 = 43 rows.
    const DryingResult r = RunDrying(p, filmdry::ZoneTimes(p, 15));
    QCOMPARE(r.status, filmdry::RunStatus::Completed);
    const double start = r.rows.front().solvent;
    for (const DryingRow& row : r.rows)
        QVERIFY2(std::fabs(row.solvent + row.evaporated - start) < 1e-8 * start,
                 qPrintable(QString("t %1: %2").arg(row.t).arg((row.solvent + row.evaporated - start) / start)));
}

void TestFilmdryLine::rowsAtBoundaries()
{
    DryingParams p;
    p.line_speed = 6.0;
    p.zones = {{1.0, 60, 30, 30, 1.3}, {2.0, 100, 30, 30, 1.3}};  // 10 s and 20 s
    const std::vector<double> times = filmdry::ZoneTimes(p, 3);
    // Three times per zone with both ends: 0, 5, 10 and 10, 20, 30. The boundary at 10 s appears
    // once, not twice.
    QCOMPARE(times, (std::vector<double>{0, 5, 10, 20, 30}));
    const DryingResult r = RunDrying(p, times);
    // The row at 10 s counts as zone 1: a boundary belongs to the zone the film is leaving.
    const int zones[] = {1, 1, 1, 2, 2};
    for (std::size_t k = 0; k < r.rows.size(); ++k) {
        QCOMPARE(r.rows[k].zone, zones[k]);
        // At 6 m/min the film moves 0.1 m each second, so the row at 20 s lies at 2 m.
        QCOMPARE(r.rows[k].x, p.line_speed * times[k] / 60.0);
    }
    // Without zones there is no line speed to turn time into a position, so x is NaN.
    QVERIFY(std::isnan(RunDrying(DryingParams{}, times).rows.back().x));
    // The film's temperature carries over the boundary.
    QCOMPARE(r.zones.at(0).exit.T, r.rows[2].T);
}

void TestFilmdryLine::zoneOutcomes()
{
    DryingParams p;
    p.line_speed = 2.0;
    p.web_width_m = 1.5;
    // The seventh value is the exhaust flow, given for the first zone only. At 2 m/min the zones
    // end at 60 and 180 s.
    p.zones = {{2.0, 70, 30, 30, 1.3, 0.0, 1200.0}, {4.0, 90, 30, 30, 1.3}};
    const double times[] = {60.0, 180.0};
    const DryingResult r = RunDrying(p, times);
    QCOMPARE(r.zones.size(), std::size_t(2));
    QCOMPARE(r.zones[1].end, 180.0);
    // Per zone, g/m² from ∫n1 in g/cm²; together what left the film.
    QVERIFY(std::fabs(r.zones[0].evaporated + r.zones[1].evaporated - 1e4 * r.rows[1].evaporated) <
            1e-9 * r.zones[0].evaporated);
    // Zone 1: the web brings 1.5 m × 120 m/h of film past it, into 1200 m³/h.
    QVERIFY(RelativeError(r.zones[0].exhaustConcentration, r.zones[0].evaporated * 1.5 * 120.0 / 1200.0) < 1e-14);
    // No exhaust flow was given, and the concentration must then be NaN, not 0, which would read
    // as clean air.
    QVERIFY(std::isnan(r.zones[1].exhaustConcentration));
}

void TestFilmdryLine::skinIndex_data()
{
    // The worked example against an independent calculation, to 2e-3.
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("expected");
    QTest::newRow("1 s") << 1.0 << 0.226;
    QTest::newRow("2 s") << 2.0 << 0.608;
    QTest::newRow("5 s") << 5.0 << 0.813;
    QTest::newRow("10 s") << 10.0 << 0.912;
}

void TestFilmdryLine::skinIndex()
{
    QFETCH(double, t);
    QFETCH(double, expected);
    // Each row is a fresh run of the default parameters.
    const double s = RowAt(DryingParams{}, t).skinIndex;
    QVERIFY2(std::fabs(s - expected) < 2e-3, qPrintable(QString::number(s, 'g', 6)));
}

void TestFilmdryLine::skinVanishesWithFastDiffusion()
{
    DryingParams p;
    p.d_model = filmdry::DiffusionModel::Constant;
    p.d_constant = 1e-2;
    // Diffusion this fast evens the film out as quickly as the surface loses solvent, so no skin
    // forms and the index must be close to 0, without dipping below it.
    const double s = RowAt(p, 5.0).skinIndex;
    QVERIFY2(s >= 0 && s < 1e-3, qPrintable(QString::number(s, 'g', 6)));
    // Without a gas side there is no flux to compare with.
    p.k_gas = 0;
    QVERIFY(std::isnan(RowAt(p, 5.0).skinIndex));
}

void TestFilmdryLine::blisterMargin_data()
{
    // The hot oven's film at the substrate, against an independent
    // calculation, to 1e-2.
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("expected");
    // The figures are solvent pressures in mmHg over the ambient 760. All three are above 1: the
    // run goes on past the point where the film boils.
    QTest::newRow("5 s") << 5.0 << 1395.0 / 760.0;
    QTest::newRow("10 s") << 10.0 << 1305.0 / 760.0;
    QTest::newRow("20 s") << 20.0 << 857.0 / 760.0;
}

void TestFilmdryLine::blisterMargin()
{
    QFETCH(double, t);
    QFETCH(double, expected);
    const double b = RowAt(BlisteringOven(), t).blisterMargin;
    // Printed back in mmHg, so a failure can be read against the numerators in the table.
    QVERIFY2(RelativeError(b, expected) < 1e-2, qPrintable(QString::number(b * 760.0, 'g', 6)));
}

void TestFilmdryLine::blisters()
{
    DryingParams p = BlisteringOven();
    p.line_speed = 1.0;
    // The film spends 30 s at 60 °C and then 60 s in the air that makes it boil, so the blister
    // must be reported for the second zone.
    p.zones = {{0.5, 60, 100, 100, 4.0}, {1.0, 150, 100, 100, 4.0}};
    // Asks for the starting row alone. Blister and peak margin must still be found, because they
    // come from the whole run and not from the requested rows.
    const double times[] = {0.0};
    const DryingResult r = RunDrying(p, times);
    QVERIFY(r.blister.has_value());
    QCOMPARE(r.blister->zone, 2);
    QVERIFY(r.peakBlisterMargin >= 1.0);
    // No specification is set here, so boiling alone is enough to make a run unacceptable.
    QCOMPARE(filmdry::BindingConstraint(p, r), std::optional<std::string>("blister"));
    const DryingResult hot = RunDrying(BlisteringOven(), times);
    QVERIFY(hot.blister.has_value());
    QVERIFY2(std::fabs(hot.blister->t - 2.2) < 0.1, qPrintable(QString::number(hot.blister->t, 'g', 6)));
    // An oven without zones counts as zone 1.
    QCOMPARE(hot.blister->zone, 1);
}

void TestFilmdryLine::overheatingAgainstTheHeatExponential()
{
    // With no evaporation T = T_air − (T_air − T0)·exp(−h·t/C): it passes
    // t_substrate_max at t = C/h·ln((T_air − T0)/(T_air − Tmax)).
    DryingParams p;
    p.k_gas = 0;
    p.t_substrate_max = 70;
    const filmdry::DryingSystem system(p, 80, 300);
    // The heat capacity is taken from the starting state. It can stand for the whole run because,
    // with kG at 0, no solvent leaves the film.
    const std::vector<double> start = system.InitialState();
    // Heat arrives from both sides, so the coefficients add up; 1e-4 turns W/(m²·K) into
    // W/(cm²·K).
    const double h = (p.h_top + p.h_bottom) * 1e-4;
    // The limit has to lie between the film's starting temperature and the air's. At or above the
    // air temperature the film never reaches it, and the logarithm has no finite value.
    const double expected = system.HeatCapacity(start) / h * std::log((p.t_air - p.t_film) / (p.t_air - 70.0));
    const double times[] = {0.0};
    const DryingResult r = RunDrying(p, times);
    QVERIFY(r.overheated.has_value());
    QVERIFY2(std::fabs(r.overheated->t - expected) < 1e-3 * expected,
             qPrintable(QString("%1 s, expected %2 s").arg(r.overheated->t).arg(expected)));
}

void TestFilmdryLine::specifications()
{
    DryingParams p;
    p.spec_ppm = 1e5;
    p.spec_mg_m2 = 1.0;
    p.t_substrate_max = 90;
    const double times[] = {p.t_end};
    const DryingResult r = RunDrying(p, times);
    // The checks come in a fixed order, ppm, mg/m², temperature, and the indices below rely on it.
    const std::vector<filmdry::SpecCheck> checks = filmdry::CheckSpecs(p, r);
    QCOMPARE(checks.size(), std::size_t(3));
    QCOMPARE(checks[0].key, std::string("spec_ppm"));
    QVERIFY(checks[0].met);  // about 83,000 ppm left
    QVERIFY(!checks[1].met);
    QVERIFY(checks[2].met);
    // The residual is solvent per polymer, while ppm counts solvent in the whole film. For 83,000
    // ppm the residual is about 0.0905, and 0.0905 / 1.0905 gives 0.083 again.
    QVERIFY(RelativeError(checks[0].value, 1e6 * r.rows[0].residual / (1 + r.rows[0].residual)) < 1e-12);
    // From g/cm² to mg/m²: 1e4 cm² in a m² times 1e3 mg in a g.
    QCOMPARE(checks[1].value, r.rows[0].solvent * 1e7);
    QCOMPARE(filmdry::BindingConstraint(p, r), std::optional<std::string>("spec_mg_m2"));
}

void TestFilmdryLine::badZones_data()
{
    // The number picks one case of the switch in badZones, so a new row needs a new case there.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero length") << 0 << "zone[2].length must be greater than 0 (it is 0)";
    QTest::newRow("51 zones") << 1 << "an oven has at most 50 zones (it has 51)";
    QTest::newRow("isothermal") << 2 << "isothermal must be false with zones: each zone's air sets the film's temperature";
    QTest::newRow("no line speed") << 3 << "line_speed must be given with zones";
    QTest::newRow("line speed, no zones") << 4 << "line_speed needs zones: give at least one [[zone]]";
    QTest::newRow("negative kG") << 5 << "zone[1].k_gas must be at least 0 (it is -1)";
    QTest::newRow("air below absolute zero") << 6 << "zone[2].t_air must be greater than -273.15 (it is -300)";
    QTest::newRow("zero exhaust") << 7 << "zone[1].exhaust_m3_h must be greater than 0 (it is 0)";
    QTest::newRow("zero pressure") << 8 << "p_ambient must be greater than 0 (it is 0)";
}

void TestFilmdryLine::badZones()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    DryingParams p;
    p.line_speed = 1.0;
    // Two default zones, of which each row spoils one thing, so the message must come from that
    // fault. Index 1 here is zone[2] in the message, which counts from 1.
    p.zones = {Zone{}, Zone{}};
    switch (fault) {
    case 0: p.zones[1].length = 0; break;
    case 1: p.zones.assign(51, Zone{}); break;
    case 2: p.isothermal = true; break;
    // NaN is how a number that wasn't given is held.
    case 3: p.line_speed = std::nan(""); break;
    case 4: p.zones.clear(); break;
    case 5: p.zones[0].k_gas = -1; break;
    case 6: p.zones[1].t_air = -300; break;
    case 7: p.zones[0].exhaust_m3_h = 0; break;
    case 8: p.p_ambient = 0; break;
    }
    try {
        filmdry::Validate(p);
        // QFAIL returns from the test, so the comparison in the handler is reached only by a
        // refusal.
        QFAIL("accepted");
    } catch (const suite::CalcError& e) {
        QCOMPARE(QString::fromStdString(suite::EnglishMessage(e)), message);
    }
}

void TestFilmdryLine::searchAgreesWithTheReference_data()
{
    // Against an independent calculation's search, to 6e-3.
    QTest::addColumn<DryingParams>("params");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("binding");
    QTest::newRow("feasible in between") << TwoSidedLine() << 2.0 << 40.0 << 24.23 << "spec_ppm";
    DryingParams readme = ReadmeLine();
    // At its own 5 m/min this line leaves 39,910 ppm, so a limit of 50,000 lets it run faster: the
    // answer has to lie above 5.
    readme.spec_ppm = 50000;
    QTest::newRow("README line, 50,000 ppm") << readme << 1.0 << 200.0 << 7.845 << "spec_ppm";
}

void TestFilmdryLine::searchAgreesWithTheReference()
{
    QFETCH(DryingParams, params);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, expected);
    QFETCH(QString, binding);
    const auto found = filmdry::FastestLineSpeed(params, min, max);
    // An empty result means a cancelled search, and it must be ruled out before the pointer access
    // below.
    QVERIFY(found.has_value());
    QVERIFY2(RelativeError(found->line_speed_m_min, expected) < 6e-3,
             qPrintable(QString::number(found->line_speed_m_min, 'g', 8)));
    QCOMPARE(QString::fromStdString(found->binding.value_or("")), binding);
}

void TestFilmdryLine::searchAgreesWithASweep()
{
    // Feasibility changes twice over the range; a 200-speed sweep's fastest
    // feasible speed is within one of its steps of the search's answer.
    const DryingParams p = TwoSidedLine();
    const double min = 2, max = 40;
    const auto found = filmdry::FastestLineSpeed(p, min, max);
    QVERIFY(found.has_value());
    QCOMPARE(found->binding, std::optional<std::string>("spec_ppm"));
    // 200 speeds with both ends included leave 199 gaps, each 38 / 199 = 0.19 m/min wide.
    const double step = (max - min) / 199;
    double fastest = 0;
    bool slowInfeasible = false;
    for (int k = 0; k < 200; ++k) {
        DryingParams q = p;
        q.line_speed = min + step * k;
        // Worked out anew for each speed, since a faster web leaves the oven sooner.
        const double exit[] = {filmdry::EndTime(q)};
        const DryingResult r = RunDrying(q, exit);
        const auto binding = filmdry::BindingConstraint(q, r);
        // The slowest speed must fail by overheating. That proves there is an infeasible stretch
        // below the feasible one, which a search that assumes slower is better would miss.
        if (k == 0) slowInfeasible = binding == std::optional<std::string>("t_substrate_max");
        // Speeds rise through the loop, so the last one without a binding constraint is the
        // fastest. If none qualified it would stay 0 and the comparison below would fail.
        if (!binding) fastest = q.line_speed;
    }
    QVERIFY(slowInfeasible);
    // The true limit lies between the sweep's last feasible speed and the next one, hence the
    // tolerance of one step.
    QVERIFY2(std::fabs(found->line_speed_m_min - fastest) <= step,
             qPrintable(QString("search %1, sweep %2 m/min").arg(found->line_speed_m_min).arg(fastest)));
    QVERIFY(found->residual_ppm_exit <= p.spec_ppm);
    QVERIFY(found->peak_blister_margin < 1);
    // The first 16 runs are the scan that searchReports sees on its own; a limit inside the range
    // takes further runs to narrow down.
    QVERIFY(found->runs > 16);
}

void TestFilmdryLine::searchReports_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("message");  // empty: found
    // Both ends lie in the feasible stretch, which reaches up to about 24 m/min, so the search has
    // nothing to narrow down.
    QTest::newRow("the fastest allowed is feasible") << 14.0 << 20.0 << "";
    // The range begins above that limit, so the film always leaves too wet. Only the start of the
    // message is given, because computed numbers follow it.
    QTest::newRow("nothing feasible") << 26.0 << 40.0
        << "no line speed from 26 to 40 m/min meets every specification without blisters; at best of 16 speeds: a "
           "peak blister margin of ";
    QTest::newRow("empty range") << 3.0 << 3.0 << "the line speeds must be MIN:MAX with 0 < MIN < MAX (they are 3 and 3)";
    QTest::newRow("zero") << 0.0 << 3.0 << "the line speeds must be MIN:MAX with 0 < MIN < MAX (they are 0 and 3)";
}

void TestFilmdryLine::searchReports()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, message);
    try {
        const auto found = filmdry::FastestLineSpeed(TwoSidedLine(), min, max);
        QVERIFY(message.isEmpty());
        // With the top of the range feasible, the answer is exactly that speed, no constraint
        // binds, and the scan of 16 runs is enough.
        QCOMPARE(found->line_speed_m_min, max);
        QVERIFY(!found->binding);
        QCOMPARE(found->runs, 16);
    } catch (const suite::CalcError& e) {
        const QString text = QString::fromStdString(suite::EnglishMessage(e));
        // An exception in the row that expects a result fails here too, because its message is
        // empty.
        QVERIFY2(!message.isEmpty() && text.startsWith(message), qPrintable(text));
        if (min == 26.0)
            QVERIFY2(text.contains(" ppm at the exit (spec_ppm 100000)") && text.contains(" (t_substrate_max 120)"),
                     qPrintable(text));
    }
}

void TestFilmdryLine::searchCancels()
{
    int calls = 0;
    // The callback returns true on its first call and false on its second, which asks the search
    // to stop. A cancelled search returns an empty result, whereas a range with nothing feasible
    // throws.
    const auto found = filmdry::FastestLineSpeed(TwoSidedLine(), 2, 40, {}, 2, [&](int, int) { return ++calls < 2; });
    QVERIFY(!found.has_value());
}

// Runs the slots with an application object but without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestFilmdryLine)
#include "test_filmdry_line.moc"

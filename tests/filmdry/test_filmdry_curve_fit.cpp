#include <QTest>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "curve_fit.h"
#include "drying_curve.h"
#include "drying_run.h"

using filmdry::CurveQuantity;
using filmdry::DryingCurve;
using filmdry::DryingParams;

Q_DECLARE_METATYPE(CurveQuantity)

namespace {

/// The truth of the recoveries: the worked example in a still oven, whose
/// k_gas of 0.3 cm/s decides the first 10 s (at 1.3 the air's heat does, and
/// k_gas is nearly free).
DryingParams Truth()
{
    DryingParams p;
    p.k_gas = 0.3;
    return p;
}

/// A curve of `truth` every 2 s over its first 40 s, every 30 s from 60 s to its end, the mass times
/// (1 + noise·ε) and sigma = noise·mass, as a balance of that precision gives it.
DryingCurve ModelCurve(const DryingParams& truth, double noise, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> normal;
    DryingCurve curve;
    for (double t = 0.0; t <= 40.0; t += 2.0) curve.t.push_back(t);
    for (double t = 60.0; t <= truth.t_end; t += 30.0) curve.t.push_back(t);
    curve.value.resize(curve.t.size());
    if (!filmdry::ModelCurve(truth, CurveQuantity::Mass, curve.t, curve.value)) qFatal("the truth has no curve");
    for (double& m : curve.value) {
        curve.sigma.push_back(noise * m);
        m *= 1.0 + noise * normal(random);
    }
    return curve;
}

/// The start a fit begins from: d0 half again too large, k_gas 30 % too small.
DryingParams Start(DryingParams p)
{
    p.d0 *= 1.5;
    p.k_gas *= 0.7;
    return p;
}

bool Holds(const suite::fit::FittedKey& key, double truth)
{
    return key.interval95 && (*key.interval95)[0] <= truth && truth <= (*key.interval95)[1];
}

std::string CurveError(const std::string& text)
{
    try {
        filmdry::ParseDryingCurve(text, "curve.csv");
    } catch (const suite::fit::FitInputError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

class TestFilmdryCurveFit : public QObject {
    Q_OBJECT

private slots:
    void massFollowsTheRows_data();
    void massFollowsTheRows();
    void parsesAllThreeQuantities();
    void refusesBadCurves_data();
    void refusesBadCurves();
    void refusesBadKeysAndCurves_data();
    void refusesBadKeysAndCurves();
    void differencesAreTheModels();
    void recoversTheTruth_data();
    void recoversTheTruth();
    void coverageOverSeeds();
    void stopsWhenAsked();
};

void TestFilmdryCurveFit::massFollowsTheRows_data()
{
    QTest::addColumn<double>("thickness");
    QTest::addColumn<double>("omega1");
    QTest::newRow("worked example") << 50.0 << 0.5;
    QTest::newRow("thin and lean") << 12.0 << 0.2;
    QTest::newRow("thick and rich") << 200.0 << 0.8;
}

void TestFilmdryCurveFit::massFollowsTheRows()
{
    // The film's polymer per area from the start's ω and densities is the
    // model's own: solvent / residual at every row, and the mass polymer + solvent.
    QFETCH(double, thickness);
    QFETCH(double, omega1);
    DryingParams p;
    p.thickness = thickness;
    p.omega1 = omega1;
    const std::vector<double> times = {0.0, 60.0, 300.0};
    const filmdry::DryingResult run = filmdry::RunDrying(p, times);
    QCOMPARE(run.rows.size(), times.size());
    for (const filmdry::DryingRow& row : run.rows) {
        const double polymer = row.solvent / row.residual * 1e4;  // [g/m²]
        QVERIFY(std::fabs(filmdry::PolymerPerArea(p) - polymer) < 1e-9 * polymer);
        const double mass = filmdry::CurveValue(CurveQuantity::Mass, p, row);
        QVERIFY(std::fabs(mass - (polymer + row.solvent * 1e4)) < 1e-9 * mass);
    }
}

void TestFilmdryCurveFit::parsesAllThreeQuantities()
{
    const DryingCurve mass = filmdry::ParseDryingCurve("# balance\nmass_g_m2;t_s\n50;0\n40.5;10\n", "c");
    QVERIFY(mass.quantity == CurveQuantity::Mass);
    QCOMPARE(mass.t, (std::vector<double>{0.0, 10.0}));
    QCOMPARE(mass.value, (std::vector<double>{50.0, 40.5}));
    QVERIFY(mass.sigma.empty());
    const DryingCurve residual = filmdry::ParseDryingCurve("t_s\tresidual_g_per_g\tsigma\r\n0\t1\t0.01\r\n", "c");
    QVERIFY(residual.quantity == CurveQuantity::Residual);
    QCOMPARE(residual.sigma, std::vector<double>{0.01});
    QVERIFY(filmdry::ParseDryingCurve("t_s,omega1_mean\n5,0.4\n", "c").quantity == CurveQuantity::Omega1Mean);
}

void TestFilmdryCurveFit::refusesBadCurves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "curve.csv: no header and no rows";
    QTest::newRow("header only") << "t_s,mass_g_m2\n" << "curve.csv: no rows";
    QTest::newRow("unknown column") << "t_s,mass\n"
                                    << "curve.csv:1:5: 'mass' is not a column of a drying curve: t_s, mass_g_m2, "
                                       "residual_g_per_g or omega1_mean, sigma";
    QTest::newRow("two quantities") << "t_s,mass_g_m2,omega1_mean\n"
                                    << "curve.csv:1:15: mass_g_m2, residual_g_per_g and omega1_mean: give one of them";
    QTest::newRow("column twice") << "t_s,mass_g_m2,t_s\n" << "curve.csv:1:15: the column 't_s' is given twice";
    QTest::newRow("no time") << "mass_g_m2\n" << "curve.csv:1:1: the header has no column t_s (t_s,mass_g_m2[,sigma])";
    QTest::newRow("no quantity") << "t_s,sigma\n"
                                 << "curve.csv:1:1: the header has no column mass_g_m2, residual_g_per_g or omega1_mean";
    QTest::newRow("short row") << "t_s,mass_g_m2\n0\n" << "curve.csv:2:1: this row has 1 cells, the header 2";
    QTest::newRow("not a number") << "t_s,mass_g_m2\n0,5O\n" << "curve.csv:2:3: '5O' is not a number";
    QTest::newRow("exponent without digits") << "t_s,mass_g_m2\n1e,50\n" << "curve.csv:2:1: '1e' is not a number";
    QTest::newRow("negative time") << "t_s,mass_g_m2\n-1,50\n" << "curve.csv:2:1: t_s must be at least 0";
    QTest::newRow("time falls") << "t_s,mass_g_m2\n10,50\n5,40\n"
                                << "curve.csv:3:1: t_s must not fall from the row before";
    QTest::newRow("no mass") << "t_s,mass_g_m2\n0,0\n" << "curve.csv:2:3: mass_g_m2 must be above 0";
    QTest::newRow("negative residual") << "t_s,residual_g_per_g\n0,-0.1\n"
                                       << "curve.csv:2:3: residual_g_per_g must be at least 0";
    QTest::newRow("omega of 1") << "t_s,omega1_mean\n0,1\n"
                                << "curve.csv:2:3: omega1_mean must be at least 0 and below 1";
    QTest::newRow("sigma of 0") << "t_s,mass_g_m2,sigma\n0,50,0\n" << "curve.csv:2:6: sigma must be above 0";
}

void TestFilmdryCurveFit::refusesBadCurves()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QString got = QString::fromStdString(CurveError(text.toStdString()));
    // The number grammar's own words follow the cell's; only their start is ours.
    if (message.endsWith("is not a number")) got = got.left(message.size());
    QCOMPARE(got, message);
}

void TestFilmdryCurveFit::refusesBadKeysAndCurves_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("zones");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown key") << QStringList{"d0", "colour"} << 5 << false
                                 << "'colour' is not a key a fit can take: they are m1, rho_s";
    QTest::newRow("run's own key") << QStringList{"t_end"} << 5 << false << "'t_end' is not a key a fit can take";
    QTest::newRow("key twice") << QStringList{"d0", "d0"} << 5 << false << "the key 'd0' is given twice";
    QTest::newRow("seven keys") << QStringList{"d0", "k_gas", "e", "chi", "h_top", "h_bottom", "m2j"} << 9 << false
                                << "a fit takes at most 6 keys, and 7 are given";
    QTest::newRow("fewer points than keys") << QStringList{} << 1 << false
                                            << "there are fewer points (1) than keys to fit (2)";
    QTest::newRow("coating line") << QStringList{} << 5 << true
                                  << "a drying curve is fitted in one oven: the parameters have a coating line's zones";
}

void TestFilmdryCurveFit::refusesBadKeysAndCurves()
{
    QFETCH(QStringList, keys);
    QFETCH(int, points);
    QFETCH(bool, zones);
    QFETCH(QString, message);
    DryingParams p;
    if (zones) p.zones.push_back({}), p.line_speed = 10.0;
    DryingCurve curve;
    for (int i = 0; i < points; ++i) curve.t.push_back(10.0 * i), curve.value.push_back(40.0);
    std::vector<std::string> names;
    for (const QString& key : keys) names.push_back(key.toStdString());
    try {
        filmdry::FitDryingCurve(p, curve, names);
        QFAIL("no error");
    } catch (const suite::fit::FitInputError& e) {
        QVERIFY2(QString(e.what()).startsWith(message), e.what());
    }
}

void TestFilmdryCurveFit::differencesAreTheModels()
{
    // The central differences of whole runs at the fit's tolerances agree
    // within 1 % with those at tolerances 100 times tighter: what they
    // measure is the model's slope, not the integrator's error. (At a run's
    // own rtol of 1e-6, k_gas's column was 47 % off, d0's 5 %.)
    const DryingParams truth = Truth();
    const DryingCurve curve = ModelCurve(truth, 0.0, 1);
    filmdry::DryingNumerics tighter = filmdry::FitNumerics();
    tighter.relativeTolerance /= 100.0;
    tighter.absoluteTolerance /= 100.0;
    tighter.temperatureTolerance /= 100.0;
    const auto jacobian = [&](const filmdry::DryingNumerics& numerics) {
        const suite::fit::ResidualFunction masses = [&](std::span<const double> theta, std::span<double> out) {
            DryingParams p = truth;
            p.d0 = std::exp(theta[0]);
            p.k_gas = std::exp(theta[1]);
            return filmdry::ModelCurve(p, CurveQuantity::Mass, curve.t, out, {}, numerics);
        };
        suite::fit::DenseMatrix J;
        const std::vector<double> theta = {std::log(truth.d0), std::log(truth.k_gas)};
        if (!suite::fit::NumericJacobian(masses, theta, curve.t.size(), J)) qFatal("no Jacobian");
        return J;
    };
    const suite::fit::DenseMatrix fit = jacobian(filmdry::FitNumerics()), tight = jacobian(tighter);
    for (std::size_t j = 0; j < 2; ++j) {
        double difference = 0.0, size = 0.0;
        for (std::size_t i = 0; i < fit.rows; ++i) {
            difference += std::pow(fit(i, j) - tight(i, j), 2);
            size += std::pow(tight(i, j), 2);
        }
        QVERIFY2(std::sqrt(difference / size) < 1e-2, std::to_string(std::sqrt(difference / size)).c_str());
    }
}

void TestFilmdryCurveFit::recoversTheTruth_data()
{
    QTest::addColumn<unsigned>("seed");
    for (const unsigned seed : {1u, 2u, 3u}) QTest::newRow(("seed " + std::to_string(seed)).c_str()) << seed;
}

void TestFilmdryCurveFit::recoversTheTruth()
{
    // A curve made by the model itself, 0.5 % noise in the mass: the fit
    // finds d0 and k_gas within a few per cent, inside their 95 % intervals.
    QFETCH(unsigned, seed);
    const DryingParams truth = Truth();
    const filmdry::CurveFit fit = filmdry::FitDryingCurve(Start(truth), ModelCurve(truth, 0.005, seed), {});
    QCOMPARE(fit.keys.size(), std::size_t{2});
    QCOMPARE(fit.keys[0].key, std::string("d0"));
    QVERIFY2(Holds(fit.keys[0], truth.d0), std::to_string(fit.keys[0].value).c_str());
    QVERIFY2(Holds(fit.keys[1], truth.k_gas), std::to_string(fit.keys[1].value).c_str());
    QVERIFY(std::fabs(fit.keys[0].value / truth.d0 - 1.0) < 0.1);
    QVERIFY(std::fabs(fit.keys[1].value / truth.k_gas - 1.0) < 0.05);
    QVERIFY(fit.warnings.empty());
    QCOMPARE(fit.params.d0, fit.keys[0].value);
    QCOMPARE(fit.params.t_end, truth.t_end);
}

void TestFilmdryCurveFit::coverageOverSeeds()
{
    // 50 seeds: a 95 % interval holds the true value for 95 ± 6 % of them,
    // each key. Minutes of runs, so only under the label slow.
    if (qEnvironmentVariableIsEmpty("SUITE_SLOW_TESTS")) QSKIP("set SUITE_SLOW_TESTS=1 (ctest -L slow)");
    constexpr unsigned kSeeds = 50;
    const DryingParams truth = Truth();
    int d0Held = 0, kGasHeld = 0;
    for (unsigned seed = 101; seed < 101 + kSeeds; ++seed) {
        const filmdry::CurveFit fit = filmdry::FitDryingCurve(Start(truth), ModelCurve(truth, 0.005, seed), {});
        d0Held += Holds(fit.keys[0], truth.d0);
        kGasHeld += Holds(fit.keys[1], truth.k_gas);
    }
    qInfo("d0 held by %d, k_gas by %d of %u intervals", d0Held, kGasHeld, kSeeds);
    QVERIFY(d0Held >= 45 && d0Held <= 50);
    QVERIFY(kGasHeld >= 45 && kGasHeld <= 50);
}

void TestFilmdryCurveFit::stopsWhenAsked()
{
    const DryingParams truth = Truth();
    // Asked between runs and at every step of one: a fit stopped after its
    // tenth answer ends there: the run it stops in is asked once more, as it ends.
    int asked = 0;
    const auto keepGoing = [&asked] { return ++asked <= 10; };
    QVERIFY_THROWS_EXCEPTION(filmdry::CurveFitCancelled,
                             filmdry::FitDryingCurve(Start(truth), ModelCurve(truth, 0.005, 1), {}, keepGoing));
    QCOMPARE(asked, 12);
}

QTEST_GUILESS_MAIN(TestFilmdryCurveFit)
#include "test_filmdry_curve_fit.moc"

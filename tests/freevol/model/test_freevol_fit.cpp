/*
 * Checks the diffusion fit against data whose answer is known: ModelData computes D from the model
 * at chosen parameters, Off moves the start away from them, and FitDiffusion has to find the way
 * back. GaussNewton works out values and standard errors a second time as a reference for noisy
 * data. Further tests cover the bands of the plot, the reading of data text, and the messages for
 * input or starts that cannot be fitted. All noise is drawn from fixed seeds, so a failure can be
 * repeated.
 */
#include <QTest>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "diffusion_fit.h"
#include "evaluation.h"
#include "fit_data_text.h"
#include "fit_plot.h"
#include "freevol_document.h"

using freevol::DiffusionFit;
using freevol::FitData;
using freevol::FreeVolumeParams;

using Keys = std::vector<std::string>;
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(FitData)

namespace {

/// The presets' twelve weight fractions.
const std::vector<double> kOmega = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7};

/// The model's D (or D1) at every (T, ω1) of the grid, each times e^(noise·ε).
FitData ModelData(const FreeVolumeParams& truth, const std::vector<double>& temperatures, double noise = 0.0,
                  unsigned seed = 0, bool selfDiffusion = false)
{
    // The same seed gives the same noise on every run with one standard library. The algorithm of
    // std::normal_distribution is left to the library, so another one may draw other values and
    // shift results that depend on the noise.
    std::mt19937 random(seed);
    std::normal_distribution<double> normal;
    FitData data;
    data.selfDiffusion = selfDiffusion;
    // Points lie temperature by temperature, with ω1 rising within each. badInput relies on this
    // order: index 4 at one temperature is point 5, with ω1 = 0.25.
    for (const double T : temperatures)
        for (const double omega : kOmega) {
            FreeVolumeParams p = truth;
            p.T = T;
            const freevol::Diffusion d = freevol::MutualAndSelfDiffusion(p, omega);
            data.T.push_back(T);
            data.omega1.push_back(omega);
            // With noise 0 the factor is e^0 = 1, so D is the model's own value. With noise 0.01
            // it scatters by about 1 %, and the standard deviation of ln D is 0.01.
            data.D.push_back((selfDiffusion ? d.D1 : d.D) * std::exp(noise * normal(random)));
        }
    return data;
}

// Multiplies each named parameter by the factor at the same index and leaves the caller's set
// alone, for p is a copy. There must be at least as many factors as keys. For example {"d0",
// "m2j"} with {1.3, 0.7} turns a d0 of 4.82e-4 into 6.266e-4 and an m2j of 163.6 into 114.52.
FreeVolumeParams Off(FreeVolumeParams p, const Keys& keys, const std::vector<double>& factors)
{
    for (std::size_t k = 0; k < keys.size(); ++k) p.*freevol::ParameterOfKey(keys[k]) *= factors[k];
    return p;
}

// The expected value must not be 0, since it is the divisor.
double Relative(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

/// A plain Gauss–Newton on ln D in the same scaled forms, its own central
/// differences and its own covariance s²(JᵀJ)⁻¹: nothing of the fitting layer.
struct IndependentFit {
    // Both lists follow the order of the keys, and the errors are those of the values themselves,
    // not of their logarithms.
    std::vector<double> values, standardErrors;
};

// Takes data.D as mutual diffusion and weights every point alike, so it suits neither D1 data nor
// points with their own sigma. It needs more points than keys, for the variance is divided by n −
// p, and steps are taken in full with no damping, so the start has to be near the solution.
IndependentFit GaussNewton(const FreeVolumeParams& start, const FitData& data, const Keys& keys)
{
    const auto n = static_cast<Eigen::Index>(data.D.size());
    const auto p = static_cast<Eigen::Index>(keys.size());
    // θ = ln(value) for every key fitted here (all above 0).
    Eigen::VectorXd theta(p);
    for (Eigen::Index j = 0; j < p; ++j) theta[j] = std::log(start.*freevol::ParameterOfKey(keys[std::size_t(j)]));
    const auto residuals = [&](const Eigen::VectorXd& t) {
        FreeVolumeParams q = start;
        for (Eigen::Index j = 0; j < p; ++j) q.*freevol::ParameterOfKey(keys[std::size_t(j)]) = std::exp(t[j]);
        // Has to come after the trial values are written to q, so that what it derives follows
        // them and not the start.
        freevol::DeriveXi(q);
        Eigen::VectorXd r(n);
        for (Eigen::Index i = 0; i < n; ++i) {
            q.T = data.T[std::size_t(i)];
            // Data minus model: the Jacobian below is that of this difference, which is why the
            // step is solved with −Jᵀr.
            r[i] = std::log(data.D[std::size_t(i)]) - std::log(freevol::MutualDiffusion(q, data.omega1[std::size_t(i)]));
        }
        return r;
    };
    const auto jacobian = [&](const Eigen::VectorXd& t) {
        Eigen::MatrixXd J(n, p);
        for (Eigen::Index j = 0; j < p; ++j) {
            Eigen::VectorXd up = t, down = t;
            up[j] += 1e-6;
            down[j] -= 1e-6;
            // The two sides lie 2e-6 apart in θ, hence the divisor. As θ is a logarithm, each side
            // changes the key by about one part in a million, whatever its size.
            J.col(j) = (residuals(up) - residuals(down)) / 2e-6;
        }
        return J;
    };
    for (int iteration = 0; iteration < 50; ++iteration) {
        const Eigen::MatrixXd J = jacobian(theta);
        // Solves (JᵀJ)·step = −Jᵀr, the minimum of the sum of squares if the residuals were linear
        // in θ; repeating it deals with the curvature.
        const Eigen::VectorXd step = (J.transpose() * J).ldlt().solve(-J.transpose() * residuals(theta));
        theta += step;
        // A step in θ is a relative change of the values, so one limit serves keys of very
        // different size.
        if (step.norm() < 1e-12) break;
    }
    // Computed afresh, because the J of the loop belongs to the θ before the last step.
    const Eigen::MatrixXd J = jacobian(theta);
    // The scatter is estimated from the residuals: 12 points and 2 keys leave 10 degrees of
    // freedom to divide by.
    const double s2 = residuals(theta).squaredNorm() / double(n - p);
    const Eigen::MatrixXd covariance = s2 * (J.transpose() * J).inverse();
    IndependentFit fit;
    for (Eigen::Index j = 0; j < p; ++j) {
        fit.values.push_back(std::exp(theta[j]));
        // The covariance is that of θ. Since de^θ/dθ = e^θ, the error of the value is the value
        // times the error of its logarithm: 0.01 on a value of 4.82e-4 gives 4.82e-6.
        fit.standardErrors.push_back(std::exp(theta[j]) * std::sqrt(covariance(j, j)));
    }
    return fit;
}

}  // namespace

// The class has no data members and every slot builds what it needs, so the tests can run alone or
// in any order. A slot ending in _data fills the table for the slot of the same name, which then
// runs once for each row.
class TestFreevolFit : public QObject {
    Q_OBJECT

private slots:
    void workedExample_data();
    void workedExample();
    void coverageOverSeeds_data();
    void coverageOverSeeds();
    void agreesWithAnIndependentFit_data();
    void agreesWithAnIndependentFit();
    void selfDiffusionFitsD1();
    void oneTemperatureCannotGiveE();
    void defaultKeys();
    void plotOfTheFit();
    void dataText_data();
    void dataText();
    void dataTextRefused_data();
    void dataTextRefused();
    void badInput_data();
    void badInput();
    void noFit_data();
    void noFit();
};

void TestFreevolFit::workedExample_data()
{
    QTest::addColumn<std::vector<double>>("factors");
    QTest::newRow("both 30 % high") << std::vector<double>{1.3, 1.3};
    QTest::newRow("both 30 % low") << std::vector<double>{0.7, 0.7};
    QTest::newRow("d0 high, m2j low") << std::vector<double>{1.3, 0.7};
}

void TestFreevolFit::workedExample()
{
    QFETCH(std::vector<double>, factors);
    // The twelve D of the worked example at 50 °C, at full precision.
    const FreeVolumeParams truth = freevol::WorkedExample();
    // Without noise the model passes through every point, so the fit can be held to the true
    // values within 1e-6.
    const FitData data = ModelData(truth, {50.0});
    const Keys keys = {"d0", "m2j"};
    const DiffusionFit fit = freevol::FitDiffusion(Off(truth, keys, factors), data, keys);
    QVERIFY2(Relative(fit.keys[0].value, 4.82e-4) < 1e-6, qPrintable(QString::number(fit.keys[0].value, 'g', 17)));
    QVERIFY2(Relative(fit.keys[1].value, 163.6) < 1e-6, qPrintable(QString::number(fit.keys[1].value, 'g', 17)));
    QVERIFY(fit.warnings.empty());
    QCOMPARE(fit.fit.residuals.size(), kOmega.size());
    // The start is 30 % off, so a fit that reports no iteration cannot have moved from it.
    QVERIFY(fit.fit.iterations > 0);
}

void TestFreevolFit::coverageOverSeeds_data()
{
    QTest::addColumn<std::vector<double>>("temperatures");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<bool>("sigmaGiven");
    // The rows differ in their degrees of freedom too: 12 − 2 = 10 here, 24 − 2 = 22 in the second
    // and 36 − 3 = 33 in the third.
    QTest::newRow("one temperature, sigma from the scatter") << std::vector<double>{50.0} << Keys{"d0", "m2j"} << false;
    // With σ given the t(n − p) interval is a little wide (t against z): on
    // 12 points it would hold the value for about 97.4 % of the seeds.
    QTest::newRow("two temperatures, sigma given") << std::vector<double>{40.0, 60.0} << Keys{"d0", "m2j"} << true;
    QTest::newRow("three temperatures with k12_gamma")
        << std::vector<double>{30.0, 50.0, 70.0} << Keys{"d0", "m2j", "k12_gamma"} << false;
}

void TestFreevolFit::coverageOverSeeds()
{
    QFETCH(std::vector<double>, temperatures);
    QFETCH(Keys, keys);
    QFETCH(bool, sigmaGiven);
    // 1 % noise in D, 200 fixed seeds: a 95 % interval holds the true value
    // for 95 ± 3 % of them.
    const FreeVolumeParams truth = freevol::WorkedExample();
    const FreeVolumeParams start = Off(truth, keys, std::vector<double>(keys.size(), 1.1));
    constexpr int kSeeds = 200;
    std::vector<int> covered(keys.size());
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        FitData data = ModelData(truth, temperatures, 0.01, seed);
        // The sigma given must equal the noise passed to ModelData one line up; otherwise the
        // intervals would have the wrong width and the count below would mean nothing.
        if (sigmaGiven) data.sigmaLnD.assign(data.D.size(), 0.01);
        const DiffusionFit fit = freevol::FitDiffusion(start, data, keys);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const auto interval = fit.keys[k].interval95;
            // The interval is optional and is dereferenced below. A failed QVERIFY ends the test
            // here, before that happens.
            QVERIFY(interval);
            const double value = truth.*freevol::ParameterOfKey(keys[k]);
            if ((*interval)[0] <= value && value <= (*interval)[1]) ++covered[k];
        }
    }
    // 95 ± 3 % of 200 is 184 to 196. By chance alone the count has a standard deviation of √(200 ·
    // 0.95 · 0.05) ≈ 3.1, so these bounds are about two of them wide on each side; a change of
    // seeds or of noise can push a correct fit outside.
    for (std::size_t k = 0; k < keys.size(); ++k)
        QVERIFY2(covered[k] >= 184 && covered[k] <= 196,
                 qPrintable(QString("%1: %2 of 200").arg(keys[k].c_str()).arg(covered[k])));
}

void TestFreevolFit::agreesWithAnIndependentFit_data()
{
    QTest::addColumn<std::vector<double>>("temperatures");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("d0, m2j at 50 C") << std::vector<double>{50.0} << Keys{"d0", "m2j"} << 7u;
    QTest::newRow("d0, m2j, k12_gamma at three T")
        << std::vector<double>{30.0, 50.0, 70.0} << Keys{"d0", "m2j", "k12_gamma"} << 11u;
}

void TestFreevolFit::agreesWithAnIndependentFit()
{
    QFETCH(std::vector<double>, temperatures);
    QFETCH(Keys, keys);
    QFETCH(unsigned, seed);
    const FreeVolumeParams truth = freevol::WorkedExample();
    const FitData data = ModelData(truth, temperatures, 0.01, seed);
    const FreeVolumeParams start = Off(truth, keys, std::vector<double>(keys.size(), 0.9));
    const DiffusionFit fit = freevol::FitDiffusion(start, data, keys);
    // The same start and data as the fit above, so both look for the same minimum. The noise
    // matters here: without it the residuals, and with them the standard errors, would go to
    // almost nothing.
    const IndependentFit reference = GaussNewton(start, data, keys);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        QVERIFY2(Relative(fit.keys[k].value, reference.values[k]) < 1e-4, keys[k].c_str());
        // The bound is looser than that for the values, which leaves room for errors worked out
        // from different derivatives.
        QVERIFY2(Relative(*fit.keys[k].standardError, reference.standardErrors[k]) < 0.05, keys[k].c_str());
    }
}

void TestFreevolFit::selfDiffusionFitsD1()
{
    // χ past the spinodal at high ω1 leaves D without a value there, D1 not.
    FreeVolumeParams truth = freevol::WorkedExample();
    // The start is made from this same truth, so χ is 1.2 there as well and is held at it; d0 and
    // m2j alone are moved and fitted.
    truth.chi = 1.2;
    const FitData data = ModelData(truth, {50.0}, 0.0, 0, true);
    const DiffusionFit fit = freevol::FitDiffusion(Off(truth, {"d0", "m2j"}, {1.2, 1.2}), data, {"d0", "m2j"});
    // The result has to carry the flag of the data, which tells that D1 and not D was fitted.
    QVERIFY(fit.selfDiffusion);
    QVERIFY(Relative(fit.keys[0].value, truth.D0) < 1e-6);
    QVERIFY(Relative(fit.keys[1].value, truth.M2j) < 1e-6);
}

// At a single temperature d0 and e both do no more than shift ln D by a constant, so one can make
// up for the other. The fit still returns, but with a warning and with no standard error for these
// two; m2j, at index 1, is not checked.
void TestFreevolFit::oneTemperatureCannotGiveE()
{
    const FreeVolumeParams truth = freevol::WorkedExample();
    const FitData data = ModelData(truth, {50.0}, 0.01, 3);
    const DiffusionFit fit = freevol::FitDiffusion(truth, data, {"d0", "m2j", "e"});
    QCOMPARE(fit.warnings.size(), std::size_t(1));
    QCOMPARE(fit.warnings[0], std::string("d0 and e cannot both be found from these data: fix one, or add data at "
                                          "another temperature"));
    QVERIFY(!fit.keys[0].standardError);
    QVERIFY(!fit.keys[2].standardError);
}

void TestFreevolFit::defaultKeys()
{
    const FreeVolumeParams truth = freevol::WorkedExample();
    QCOMPARE(freevol::DefaultFitKeys(ModelData(truth, {50.0})), (Keys{"d0", "m2j"}));
    // A second temperature is what lets e be told apart from d0, so e joins the default keys.
    QCOMPARE(freevol::DefaultFitKeys(ModelData(truth, {40.0, 60.0})), (Keys{"d0", "m2j", "e"}));
}

void TestFreevolFit::plotOfTheFit()
{
    const FreeVolumeParams truth = freevol::WorkedExample();
    // The temperatures are given in falling order on purpose of the check below: the plot must
    // list 40 before 60.
    const FitData data = ModelData(truth, {60.0, 40.0}, 0.02, 9);
    // With d0 alone, ln D = θ + what is fixed: the band at every ω1 is the
    // curve times the ratio of d0's interval to d0.
    const DiffusionFit fit = freevol::FitDiffusion(truth, data, {"d0"});
    const freevol::FitPlot plot = freevol::MakeFitPlot(fit, data, true);
    QCOMPARE(plot.temperatures.size(), std::size_t(2));
    QCOMPARE(plot.temperatures[0].T, 40.0);
    QCOMPARE(plot.temperatures[0].data.size(), kOmega.size());
    // If the upper end of the interval were 1.02 times d0, the upper edge of the band would be
    // 1.02 times D at every ω1.
    const double high = (*fit.keys[0].interval95)[1] / fit.keys[0].value;
    const double low = (*fit.keys[0].interval95)[0] / fit.keys[0].value;
    for (const freevol::FitPlotTemperature& t : plot.temperatures) {
        QCOMPARE(t.fit.size(), std::size_t(1));
        QCOMPARE(t.fit[0].size(), std::size_t(freevol::kFitCurvePoints));
        // The curve spans the ω1 of the data, 0.05 to 0.7, and goes no further.
        QCOMPARE(t.fit[0].front().x, kOmega.front());
        QCOMPARE(t.fit[0].back().x, kOmega.back());
        for (std::size_t i = 0; i < t.fit[0].size(); ++i) {
            const double D = t.fit[0][i].y;
            QVERIFY(Relative(t.confidenceHigh[0][i].y, D * high) < 1e-6);
            QVERIFY(Relative(t.confidenceLow[0][i].y, D * low) < 1e-6);
            // The prediction band also allows for the scatter of a single new point, so it has to
            // lie outside the confidence band on both sides.
            QVERIFY(t.predictionHigh[0][i].y > t.confidenceHigh[0][i].y);
            QVERIFY(t.predictionLow[0][i].y < t.confidenceLow[0][i].y);
        }
    }
    QVERIFY(plot.yMin <= plot.temperatures[0].fit[0].front().y && plot.temperatures[1].fit[0].back().y <= plot.yMax);
    // Keys the data cannot tell apart leave the covariance empty: no band.
    const FitData one = ModelData(truth, {50.0});
    const DiffusionFit singular = freevol::FitDiffusion(truth, one, {"d0", "e"});
    const freevol::FitPlot bare = freevol::MakeFitPlot(singular, one, true);
    QVERIFY(!bare.temperatures[0].fit.empty());
    QVERIFY(bare.temperatures[0].confidenceLow.empty() && bare.temperatures[0].predictionHigh.empty());
}

// Every text holds the same two points, (50, 0.2, 1e-8) and (60, 0.3, 2e-8), because dataText
// compares with fixed numbers. A new row has to keep them.
void TestFreevolFit::dataText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("selfDiffusion");
    QTest::addColumn<bool>("sigma");
    QTest::newRow("comma, comments") << QByteArray("# measured by us\nT_C,omega1,D_cm2_s\n50,0.2,1e-8\n# a new run\n60,0.3,2e-8\n") << false << false;
    QTest::newRow("pasted from a sheet: tabs, CR LF, a blank line")
        << QByteArray("T_C\tomega1\tD_cm2_s\r\n50\t0.2\t1e-8\r\n\r\n60\t0.3\t2e-8\r\n") << false << false;
    QTest::newRow("semicolons, quoted, byte-order mark")
        << QByteArray("\xEF\xBB\xBF\"T_C\";\"omega1\";\"D_cm2_s\"\n50;0.2;1e-8\n60;0.3;2e-8") << false << false;
    // Columns are found by their names, not their places; the name D1_cm2_s is what sets
    // selfDiffusion.
    QTest::newRow("D1 and sigma, in another order")
        << QByteArray("omega1,sigma_ln_d,D1_cm2_s,T_C\n0.2,0.1,1e-8,50\n0.3,0.2,2e-8,60\n") << true << true;
}

void TestFreevolFit::dataText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, selfDiffusion);
    QFETCH(bool, sigma);
    const FitData data = freevol::ParseFitData(text.toStdString(), "d.csv");
    QCOMPARE(data.T, (std::vector<double>{50, 60}));
    QCOMPARE(data.omega1, (std::vector<double>{0.2, 0.3}));
    QCOMPARE(data.D, (std::vector<double>{1e-8, 2e-8}));
    QCOMPARE(data.selfDiffusion, selfDiffusion);
    // Without a sigma column the list stays empty and is not filled with some default.
    QCOMPARE(data.sigmaLnD, (sigma ? std::vector<double>{0.1, 0.2} : std::vector<double>{}));
}

void TestFreevolFit::dataTextRefused_data()
{
    // Messages read name:line:column, both counted from 1, and the column is where the cell
    // begins. In "50,0.2,-1e-8" the third cell starts after 7 characters, hence 2:8. Errors of the
    // text as a whole carry no position.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray("\n\n") << "d.csv: no header and no rows";
    QTest::newRow("header alone") << QByteArray("T_C,omega1,D_cm2_s\n") << "d.csv: no rows";
    QTest::newRow("both D columns") << QByteArray("T_C,omega1,D_cm2_s,D1_cm2_s\n")
                                    << "d.csv:1:20: D_cm2_s and D1_cm2_s: give one of them";
    QTest::newRow("a column twice") << QByteArray("T_C,omega1,T_C,D_cm2_s\n") << "d.csv:1:12: the column 'T_C' is given twice";
    QTest::newRow("a short row") << QByteArray("T_C,omega1,D_cm2_s\n50,0.2\n") << "d.csv:2:1: this row has 2 cells, the header 3";
    QTest::newRow("D below 0") << QByteArray("T_C,omega1,D1_cm2_s\n50,0.2,-1e-8\n")
                               << "d.csv:2:8: D1 must be above 0, for its logarithm is fitted";
    QTest::newRow("not a number") << QByteArray("T_C,omega1,D_cm2_s\n50,nan,1e-8\n") << "d.csv:2:4: 'nan' is not a number";
}

void TestFreevolFit::dataTextRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    try {
        freevol::ParseFitData(text.toStdString(), "d.csv");
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // does not pass for the expected one.
        QFAIL("no error");
    } catch (const freevol::FitInputError& e) {
        QCOMPARE(QString(e.what()), message);
    }
}

void TestFreevolFit::badInput_data()
{
    QTest::addColumn<FitData>("data");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("message");
    const FitData good = ModelData(freevol::WorkedExample(), {50.0});
    FitData two = good;
    // The three lists run in parallel, so they are shortened together; otherwise the data would be
    // uneven as well as too few.
    two.T.resize(2), two.omega1.resize(2), two.D.resize(2);
    QTest::newRow("fewer points than keys") << two << Keys{"d0", "m2j", "chi"}
                                            << "there are fewer points (2) than keys to fit (3)";
    FitData zero = good;
    zero.D[4] = 0.0;
    QTest::newRow("a D of 0") << zero << Keys{} << "point 5 (T = 50 C, omega1 = 0.25): D is 0: it must be above 0";
    FitData sigma = good;
    sigma.sigmaLnD.assign(good.D.size(), 0.01);
    sigma.sigmaLnD[2] = -1.0;
    QTest::newRow("a sigma below 0") << sigma << Keys{} << "point 3 (T = 50 C, omega1 = 0.15): sigma_ln_d must be above 0";
    FitData omega = good;
    omega.omega1[0] = 1.5;
    QTest::newRow("omega1 above 1") << omega << Keys{} << "point 1 (T = 50 C, omega1 = 1.5): omega1 must be above 0";
    QTest::newRow("unknown key") << good << Keys{"d0", "x"} << "'x' is not a key a fit can take: they are m1, v1_star";
    // The temperature comes with each data point, so it is not a parameter to be fitted.
    QTest::newRow("t is no key") << good << Keys{"t"} << "'t' is not a key a fit can take";
    QTest::newRow("twice") << good << Keys{"d0", "d0"} << "the key 'd0' is given twice";
    // Twelve points are enough for seven keys, so the limit on keys is what must refuse this row.
    QTest::newRow("seven keys") << good << Keys{"m1", "v1_star", "k11_gamma", "d0", "m2j", "v2_star", "chi"}
                                << "a fit takes at most 6 keys, and 7 are given";
}

void TestFreevolFit::badInput()
{
    QFETCH(FitData, data);
    QFETCH(Keys, keys);
    QFETCH(QString, message);
    try {
        freevol::FitDiffusion(freevol::WorkedExample(), data, keys);
        QFAIL("no error");
    } catch (const freevol::FitInputError& e) {
        // Only the beginning is compared, so the rest of a message, such as the list of permitted
        // keys, can change without breaking the test.
        QVERIFY2(QString(e.what()).startsWith(message), e.what());
    }
}

void TestFreevolFit::noFit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("a log-form key at 0") << "d0" << 0.0
                                         << "the start is infeasible: d0 is 0, and it is fitted as its logarithm";
    // This parameter is not among the fitted keys, so no step of the fit could repair it. The
    // message names the first point at which the model fails.
    QTest::newRow("no free volume at the start")
        << "k22_minus_tg2" << -400.0
        << "the start is infeasible: at point 1 (T = 50 C, omega1 = 0.05) the model has no value: there is no free volume";
}

void TestFreevolFit::noFit()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, message);
    FreeVolumeParams start = freevol::WorkedExample();
    start.*freevol::ParameterOfKey(key.toStdString()) = value;
    try {
        // The data come from the unchanged example, so the start is the only thing wrong, and the
        // error is NoFitError instead of FitInputError.
        freevol::FitDiffusion(start, ModelData(freevol::WorkedExample(), {50.0}), {"d0", "m2j"});
        QFAIL("no error");
    } catch (const freevol::NoFitError& e) {
        QVERIFY2(QString(e.what()).startsWith(message), e.what());
    }
}

QTEST_APPLESS_MAIN(TestFreevolFit)
#include "test_freevol_fit.moc"

/*
 * Checks a nonlinear least-squares fitter against answers known by other means. Each test fills a
 * Problem with parameter forms, a start, a point count and a residual callback, passes it to Fit,
 * and examines the result or the exception. Straight-line cases are compared with closed-form
 * normal equations on the shared data kX and kY; the others use models whose outcome follows from
 * their structure, such as two parameters that enter just as a sum. Student's t quantiles turn
 * standard errors into the expected intervals and bands.
 */
#include <QTest>

#include <cmath>
#include <vector>

#include "least_squares.h"
#include "student_t.h"

using suite::fit::FitResult;
using suite::fit::ParameterForm;
using suite::fit::Problem;

// Lets a vector of sigmas be a column of a data table and come back through QFETCH.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

const std::vector<double> kX = {0, 1, 2, 3, 4, 5, 6};
const std::vector<double> kY = {1.1, 2.9, 5.2, 6.8, 9.1, 11.0, 12.7};

/// y = a + b·x on the first `points` of kX (all of them unless changed),
/// a and b in Linear forms of the given units.
Problem LineProblem(const std::vector<double>& sigma, double unitA = 1.0, double unitB = 1.0)
{
    Problem p;
    p.forms = {{ParameterForm::Kind::Linear, unitA}, {ParameterForm::Kind::Linear, unitB}};
    p.start = {0.0, 0.0};
    p.points = kX.size();
    p.sigma = sigma;
    // The units are captured by value because the callback outlives this call. The loop runs to
    // r.size() rather than kX.size(), so a test can lower `points` and fit just the leading data.
    // Residuals are left unweighted; sigma travels separately in the Problem.
    p.residuals = [unitA, unitB](std::span<const double> t, std::span<double> r) {
        for (std::size_t i = 0; i < r.size(); ++i) r[i] = kY[i] - (unitA * t[0] + unitB * t[1] * kX[i]);
        return true;
    };
    return p;
}

/// The weighted straight line by its normal equations, as any textbook has them.
struct LineByHand {
    double a, b, seA, seB, correlation, s2, xBar, sxx, sw;
};

// An empty sigma means unit weights. Then sw = 7, swx = 21, swxx = 91 and det = 7·91 − 21² = 196,
// which gives b = 384.3 / 196 ≈ 1.961 and a ≈ 1.089.
LineByHand FitLineByHand(const std::vector<double>& sigma)
{
    double sw = 0, swx = 0, swy = 0, swxx = 0, swxy = 0;
    for (std::size_t i = 0; i < kX.size(); ++i) {
        const double w = sigma.empty() ? 1.0 : 1.0 / (sigma[i] * sigma[i]);
        sw += w, swx += w * kX[i], swy += w * kY[i], swxx += w * kX[i] * kX[i], swxy += w * kX[i] * kY[i];
    }
    const double det = sw * swxx - swx * swx;
    LineByHand h{};
    h.b = (sw * swxy - swx * swy) / det;
    h.a = (swy - h.b * swx) / sw;
    double chi2 = 0;
    for (std::size_t i = 0; i < kX.size(); ++i) {
        const double w = sigma.empty() ? 1.0 : 1.0 / (sigma[i] * sigma[i]);
        chi2 += w * std::pow(kY[i] - h.a - h.b * kX[i], 2);
    }
    h.s2 = chi2 / double(kX.size() - 2);
    // With unknown sigmas the scatter of the data sets the scale of the errors, so the variances
    // take the factor s2. Given sigmas are taken as absolute and the factor is 1. The correlation
    // needs no factor, since it would cancel.
    const double factor = sigma.empty() ? h.s2 : 1.0;
    h.seA = std::sqrt(factor * swxx / det);
    h.seB = std::sqrt(factor * sw / det);
    h.correlation = -swx / std::sqrt(swxx * sw);
    h.xBar = swx / sw;
    h.sxx = swxx - swx * swx / sw;
    h.sw = sw;
    return h;
}

// The tolerance scales with `expected`, so an expected zero demands an exact match. A NaN on
// either side compares false and fails the check.
bool Near(double value, double expected, double relative) { return std::fabs(value - expected) <= relative * std::fabs(expected); }

}  // namespace

// QtTest runs the private slots in order of declaration, and a slot with a `_data` partner once
// for each row of its table.
class TestLeastSquares : public QObject {
    Q_OBJECT

private slots:
    void lineAgreesWithItsNormalEquations_data();
    void lineAgreesWithItsNormalEquations();
    void bandsOfTheLine();
    void logFormIntervalsAreTurnedBack_data();
    void logFormIntervalsAreTurnedBack();
    void parallelColumnsAreSingular();
    void strongCorrelationNamesThePair();
    void asManyPointsAsParameters_data();
    void asManyPointsAsParameters();
    void startWithoutValue();
    void stepsPastTheDomainAreRefused();
    void problemsNotWellFormed();
};

void TestLeastSquares::lineAgreesWithItsNormalEquations_data()
{
    QTest::addColumn<std::vector<double>>("sigma");
    QTest::addColumn<double>("unit");
    QTest::newRow("sigma unknown") << std::vector<double>{} << 1.0;
    QTest::newRow("sigma given") << std::vector<double>{0.1, 0.2, 0.1, 0.3, 0.2, 0.1, 0.4} << 1.0;
    // With a unit of 1e-3 the fitter works on θ ≈ 1089 for an intercept of about 1.089. Values and
    // errors must still come back in the parameter's own units, so the same hand calculation
    // applies.
    QTest::newRow("scaled by a unit") << std::vector<double>{} << 1e-3;
}

void TestLeastSquares::lineAgreesWithItsNormalEquations()
{
    QFETCH(std::vector<double>, sigma);
    QFETCH(double, unit);
    const FitResult fit = suite::fit::Fit(LineProblem(sigma, unit, unit));
    const LineByHand h = FitLineByHand(sigma);
    QCOMPARE(fit.status, FitResult::Status::Converged);
    QVERIFY(Near(fit.estimates[0].value, h.a, 1e-9));
    QVERIFY(Near(fit.estimates[1].value, h.b, 1e-9));
    QVERIFY(Near(*fit.estimates[0].standardError, h.seA, 1e-6));
    QVERIFY(Near(*fit.estimates[1].standardError, h.seB, 1e-6));
    QVERIFY(Near(fit.correlation(0, 1), h.correlation, 1e-6));
    // residualVariance is compared with chi² over the degrees of freedom in both cases, even where
    // given sigmas keep it out of the standard errors.
    QVERIFY(Near(fit.residualVariance, h.s2, 1e-8));
    QCOMPARE(fit.degreesOfFreedom, kX.size() - 2);
    // Five degrees of freedom are 7 points less 2 parameters; the 0.975 quantile leaves 2.5 % in
    // each tail of a 95 % interval.
    const double t = suite::fit::StudentTQuantile(0.975, 5.0);
    QVERIFY(Near((*fit.estimates[1].interval95)[1], h.b + t * h.seB, 1e-8));
    QVERIFY(Near((*fit.estimates[1].interval95)[0], h.b - t * h.seB, 1e-8));
    QVERIFY(fit.confounded.empty());
    QVERIFY(!fit.singular);
}

void TestLeastSquares::bandsOfTheLine()
{
    const FitResult fit = suite::fit::Fit(LineProblem({}));
    const LineByHand h = FitLineByHand({});
    const double t = suite::fit::StudentTQuantile(0.975, 5.0);
    // x0 = 3 is the mean of kX, where the distance term vanishes and the band is narrowest; −1 and
    // 8.5 lie outside the data on either side.
    for (const double x0 : {-1.0, 3.0, 8.5}) {
        // The gradient of a + b·x0 in θ; the textbook's bands of a line.
        const std::vector<double> gradient = {1.0, x0};
        const double mean = t * std::sqrt(h.s2 * (1.0 / h.sw + std::pow(x0 - h.xBar, 2) / h.sxx));
        // The extra 1.0 under the root is the scatter of a single new observation, added to the
        // uncertainty of the line itself. Passing true to BandHalfWidth asks for this wider band.
        const double next = t * std::sqrt(h.s2 * (1.0 + 1.0 / h.sw + std::pow(x0 - h.xBar, 2) / h.sxx));
        QVERIFY(Near(suite::fit::BandHalfWidth(fit, gradient), mean, 1e-6));
        QVERIFY(Near(suite::fit::BandHalfWidth(fit, gradient, true), next, 1e-6));
    }
}

void TestLeastSquares::logFormIntervalsAreTurnedBack_data()
{
    QTest::addColumn<bool>("analyticJacobian");
    QTest::newRow("central differences") << false;
    QTest::newRow("analytic Jacobian") << true;
}

void TestLeastSquares::logFormIntervalsAreTurnedBack()
{
    QFETCH(bool, analyticJacobian);
    // ln y = ln A − k·x with A = e^θ0 and k = e^θ1, on a decay with scatter.
    const std::vector<double> x = {0, 0.5, 1, 1.5, 2, 3};
    const std::vector<double> lnY = {1.02, 0.49, -0.03, -0.46, -1.01, -1.98};
    Problem p;
    p.forms = {{ParameterForm::Kind::Log, 1.0}, {ParameterForm::Kind::Log, 1.0}};
    p.start = {1.0, 0.5};
    p.points = x.size();
    p.residuals = [&](std::span<const double> t, std::span<double> r) {
        for (std::size_t i = 0; i < x.size(); ++i) r[i] = lnY[i] - (t[0] - std::exp(t[1]) * x[i]);
        return true;
    };
    if (analyticJacobian)
        p.jacobian = [&](std::span<const double> t, suite::fit::DenseMatrix& J) {
            J = suite::fit::DenseMatrix(x.size(), 2);
            // These are derivatives of the residual, not of the model, hence the signs: r = lnY −
            // θ0 + e^θ1·x gives −1 and +e^θ1·x.
            for (std::size_t i = 0; i < x.size(); ++i) J(i, 0) = -1.0, J(i, 1) = std::exp(t[1]) * x[i];
            return true;
        };
    const FitResult fit = suite::fit::Fit(p);
    QCOMPARE(fit.status, FitResult::Status::Converged);
    const double t = suite::fit::StudentTQuantile(0.975, 4.0);
    for (std::size_t j = 0; j < 2; ++j) {
        const suite::fit::Estimate& e = fit.estimates[j];
        const double seTheta = std::sqrt(fit.scaledCovariance(j, j));
        // The error of e^θ is carried over to first order: d(e^θ)/dθ = e^θ, so it is the value
        // times the error of θ. covariance is thus in the parameter's units and scaledCovariance
        // in those of θ.
        QVERIFY(Near(*e.standardError, e.value * seTheta, 1e-12));
        QVERIFY(Near(fit.covariance(j, j), *e.standardError * *e.standardError, 1e-12));
        // The interval is formed symmetrically in θ and then exponentiated. Its ends are therefore
        // uneven about the value but stay above zero, which value ± t·error would not guarantee.
        QVERIFY(Near((*e.interval95)[0], std::exp(e.scaled - t * seTheta), 1e-12));
        QVERIFY(Near((*e.interval95)[1], std::exp(e.scaled + t * seTheta), 1e-12));
        QVERIFY((*e.interval95)[0] > 0.0);
    }
    QVERIFY(Near(fit.estimates[0].value, std::exp(1.0), 0.05));
    QVERIFY(Near(fit.estimates[1].value, 1.0, 0.05));
}

void TestLeastSquares::parallelColumnsAreSingular()
{
    // y = a + b + c·x: a and b only ever appear as their sum.
    Problem p;
    p.forms = {{}, {}, {}};
    p.start = {1, 1, 1};
    p.points = kX.size();
    p.residuals = [](std::span<const double> t, std::span<double> r) {
        for (std::size_t i = 0; i < kX.size(); ++i) r[i] = kY[i] - (t[0] + t[1] + t[2] * kX[i]);
        return true;
    };
    const FitResult fit = suite::fit::Fit(p);
    QCOMPARE(fit.status, FitResult::Status::Converged);
    // Convergence and singularity are reported apart: the sum a + b still has a best value, so the
    // status is Converged although neither term is determined alone.
    QVERIFY(fit.singular);
    QCOMPARE(fit.confounded.size(), std::size_t(1));
    QCOMPARE(fit.confounded[0], (std::pair<std::size_t, std::size_t>{0, 1}));
    // The slope c loses its error and interval too, although the data do fix it, because a
    // singular fit yields no covariance at all.
    for (const auto& e : fit.estimates) QVERIFY(!e.standardError && !e.interval95);
    QVERIFY(fit.scaledCovariance.empty());
    QVERIFY(std::isnan(suite::fit::BandHalfWidth(fit, std::vector<double>{1, 1, 1})));
}

void TestLeastSquares::strongCorrelationNamesThePair()
{
    // A line on x far from 0: intercept and slope correlate beyond 0.99;
    // a third, free parameter keeps its standard error.
    const std::vector<double> x = {100, 101, 102, 103, 104};
    const std::vector<double> y = {3.1, 3.9, 5.2, 6.1, 6.8};
    Problem p;
    p.forms = {{}, {}, {}};
    p.start = {0, 0, 0};
    p.points = x.size() + 1;
    p.residuals = [&](std::span<const double> t, std::span<double> r) {
        for (std::size_t i = 0; i < x.size(); ++i) r[i] = y[i] - (t[0] + t[1] * x[i]);
        // The added sixth residual depends on t[2] alone, and no other residual does, so this
        // parameter is uncorrelated with the line and must keep its error.
        r[x.size()] = 2.0 - t[2];
        return true;
    };
    const FitResult fit = suite::fit::Fit(p);
    QVERIFY(!fit.singular);
    QCOMPARE(fit.confounded, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}}));
    QVERIFY(!fit.estimates[0].standardError && !fit.estimates[1].standardError);
    QVERIFY(fit.estimates[2].standardError);
    // The correlation stays readable for a confounded pair even though its standard errors are
    // withheld.
    QVERIFY(std::fabs(fit.correlation(0, 1)) > 0.99);
}

void TestLeastSquares::asManyPointsAsParameters_data()
{
    QTest::addColumn<std::vector<double>>("sigma");
    QTest::addColumn<bool>("standardErrors");
    QTest::newRow("sigma unknown: no scatter to measure") << std::vector<double>{} << false;
    QTest::newRow("sigma given: errors, but no t(0) interval") << std::vector<double>{0.1, 0.2} << true;
}

void TestLeastSquares::asManyPointsAsParameters()
{
    QFETCH(std::vector<double>, sigma);
    QFETCH(bool, standardErrors);
    // The line through (0, 1.1) and (1, 2.9).
    Problem p = LineProblem(sigma);
    // Two points for two parameters leave zero degrees of freedom. The given sigmas number two as
    // well, to match this count rather than the seven points LineProblem sets.
    p.points = 2;
    const FitResult fit = suite::fit::Fit(p);
    QCOMPARE(fit.status, FitResult::Status::Converged);
    QVERIFY(Near(fit.estimates[0].value, 1.1, 1e-9));
    QVERIFY(Near(fit.estimates[1].value, 1.8, 1e-9));
    QCOMPARE(fit.degreesOfFreedom, std::size_t(0));
    // Without sigmas the variance would be 0 / 0, so there is no covariance; given sigmas supply
    // the scale themselves. An interval is missing either way, as t needs at least some freedom.
    QCOMPARE(fit.scaledCovariance.empty(), !standardErrors);
    for (const suite::fit::Estimate& e : fit.estimates) {
        QCOMPARE(e.standardError.has_value(), standardErrors);
        QVERIFY(!e.interval95);
    }
}

void TestLeastSquares::startWithoutValue()
{
    Problem p = LineProblem({});
    // A callback returning false says the model has no value there. At the start this ends in a
    // status, not an exception.
    p.residuals = [](std::span<const double>, std::span<double>) { return false; };
    QCOMPARE(suite::fit::Fit(p).status, FitResult::Status::StartInfeasible);
}

void TestLeastSquares::stepsPastTheDomainAreRefused()
{
    // y = √(c − x)-like data whose model has no value for θ ≤ 0: the
    // minimiser's trial steps there are refused, and it ends inside.
    const std::vector<double> x = {1, 2, 3, 4};
    const std::vector<double> y = {0.101, 0.049, 0.034, 0.0251};
    Problem p;
    p.forms = {{}};
    // A full Gauss-Newton step from 5 would land near 5 − 5.53 = −0.53, outside the domain, so the
    // start exercises the refusal. The data are close to θ = 1.
    p.start = {5.0};
    p.points = x.size();
    p.residuals = [&](std::span<const double> t, std::span<double> r) {
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // values.
        if (!(t[0] > 0.0)) return false;
        for (std::size_t i = 0; i < x.size(); ++i) r[i] = y[i] - std::sqrt(t[0]) / (10.0 * x[i]);
        return true;
    };
    const FitResult fit = suite::fit::Fit(p);
    QCOMPARE(fit.status, FitResult::Status::Converged);
    QVERIFY(Near(fit.estimates[0].value, 1.0, 0.05));
}

void TestLeastSquares::problemsNotWellFormed()
{
    // Each problem breaks one size rule: one point for two parameters, two sigmas for seven
    // points, one start for two forms. These are errors of the caller and so throw, unlike a start
    // where the model has no value.
    Problem tooFew = LineProblem({});
    tooFew.points = 1;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, suite::fit::Fit(tooFew));
    Problem sigmas = LineProblem({1.0, 2.0});
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, suite::fit::Fit(sigmas));
    Problem starts = LineProblem({});
    starts.start = {1.0};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, suite::fit::Fit(starts));
}

QTEST_APPLESS_MAIN(TestLeastSquares)
#include "test_least_squares.moc"

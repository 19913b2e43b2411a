/*
 * Checks the regularized incomplete beta function and Student's t distribution and quantile
 * numerically. Qt Test runs each check once per row of the slot with the same name plus _data, and
 * the check fetches its row's columns by name. The beta function and the quantile are held against
 * closed forms, and the distribution against its formula for three degrees of freedom. Other
 * degrees are covered by inverting the quantile and by the normal limit.
 */
#include <QTest>

#include <cmath>
#include <numbers>

#include "student_t.h"

using suite::fit::RegularizedIncompleteBeta;
using suite::fit::StudentTDistribution;
using suite::fit::StudentTQuantile;

// Each expected figure comes from a closed form, not from a table.
class TestStudentT : public QObject {
    Q_OBJECT

private slots:
    void incompleteBetaClosedForms_data();
    void incompleteBetaClosedForms();
    void quantileClosedForms_data();
    void quantileClosedForms();
    void distributionOfThreeDegrees_data();
    void distributionOfThreeDegrees();
    void quantileInvertsTheDistribution_data();
    void quantileInvertsTheDistribution();
    void manyDegreesApproachTheNormal();
    void outsideTheDomainIsNaN();
};

void TestStudentT::incompleteBetaClosedForms_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    // I_x(1, 1) = x; I_x(a, 1) = x^a; I_x(1, b) = 1 − (1 − x)^b; I_x(1/2, 1/2) = (2/π) asin √x.
    QTest::newRow("uniform") << 1.0 << 1.0 << 0.3 << 0.3;
    // This row and the next share a and b, so only x moves from one side of the switch to the
    // other.
    QTest::newRow("x^a, below the switch") << 3.5 << 1.0 << 0.2 << std::pow(0.2, 3.5);
    QTest::newRow("x^a, above the switch") << 3.5 << 1.0 << 0.95 << std::pow(0.95, 3.5);
    // 1 − 0.6^7 = 0.9720064.
    QTest::newRow("1-(1-x)^b") << 1.0 << 7.0 << 0.4 << 1.0 - std::pow(0.6, 7.0);
    QTest::newRow("arcsine") << 0.5 << 0.5 << 0.7 << 2.0 / std::numbers::pi * std::asin(std::sqrt(0.7));
    QTest::newRow("x = 0") << 2.0 << 3.0 << 0.0 << 0.0;
    QTest::newRow("x = 1") << 2.0 << 3.0 << 1.0 << 1.0;
}

void TestStudentT::incompleteBetaClosedForms()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, x);
    QFETCH(double, expected);
    // The bound is absolute, as the values lie in 0 to 1; a NaN fails too, since it compares
    // false.
    QVERIFY2(std::fabs(RegularizedIncompleteBeta(a, b, x) - expected) < 1e-14,
             qPrintable(QString::number(RegularizedIncompleteBeta(a, b, x), 'g', 17)));
}

void TestStudentT::quantileClosedForms_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("dof");
    QTest::addColumn<double>("expected");
    // t(1) is Cauchy: tan(π(p − 1/2)); t(2): (2p − 1)/√(2p(1 − p)).
    const auto cauchy = [](double p) { return std::tan(std::numbers::pi * (p - 0.5)); };
    // For p = 0.9 this is 0.8/√0.18, about 1.8856.
    const auto two = [](double p) { return (2.0 * p - 1.0) / std::sqrt(2.0 * p * (1.0 - p)); };
    // 0.025 mirrors 0.975, so the lower tail must give the same size with a minus sign.
    for (const double p : {0.6, 0.9, 0.975, 0.995, 0.025}) {
        QTest::addRow("t(1) at %g", p) << p << 1.0 << cauchy(p);
        QTest::addRow("t(2) at %g", p) << p << 2.0 << two(p);
    }
    // By symmetry the median is 0 whatever the degrees of freedom.
    QTest::newRow("median") << 0.5 << 7.0 << 0.0;
}

void TestStudentT::quantileClosedForms()
{
    QFETCH(double, p);
    QFETCH(double, dof);
    QFETCH(double, expected);
    const double t = StudentTQuantile(p, dof);
    // Relative above 1, absolute below: t(1) at 0.995 is about 63.66, which allows 6.4e-11, while
    // the median's 0 still allows 1e-12.
    QVERIFY2(std::fabs(t - expected) <= 1e-12 * std::max(1.0, std::fabs(expected)), qPrintable(QString::number(t, 'g', 17)));
}

void TestStudentT::distributionOfThreeDegrees_data()
{
    QTest::addColumn<double>("t");
    // F(t) = 1/2 + (1/π)(u/(1 + u²) + atan u), u = t/√3, for t(3).
    for (const double t : {-4.0, -0.5, 0.0, 1.0, 3.182, 12.0}) QTest::addRow("%g", t) << t;
}

void TestStudentT::distributionOfThreeDegrees()
{
    QFETCH(double, t);
    const double u = t / std::sqrt(3.0);
    // For t = 3.182, u is about 1.837 and the result about 0.975.
    const double expected = 0.5 + (u / (1.0 + u * u) + std::atan(u)) / std::numbers::pi;
    QVERIFY(std::fabs(StudentTDistribution(t, 3.0) - expected) < 1e-14);
}

void TestStudentT::quantileInvertsTheDistribution_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("dof");
    for (const double dof : {3.0, 10.0, 57.0, 198.0})
        for (const double p : {0.001, 0.3, 0.975}) QTest::addRow("t(%g) at %g", dof, p) << p << dof;
}

void TestStudentT::quantileInvertsTheDistribution()
{
    QFETCH(double, p);
    QFETCH(double, dof);
    // The round trip shows only that the two functions agree; the closed-form tests pin the values
    // themselves.
    QVERIFY(std::fabs(StudentTDistribution(StudentTQuantile(p, dof), dof) - p) < 1e-13);
}

void TestStudentT::manyDegreesApproachTheNormal()
{
    // The normal's 0.975 point z satisfies erfc(−z/√2)/2 = 0.975; t(10⁶)
    // lies within about 2·10⁻⁵ of z, so its normal probability within 10⁻⁶.
    const double t = StudentTQuantile(0.975, 1e6);
    // Half of erfc(−t/√2) is the normal distribution at t, so z needs no literal.
    QVERIFY(std::fabs(0.5 * std::erfc(-t / std::numbers::sqrt2) - 0.975) < 1e-6);
}

void TestStudentT::outsideTheDomainIsNaN()
{
    // The ends p = 0 and p = 1 are outside the domain, as are zero degrees of freedom.
    QVERIFY(std::isnan(StudentTQuantile(0.0, 5.0)));
    QVERIFY(std::isnan(StudentTQuantile(1.0, 5.0)));
    QVERIFY(std::isnan(StudentTQuantile(0.9, 0.0)));
}

QTEST_APPLESS_MAIN(TestStudentT)
#include "test_student_t.moc"

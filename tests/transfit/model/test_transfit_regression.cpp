#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

#include "calc_error.h"
#include "regression.h"

using suite::CalcError;
using suite::ErrorKind;
using transfit::Coefficients;
using transfit::Column;

using Table = std::array<std::array<double, 7>, 6>;
using Vector = std::array<double, 6>;
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(Vector)
Q_DECLARE_METATYPE(Coefficients)
Q_DECLARE_METATYPE(ErrorKind)

namespace {

Table Diagonal(double first)
{
    Table a{};
    a[0][0] = first;
    for (int i = 1; i < 6; ++i) a[i][i] = 1.0;
    return a;
}

}  // namespace

class TestTransfitRegression : public QObject {
    Q_OBJECT

private slots:
    void solveLinearSystem_data();
    void solveLinearSystem();
    void singularFitIsNotSolved();
    void recalculationFault_data();
    void recalculationFault();
    void rowDeviations_data();
    void rowDeviations();
};

// Elimination without pivoting: any pivot that is not exactly 0 is used, a
// zero pivot or a value beyond the double range means "not solvable".
void TestTransfitRegression::solveLinearSystem_data()
{
    QTest::addColumn<Table>("a");
    QTest::addColumn<Vector>("b");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<Vector>("x");

    // Ones in the first column: elimination subtracts b(1) from every other
    // row, exactly, so x = (1, 1, 2, 3, 4, 5).
    Table firstColumn = Diagonal(1.0);
    for (int i = 1; i < 6; ++i) firstColumn[i][0] = 1.0;
    QTest::newRow("elimination below the first pivot")
        << firstColumn << Vector{1, 2, 3, 4, 5, 6} << true << Vector{1, 1, 2, 3, 4, 5};
    QTest::newRow("tiny pivot is used") << Diagonal(1e-300) << Vector{1e-300, 2, 3, 4, 5, 6} << true
                                        << Vector{1, 2, 3, 4, 5, 6};

    Table zeroPivotAbove = firstColumn;
    zeroPivotAbove[0][0] = 0.0;
    QTest::newRow("zero pivot with an entry below it") << zeroPivotAbove << Vector{1, 2, 3, 4, 5, 6} << false
                                                       << Vector{};
    QTest::newRow("zero pivot with zeros below it") << Diagonal(0.0) << Vector{1, 2, 3, 4, 5, 6} << false << Vector{};
    Table zeroLastPivot = Diagonal(1.0);
    zeroLastPivot[5][5] = 0.0;
    QTest::newRow("zero last pivot") << zeroLastPivot << Vector{1, 2, 3, 4, 5, 6} << false << Vector{};
    // (1e300 · 1e300)/1e-300 leaves the double range during elimination.
    Table huge = firstColumn;
    huge[1][0] = 1e300;
    huge[0][1] = 1e300;
    huge[0][0] = 1e-300;
    QTest::newRow("overflow during elimination") << huge << Vector{1, 2, 3, 4, 5, 6} << false << Vector{};
}

void TestTransfitRegression::solveLinearSystem()
{
    QFETCH(Table, a);
    QFETCH(Vector, b);
    QFETCH(bool, solved);
    QFETCH(Vector, x);

    Vector result{};
    QCOMPARE(transfit::SolveLinearSystem(a, b, 6, result), solved);
    if (solved) QVERIFY(result == x);
}

// Eleven rows with ω = 1 and ωg = 0: every x is 1, every centred sum of
// powers is exactly 0, and so is the first pivot.
void TestTransfitRegression::singularFitIsNotSolved()
{
    Column omega{};
    Column d{};
    for (int r = 0; r < 11; ++r) {
        omega[r] = 1.0;
        d[r] = 1e-7 * (r + 1);
    }
    QVERIFY(!transfit::FitShiftedPolynomial(11, omega, d, 7.99e-7, 0.0).has_value());
}

// x = 1 in the one row, so s = ln Dconst + F5 + ... + F11.
void TestTransfitRegression::recalculationFault_data()
{
    QTest::addColumn<double>("d");
    QTest::addColumn<Coefficients>("f");
    QTest::addColumn<ErrorKind>("kind");

    QTest::newRow("measured D of exactly 1") << 1.0 << Coefficients{-1, 0, 0, 0, 0, 0, 0} << ErrorKind::DivideByZero;
    QTest::newRow("recalculated D underflows to 0")
        << 1e-7 << Coefficients{-1000, 0, 0, 0, 0, 0, 0} << ErrorKind::DivideByZero;
    QTest::newRow("recalculated D beyond the double range")
        << 1e-7 << Coefficients{0, 0, 0, 0, 0, 0, 1000} << ErrorKind::Overflow;
}

void TestTransfitRegression::recalculationFault()
{
    QFETCH(double, d);
    QFETCH(Coefficients, f);
    QFETCH(ErrorKind, kind);

    const Column omega{1.0};
    const Column measured{d};
    Column dCalc{};
    Column deviation{};
    std::optional<ErrorKind> raised;
    try {
        transfit::RecalculateDataSet(1, omega, measured, 1.0, 0.0, f, dCalc, deviation);
    } catch (const CalcError& error) {
        raised = error.kind();
    }
    QVERIFY(raised.has_value());
    QCOMPARE(*raised, kind);
}

// With every F 0, Dcalc is Dconst = 7.99E-7 at any ω. The deviations by hand:
// D = 0.86·Dconst gives (D - Dcalc)/Dcalc = -14 %, while
// (ln D - ln Dcalc)/ln D = ln 0.86 / ln(6.8714E-7) = +1.0628 %: the sign
// turns and the size shrinks, since ln D is negative and large.
void TestTransfitRegression::rowDeviations_data()
{
    QTest::addColumn<double>("ratio");  // D/Dcalc
    QTest::addColumn<double>("dDeviation");
    QTest::addColumn<double>("lnDeviation");

    QTest::newRow("14 % below the fit") << 0.86 << -14.0 << 1.0628270;
    QTest::newRow("on the fit") << 1.0 << 0.0 << 0.0;
    QTest::newRow("twice the fit") << 2.0 << 100.0 << -5.1934;  // ln 2 / ln(1.598E-6)
}

void TestTransfitRegression::rowDeviations()
{
    QFETCH(double, ratio);
    QFETCH(double, dDeviation);
    QFETCH(double, lnDeviation);

    const double dConst = 7.99e-7;
    const transfit::RecalculatedRow row = transfit::RecalculateRow(0.2, ratio * dConst, dConst, 0.415, Coefficients{});
    QCOMPARE(row.dCalc, dConst);
    QVERIFY2(std::fabs(transfit::DDeviation(ratio * dConst, row.dCalc) - dDeviation) < 1e-9,
             qPrintable(QString::number(transfit::DDeviation(ratio * dConst, row.dCalc), 'g', 10)));
    QVERIFY2(std::fabs(row.lnDeviation - lnDeviation) < 1e-4, qPrintable(QString::number(row.lnDeviation, 'g', 10)));
}

QTEST_APPLESS_MAIN(TestTransfitRegression)
#include "test_transfit_regression.moc"

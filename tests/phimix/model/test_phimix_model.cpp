/*
 * Checks the phimix arithmetic without a window: fixed inputs go through
 * FractionsFromConcentrations and EvaluateRow, and the numbers, errors and status texts that come
 * back are compared with tables. A test function runs once per row of its _data partner and
 * fetches the columns by name, so names and types must agree between the two. The fractions and
 * faults tables share their five input columns, while the row status table varies three and fixes
 * the other densities in the test. The runner creates no application object, so nothing here may
 * rely on widgets.
 */
#include <QTest>

#include <cmath>

#include "calc_error.h"
#include "mixture_fractions.h"
#include "phimix_row.h"

using phimix::FractionsFromConcentrations;
using phimix::MixtureFractions;
using suite::CalcError;
using suite::ErrorKind;

// QTest stores row values by metatype, so these types have to be declared before addColumn and
// QFETCH use them.
Q_DECLARE_METATYPE(MixtureFractions)
Q_DECLARE_METATYPE(suite::ErrorKind)
Q_DECLARE_METATYPE(phimix::RowStatus)

class TestPhimixModel : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs a test with the slot of the same name plus _data; renaming one alone leaves the
    // test without its rows.
    void fractions_data();
    void fractions();
    void faults_data();
    void faults();
    void rowStatus_data();
    void rowStatus();

private:
    // Kept out of the slots, because QTest would otherwise run it as a test.
    void AddInputColumns();
};

void TestPhimixModel::AddInputColumns()
{
    // Rows are streamed by position, so this order must match the start of the << chains; a
    // caller's own columns come after these five.
    QTest::addColumn<double>("c1");
    QTest::addColumn<double>("c2");
    QTest::addColumn<double>("rho1");
    QTest::addColumn<double>("rho2");
    QTest::addColumn<double>("rhop");
}

void TestPhimixModel::fractions_data()
{
    AddInputColumns();
    QTest::addColumn<MixtureFractions>("expected");

    // The program's presets. Expected values in exact rational arithmetic:
    // V1 = 0.321/0.86, V2 = 0.321/0.88, cp = (1 - V1 - V2)·1.083, m = 0.642 + cp.
    QTest::newRow("worked example")
        << 0.321 << 0.321 << 0.86 << 0.88 << 1.083
        << MixtureFractions{0.283715089852008, 0.346758958041094, 0.346758958041094, 0.306482083917812,
                            0.373255813953488, 0.364772727272727, 0.261971458773784};
    // Solvent densities so low that V1 + V2 = 1.284 exceeds 1: the polymer's
    // concentration and fractions come out negative and are returned as such.
    // cp = -0.284·1.083, m = 0.642 + cp = 0.334428, S = 1.
    QTest::newRow("solvents overfill the volume")
        << 0.321 << 0.321 << 0.5 << 0.5 << 1.083
        << MixtureFractions{-0.307572, 0.959847859628978, 0.959847859628978, -0.919695719257957,
                            0.642, 0.642, -0.284};
    // No solvent: the solution is the pure polymer at its own density.
    QTest::newRow("pure polymer")
        << 0.0 << 0.0 << 0.86 << 0.88 << 1.083
        << MixtureFractions{1.083, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
    // All densities 1: weight and volume fractions are the concentrations.
    QTest::newRow("equal densities")
        << 0.2 << 0.3 << 1.0 << 1.0 << 1.0
        << MixtureFractions{0.5, 0.2, 0.3, 0.5, 0.2, 0.3, 0.5};
}

void TestPhimixModel::fractions()
{
    QFETCH(double, c1);
    QFETCH(double, c2);
    QFETCH(double, rho1);
    QFETCH(double, rho2);
    QFETCH(double, rhop);
    QFETCH(MixtureFractions, expected);

    const MixtureFractions got = FractionsFromConcentrations(c1, c2, rho1, rho2, rhop);

    // Comparing field by field lets a failure name the fraction that is off.
    const struct {
        const char* name;
        double got, expected;
    } fields[] = {
        {"cp", got.cp, expected.cp},       {"w1", got.w1, expected.w1},       {"w2", got.w2, expected.w2},
        {"wp", got.wp, expected.wp},       {"phi1", got.phi1, expected.phi1}, {"phi2", got.phi2, expected.phi2},
        {"phip", got.phip, expected.phip},
    };
    for (const auto& field : fields) {
        // The tolerance is absolute, so it also works where 0.0 is expected, and it is far wider
        // than the rounding of the 15 decimals in the table. A NaN makes the comparison false and
        // fails the row.
        QVERIFY2(std::fabs(field.got - field.expected) <= 1e-13,
                 qPrintable(QString("%1 = %2, expected %3")
                                .arg(field.name)
                                .arg(field.got, 0, 'g', 17)
                                .arg(field.expected, 0, 'g', 17)));
    }
}

void TestPhimixModel::faults_data()
{
    AddInputColumns();
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("message");

    // The full texts expected from what(): floating-point division by zero, invalid floating-point
    // operation, floating-point overflow.
    const QString divideByZero = "0 による浮動小数点数除算";
    const QString invalid = "不正な浮動小数点数演算命令";
    const QString overflow = "浮動小数点数のオーバーフロー";

    // A nonzero 0.321 over 0 is a division by zero; 0/0 counts as an invalid operation instead.
    QTest::newRow("solvent 1 density 0")
        << 0.321 << 0.321 << 0.0 << 0.88 << 1.083 << ErrorKind::DivideByZero << divideByZero;
    QTest::newRow("solvent 2 density 0")
        << 0.321 << 0.321 << 0.86 << 0.0 << 1.083 << ErrorKind::DivideByZero << divideByZero;
    // cp = (1 - V)·0 = 0, so the polymer volume cp/ρp is 0/0.
    QTest::newRow("polymer density 0")
        << 0.321 << 0.321 << 0.86 << 0.88 << 0.0 << ErrorKind::InvalidOperation << invalid;
    // V1 + V2 = 2, cp = -1, so the total mass c1 + c2 + cp is exactly 0.
    QTest::newRow("zero total mass")
        << 0.5 << 0.5 << 0.5 << 0.5 << 1.0 << ErrorKind::DivideByZero << divideByZero;
    // A denormal density gives a solvent volume beyond the double range.
    QTest::newRow("solvent density too small")
        << 0.321 << 0.321 << 1e-310 << 0.88 << 1.083 << ErrorKind::Overflow << overflow;
}

void TestPhimixModel::faults()
{
    QFETCH(double, c1);
    QFETCH(double, c2);
    QFETCH(double, rho1);
    QFETCH(double, rho2);
    QFETCH(double, rhop);
    QFETCH(ErrorKind, kind);
    QFETCH(QString, message);

    try {
        // The result is dropped because the throw is what counts. An exception of another type is
        // not caught below and leaves the function.
        FractionsFromConcentrations(c1, c2, rho1, rho2, rhop);
        QFAIL("no error raised");
    } catch (const CalcError& error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

void TestPhimixModel::rowStatus_data()
{
    using phimix::RowStatus;
    QTest::addColumn<double>("c1");
    QTest::addColumn<double>("c2");
    QTest::addColumn<double>("rho1");
    QTest::addColumn<RowStatus>("status");
    QTest::addColumn<QString>("text");

    // The worked example's densities, ρ1 aside.
    QTest::newRow("inside") << 0.321 << 0.321 << 0.86 << RowStatus::Computed << "";
    // Zero is not negative, and w1 = 0 with wp = 1 sits on the ends of the permitted range, which
    // belong to it.
    QTest::newRow("no solvent") << 0.0 << 0.0 << 0.86 << RowStatus::Computed << "";
    // w1 would be negative here as well; the concentration is reported first.
    QTest::newRow("negative c1") << -0.1 << 0.1 << 0.86 << RowStatus::NegativeConcentration
                                 << "a concentration is negative";
    // 0.5/0.86 + 0.5/0.88 is about 1.15, so phip is negative too, but the more specific status
    // wins.
    QTest::newRow("solvents overfill") << 0.5 << 0.5 << 0.86 << RowStatus::SolventsOverfill
                                       << "c1/rho1 + c2/rho2 is above 1: the solvents take more than the "
                                          "solution's volume";
    // V1 = -0.1 and V2 is about 0.114: their sum stays below 1 and no concentration is negative,
    // which leaves phi1 = -0.1 as the reason.
    QTest::newRow("negative density") << 0.1 << 0.1 << -1.0 << RowStatus::FractionOutside
                                      << "a fraction falls outside 0 to 1";
    // The arithmetic fails before the domain is looked at.
    QTest::newRow("density of 0") << -0.1 << 0.1 << 0.0 << RowStatus::Fault << "division by zero";
}

void TestPhimixModel::rowStatus()
{
    QFETCH(double, c1);
    QFETCH(double, c2);
    QFETCH(double, rho1);
    QFETCH(phimix::RowStatus, status);
    QFETCH(QString, text);

    // Densities come first here and concentrations second, the reverse of
    // FractionsFromConcentrations.
    const phimix::RowOutcome row = phimix::EvaluateRow({rho1, 0.88, 1.083}, {c1, c2});
    QCOMPARE(row.status, status);
    QCOMPARE(QString::fromStdString(phimix::EnglishStatus(row)), text);
}

QTEST_APPLESS_MAIN(TestPhimixModel)
#include "test_phimix_model.moc"

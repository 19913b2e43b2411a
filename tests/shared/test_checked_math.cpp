/*
 * Runs checked arithmetic from two tables: one pairs operations with expected results, the other
 * with the kind and message of the CalcError they must throw. Each operation is stored as a
 * lambda, so it is evaluated in the test slot and not while the table is built. Together the
 * tables fix the policy that overflow, division by zero and invalid operations raise errors, while
 * underflow quietly gives 0.
 */
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

#include "calc_error.h"
#include "checked_math.h"

using suite::CalcError;
using suite::ErrorKind;

// Qt keeps table cells in QVariant, so these types must be declared as metatypes, at global scope
// and ahead of their use in addColumn and QFETCH.
Q_DECLARE_METATYPE(std::function<double()>)
Q_DECLARE_METATYPE(suite::ErrorKind)

namespace {
const double kMax = std::numeric_limits<double>::max();
// These must match the thrown text character for character; the narrow literals are read as UTF-8
// when the QString is built.
const QString kDivideByZero = "0 による浮動小数点数除算";
const QString kOverflow = "浮動小数点数のオーバーフロー";
const QString kInvalid = "不正な浮動小数点数演算命令";
}  // namespace

// Qt Test runs the private slots and uses a slot ending in _data to fill the table of its
// namesake, so the two names must change together.
class TestCheckedMath : public QObject {
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void faults_data();
    void faults();
};

void TestCheckedMath::values_data()
{
    QTest::addColumn<std::function<double()>>("operation");
    QTest::addColumn<double>("expected");
    using std::function;
    QTest::newRow("divide") << function<double()>([] { return suite::CheckedDivide(1, 4); }) << 0.25;
    QTest::newRow("exp of 0") << function<double()>([] { return suite::CheckedExp(0); }) << 1.0;
    // The true value is near 10^-434, below the smallest denormal, so it becomes 0 without an
    // error.
    QTest::newRow("exp underflow is silent") << function<double()>([] { return suite::CheckedExp(-1000); }) << 0.0;
    QTest::newRow("ln of 1") << function<double()>([] { return suite::CheckedLn(1); }) << 0.0;
    QTest::newRow("power of x 0 is 1") << function<double()>([] { return suite::CheckedPower(0, 0); }) << 1.0;
    // The base has no finite logarithm, yet the power is defined and must come out as 0.
    QTest::newRow("power of base 0") << function<double()>([] { return suite::CheckedPower(0, 2.5); }) << 0.0;
    // A negative base is allowed with a whole exponent, whose parity gives the sign: -8 here, 9 in
    // the next row.
    QTest::newRow("negative base, odd whole x") << function<double()>([] { return suite::CheckedPower(-2, 3); }) << -8.0;
    QTest::newRow("negative base, even whole x") << function<double()>([] { return suite::CheckedPower(-3, 2); }) << 9.0;
    QTest::newRow("negative whole x inverts") << function<double()>([] { return suite::CheckedPower(2, -2); }) << 0.25;
    QTest::newRow("whole power is exact") << function<double()>([] { return suite::CheckedPower(10, 3); }) << 1000.0;
    // No short exact decimal exists for this result, so the expected value is computed with the
    // same exp and log formula.
    QTest::newRow("fractional x through exp") << function<double()>([] { return suite::CheckedPower(10, 0.5); })
                                              << std::exp(0.5 * std::log(10.0));
    QTest::newRow("whole power underflow is silent") << function<double()>([] { return suite::CheckedPower(1e-200, 2); })
                                                     << 0.0;
    // The product has already become 0 before Checked receives it.
    QTest::newRow("product underflow is silent") << function<double()>([] { return suite::Checked(1e-200 * 1e-200); })
                                                 << 0.0;
}

void TestCheckedMath::values()
{
    QFETCH(std::function<double()>, operation);
    QFETCH(double, expected);
    // For doubles QCOMPARE allows a relative difference of about 10^-12. Against an expected 0.0
    // that leaves no tolerance, so the underflow rows need a true zero.
    QCOMPARE(operation(), expected);
}

void TestCheckedMath::faults_data()
{
    QTest::addColumn<std::function<double()>>("operation");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("message");
    using std::function;
    QTest::newRow("divide by zero") << function<double()>([] { return suite::CheckedDivide(1, 0); })
                                    << ErrorKind::DivideByZero << kDivideByZero;
    // Zero over zero has no limit, so it counts as invalid and not as a division by zero like 1/0.
    QTest::newRow("0/0") << function<double()>([] { return suite::CheckedDivide(0, 0); }) << ErrorKind::InvalidOperation
                         << kInvalid;
    QTest::newRow("quotient overflow") << function<double()>([] { return suite::CheckedDivide(kMax, 0.5); })
                                       << ErrorKind::Overflow << kOverflow;
    // The multiplication yields infinity first; Checked must recognise it from the value alone.
    QTest::newRow("product overflow") << function<double()>([] { return suite::Checked(kMax * 2); })
                                      << ErrorKind::Overflow << kOverflow;
    // The largest double is about exp(709.78), so 710 is the first whole argument that overflows.
    QTest::newRow("exp overflow") << function<double()>([] { return suite::CheckedExp(710); }) << ErrorKind::Overflow
                                  << kOverflow;
    QTest::newRow("ln of 0") << function<double()>([] { return suite::CheckedLn(0); }) << ErrorKind::DivideByZero
                             << kDivideByZero;
    QTest::newRow("ln of a negative number") << function<double()>([] { return suite::CheckedLn(-1); })
                                             << ErrorKind::InvalidOperation << kInvalid;
    QTest::newRow("power overflow") << function<double()>([] { return suite::CheckedPower(10, 400); })
                                    << ErrorKind::Overflow << kOverflow;
    // 0 to the power -2 means 1/0, hence the division error and not an overflow.
    QTest::newRow("power of 0, negative whole x") << function<double()>([] { return suite::CheckedPower(0, -2); })
                                                  << ErrorKind::DivideByZero << kDivideByZero;
    QTest::newRow("power of a negative base, fractional x")
        << function<double()>([] { return suite::CheckedPower(-2, 0.5); }) << ErrorKind::InvalidOperation << kInvalid;
    // The exponent 400.5 * ln 10 is about 922, well past the limit of 709.78.
    QTest::newRow("power through exp overflows") << function<double()>([] { return suite::CheckedPower(10, 400.5); })
                                                 << ErrorKind::Overflow << kOverflow;
}

void TestCheckedMath::faults()
{
    QFETCH(std::function<double()>, operation);
    QFETCH(ErrorKind, kind);
    QFETCH(QString, message);
    try {
        operation();
        // Reached when the operation returned normally; without it a missing error would pass the
        // test.
        QFAIL("no fault raised");
    } catch (const CalcError& error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_APPLESS_MAIN(TestCheckedMath)
#include "test_checked_math.moc"

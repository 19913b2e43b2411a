#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "exact_decimal.h"
#include "number_text.h"

// Properties of number text over many seeded random doubles. The seed is
// printed with every failure; set SUITE_TEST_SEED to replay one.

namespace {

std::uint64_t Seed()
{
    if (const char* text = std::getenv("SUITE_TEST_SEED")) return std::strtoull(text, nullptr, 10);
    return std::random_device{}();
}

/// Any finite double: random bits, so normal, denormal and huge values come
/// up as often as their share of the bit patterns.
double AnyFinite(std::mt19937_64& random)
{
    while (true) {
        const double x = std::bit_cast<double>(random());
        if (std::isfinite(x)) return x;
    }
}

/// Values of the sizes the windows and the report show, with exact ties
/// (k / 2^n) mixed in, since they are where rounding goes wrong.
double WindowSized(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> kind(0, 3), decade(-25, 12), bits(1, 20);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    const double sign = random() & 1 ? -1.0 : 1.0;
    switch (kind(random)) {
    case 0: return sign * std::ldexp(static_cast<double>(random() % 100000), -bits(random));
    case 1: return sign * std::round(unit(random) * 1e4) / 1e4 * std::pow(10.0, decade(random));
    default: return sign * unit(random) * std::pow(10.0, decade(random));
    }
}

}  // namespace

class TestNumberTextProperties : public QObject {
    Q_OBJECT

private slots:
    void exponentTextReadsBackExactly();
    void formatsAgreeWithExactExpansion_data();
    void formatsAgreeWithExactExpansion();
};

void TestNumberTextProperties::exponentTextReadsBackExactly()
{
    const std::uint64_t seed = Seed();
    std::mt19937_64 random(seed);
    constexpr int kCases = 1000000;
    for (int i = 0; i < kCases; ++i) {
        const double x = AnyFinite(random);
        const std::string text = suite::FormatExponent(x, 17, 2);
        const double back = suite::TextToFloat(text);
        if (std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(x) && !(x == 0 && back == 0))
            QFAIL(qPrintable(QString("seed %1: %2 read back as %3").arg(seed).arg(text.c_str()).arg(back, 0, 'g', 17)));
    }
}

void TestNumberTextProperties::formatsAgreeWithExactExpansion_data()
{
    QTest::addColumn<bool>("exponentForm");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    // The forms the windows and the report use.
    QTest::newRow("report exponent 5, 2") << true << 5 << 2;
    QTest::newRow("report coefficients 6, 2") << true << 6 << 2;
    QTest::newRow("freevol exponent 4, 2") << true << 4 << 2;
    QTest::newRow("report omega 5, 3") << false << 5 << 3;
    QTest::newRow("report deviation 5, 2") << false << 5 << 2;
    QTest::newRow("fractions 6, 4") << false << 6 << 4;
    QTest::newRow("bubble temperature 6, 2") << false << 6 << 2;
    QTest::newRow("partial pressures 6, 1") << false << 6 << 1;
}

void TestNumberTextProperties::formatsAgreeWithExactExpansion()
{
    QFETCH(bool, exponentForm);
    QFETCH(int, precision);
    QFETCH(int, digits);
    const std::uint64_t seed = Seed();
    std::mt19937_64 random(seed);
    constexpr int kCases = 100000;
    for (int i = 0; i < kCases; ++i) {
        // One case in ten from the whole double range.
        const double x = i % 10 == 0 ? AnyFinite(random) : WindowSized(random);
        const std::string actual = exponentForm ? suite::FormatExponent(x, precision, digits)
                                                : suite::FormatFixed(x, precision, digits);
        const std::string expected = exponentForm ? suite::testing::ReferenceExponent(x, precision, digits)
                                                  : suite::testing::ReferenceFixed(x, precision, digits);
        if (actual != expected)
            QFAIL(qPrintable(QString("seed %1: %2 gives %3, exactly %4")
                                 .arg(seed)
                                 .arg(x, 0, 'g', 17)
                                 .arg(actual.c_str(), expected.c_str())));
    }
}

QTEST_APPLESS_MAIN(TestNumberTextProperties)
#include "test_number_text_properties.moc"

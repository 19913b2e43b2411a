/*
 * Checks number parsing and formatting against fixed tables. The parsers must return the value or
 * throw a CalcError whose message quotes the input; the formatters must match the expected text
 * exactly. The tables concentrate on limits: the ends of the double and int ranges, blanks and
 * signs, ties, carries that add a digit, and values that round to zero.
 */
#include <QTest>

#include <cmath>
#include <limits>

#include "calc_error.h"
#include "number_text.h"

using suite::CalcError;
using suite::ErrorKind;

// Each slot pairs with a _data slot of the same name; TextToFloat has separate tables for accepted
// and rejected input because a rejected text has no value to compare.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void textToFloat_accepts_data();
    void textToFloat_accepts();
    void textToFloat_rejects_data();
    void textToFloat_rejects();
    void textToInteger_data();
    void textToInteger();
    void formatFixed_data();
    void formatFixed();
    void formatExponent_data();
    void formatExponent();
    void shortestText_data();
    void shortestText();
};

void TestNumberText::textToFloat_accepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("minus sign") << "-0.415" << -0.415;
    // Spaces are tolerated on both sides here, whereas tabs are rejected in the other table.
    QTest::newRow("blanks around an exponent") << " 7.99E-7 " << 7.99E-7;
    QTest::newRow("lower-case exponent with plus") << "1e+3" << 1000.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("denormal") << "4.9406564584124654e-324" << std::numeric_limits<double>::denorm_min();
    // Underflow is not an error when reading: the nearest double is 0. Overflow, as in 1e400, is
    // rejected instead.
    QTest::newRow("too small becomes 0") << "1e-400" << 0.0;
    // The exponent -321 alone is within denormal range, but the leading zeros make the value
    // 1e-325, less than half the smallest denormal, so it becomes 0.
    QTest::newRow("too small with leading zeros") << "0.0001e-321" << 0.0;
    // The exponent does not fit a signed 64-bit integer, yet a zero mantissa makes the value 0
    // whatever the exponent.
    QTest::newRow("huge exponent of zero") << "0e99999999999999999999" << 0.0;
}

void TestNumberText::textToFloat_accepts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The comparison is relative, about 10^-12. For the smallest denormal the next double is
    // already twice as large, so that row needs an exact match.
    QCOMPARE(suite::TextToFloat(text.toStdString()), expected);
}

void TestNumberText::textToFloat_rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks alone") << "   ";
    QTest::newRow("point alone") << ".";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent sign without digits") << "1e+";
    // The C function strtod would accept this row and the next two, so the parser has to be
    // stricter than that.
    QTest::newRow("inf") << "inf";
    QTest::newRow("nan") << "nan";
    QTest::newRow("hexadecimal float") << "0x1p3";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("tab") << "\t";
    QTest::newRow("tab before a number") << "\t1";
    QTest::newRow("beyond the double range") << "1e400";
    // The largest double is about 1.7977e308; this value lies too far above it to round down to
    // it.
    QTest::newRow("just beyond the largest double") << "1.8e308";
    QTest::newRow("letters after digits") << "1.5x";
    QTest::newRow("blank inside") << "1 5";
    // This character takes three bytes in UTF-8 and none of them is an ASCII digit.
    QTest::newRow("full-width digit") << "１";
}

void TestNumberText::textToFloat_rejects()
{
    QFETCH(QString, text);
    try {
        suite::TextToFloat(text.toStdString());
        QFAIL("accepted");
    } catch (const CalcError& error) {
        QCOMPARE(error.kind(), ErrorKind::Conversion);
        // The message quotes the text as it was given, with its blanks and tabs, not a trimmed
        // form.
        QCOMPARE(QString::fromUtf8(error.what()), "'" + text + "' は浮動小数点数ではありません");
    }
}

// Rows with valid set to false carry 0 as a filler; the test does not compare it.
void TestNumberText::textToInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "29" << true << 29;
    QTest::newRow("leading blanks and sign") << "  -245" << true << -245;
    QTest::newRow("plus sign") << "+267" << true << 267;
    // A dollar sign marks hexadecimal just as 0x does: 1B is 1 * 16 + 11 = 27.
    QTest::newRow("dollar hexadecimal") << "$1B" << true << 27;
    QTest::newRow("0x hexadecimal") << "0x1b" << true << 27;
    // The sign comes before the hexadecimal prefix, so this is minus 16.
    QTest::newRow("negative hexadecimal") << "-$10" << true << -16;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // The magnitude 2147483648 does not fit a positive int, so a parser that negates at the end
    // has to accumulate in a wider or unsigned type.
    QTest::newRow("smallest") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("largest hexadecimal") << "$7FFFFFFF" << true << 2147483647;
    QTest::newRow("one beyond the largest") << "2147483648" << false << 0;
    // This is 2147483648 and must be refused, not wrapped round to the smallest int.
    QTest::newRow("hexadecimal beyond") << "$80000000" << false << 0;
    QTest::newRow("many digits") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    // Unlike TextToFloat, the integer parser takes blanks in front but not behind.
    QTest::newRow("trailing blank") << "29 " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("decimal point") << "2.0" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
}

void TestNumberText::textToInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    try {
        const int value = suite::TextToInteger(text.toStdString());
        // In an invalid row a returned value fails here, before the filler is compared.
        QVERIFY2(valid, "accepted");
        QCOMPARE(value, expected);
    } catch (const CalcError& error) {
        // A valid row that throws fails here and shows the parser's own message.
        QVERIFY2(!valid, error.what());
        QCOMPARE(QString::fromUtf8(error.what()), "'" + text + "' は整数ではありません");
    }
}

void TestNumberText::formatFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    // Three integer digits leave room for three decimals at precision 6, so the two decimals asked
    // for decide.
    QTest::newRow("decimals are the tighter limit") << 110.62473 << 6 << 2 << "110.62";
    // Four integer digits leave two decimals, so rounding gives 1234.57 and the remaining places
    // are filled with zeros.
    QTest::newRow("precision is the tighter limit") << 1234.5678 << 6 << 4 << "1234.5700";
    QTest::newRow("carry into a new integer digit") << 9.99996 << 6 << 4 << "10.0000";
    // 0.0625 is 1/16 and exact in binary, so the third decimal is a genuine tie and moves away
    // from zero.
    QTest::newRow("tie on the exact value rounds away") << 0.0625 << 6 << 3 << "0.063";
    QTest::newRow("negative tie rounds away") << -0.0625 << 6 << 3 << "-0.063";
    QTest::newRow("just below a tie") << 0.0624999999 << 6 << 3 << "0.062";
    // The nearest double to 0.35 is slightly smaller, about 0.34999999999999998, so it rounds down
    // although the decimal text looks like a tie.
    QTest::newRow("0.35 is below its tie in binary") << 0.35 << 5 << 1 << "0.3";
    QTest::newRow("pads decimals") << 0.321 << 6 << 4 << "0.3210";
    QTest::newRow("negative") << -0.3076 << 6 << 4 << "-0.3076";
    QTest::newRow("zero") << 0.0 << 5 << 2 << "0.00";
    // A result that rounds to zero loses its minus sign.
    QTest::newRow("rounds to zero without sign") << -0.0004 << 6 << 3 << "0.000";
    QTest::newRow("rounds up from below the first place") << 0.0006 << 6 << 3 << "0.001";
    QTest::newRow("no decimals") << 2.5 << 6 << 0 << "3";
    // Six integer digits use up the precision, so the value is rounded to a whole number and both
    // decimals are padding.
    QTest::newRow("precision integer digits exactly") << 123456.4 << 6 << 2 << "123456.00";
    QTest::newRow("over precision: general form") << 1234567.0 << 6 << 2 << "1.23457E06";
    // The value has six integer digits, but rounding makes seven, which moves it to the general
    // form.
    QTest::newRow("rounding carries over precision") << 999999.5 << 6 << 2 << "1E06";
    QTest::newRow("general form drops trailing zeros") << 12000000.0 << 5 << 2 << "1.2E07";
    QTest::newRow("general form negative") << -1234567.0 << 6 << 2 << "-1.23457E06";
    // In the general form the digits argument is the least number of exponent digits: 4 turns 300
    // into 0300.
    QTest::newRow("general form exponent digits") << 1e300 << 6 << 4 << "1E0300";
    QTest::newRow("width 5 two decimals") << 29.0 << 5 << 2 << "29.00";
    QTest::newRow("bubble temperature") << 72.6805 << 6 << 2 << "72.68";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 6 << 2 << "INF";
}

void TestNumberText::formatFixed()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    // Texts are compared exactly, so padding, signs and exponent width all count.
    QCOMPARE(QString::fromStdString(suite::FormatFixed(value, precision, digits)), expected);
}

void TestNumberText::formatExponent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("expDigits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pads mantissa and exponent") << 2.54E-9 << 4 << 2 << "2.540E-09";
    // Rounding 9.9999|6 to five digits carries through, so the mantissa becomes 1.0000 and the
    // exponent rises from -5 to -4.
    QTest::newRow("carry into the exponent") << 9.99996E-5 << 5 << 2 << "1.0000E-04";
    QTest::newRow("report precision 5") << 1.064E-19 << 5 << 2 << "1.0640E-19";
    QTest::newRow("coefficient precision 6") << 7.99E-7 << 6 << 2 << "7.99000E-07";
    QTest::newRow("negative coefficient") << -0.415 << 6 << 2 << "-4.15000E-01";
    // expDigits is a minimum: an exponent of 109 keeps its three digits.
    QTest::newRow("three exponent digits") << 7.854E109 << 4 << 2 << "7.854E+109";
    // 1234.5 is exact in binary, so the fourth digit is decided by a true tie and 1.2345 becomes
    // 1.235.
    QTest::newRow("positive exponent") << 1234.5 << 4 << 2 << "1.235E+03";
    QTest::newRow("tie rounds away") << 1.0625 << 4 << 2 << "1.063E+00";
    QTest::newRow("zero") << 0.0 << 4 << 2 << "0.000E+00";
    QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min() << 5 << 2 << "4.9407E-324";
    // Seventeen significant digits are enough to identify any double, here at the top of the
    // range.
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << 17 << 2 << "1.7976931348623157E+308";
}

void TestNumberText::formatExponent()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, expDigits);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(suite::FormatExponent(value, precision, expDigits)), expected);
}

void TestNumberText::shortestText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 600.0 << "600";
    QTest::newRow("a tenth") << 0.1 << "0.1";
    // This form differs from FormatExponent: a small e and no padding of the mantissa.
    QTest::newRow("small") << 1e-7 << "1e-07";
    QTest::newRow("negative") << -273.15 << "-273.15";
    // All seventeen significant digits are needed in the text, so none may be dropped.
    QTest::newRow("all digits") << 344.07324976508494 << "344.07324976508494";
}

void TestNumberText::shortestText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(suite::ShortestText(value)), text);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"

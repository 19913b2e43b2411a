/*
 * Checks the text a CalcError gives for its kind and data, in two wordings: message() and what()
 * for the windows, EnglishMessage() for the command line. Each test slot runs once per row of the
 * _data slot that shares its name, and builds a fresh CalcError from that row, so no state passes
 * between cases. The first table covers errors described by a text, an error number or a ready
 * statement, where the two wordings may differ. The second covers sentences composed from a sought
 * quantity, a bound or a reason, where both must agree.
 */
#include <QTest>

#include <cerrno>

#include "calc_error.h"

using suite::CalcError;
using suite::ErrorData;
using suite::ErrorKind;

// QFETCH and addColumn carry values through Qt's meta-type system, so both types must be declared
// here, at global scope and ahead of the tables that use them.
Q_DECLARE_METATYPE(suite::ErrorKind)
Q_DECLARE_METATYPE(suite::ErrorData)

namespace {
// Marks a row without an error number. The errno constants are positive, so -1 cannot be mistaken
// for one.
constexpr int kNoErrorNumber = -1;
}  // namespace

/// Each kind with its data in both audiences' words: the windows' Japanese
/// texts and the command line's English ones.
class TestCalcError : public QObject {
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void refusalsFromTheirParts_data();
    void refusalsFromTheirParts();
};

void TestCalcError::messages_data()
{
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("english");

    const QString none;
    QTest::newRow("not a number") << ErrorKind::Conversion << "1,5" << kNoErrorNumber << none
                                  << "'1,5' は浮動小数点数ではありません" << "'1,5' is not a number";
    QTest::newRow("not a whole number") << ErrorKind::IntegerConversion << "$8G" << kNoErrorNumber << none
                                        << "'$8G' は整数ではありません" << "'$8G' is not a whole number";
    // A statement replaces the window text but not the English one, which is still composed from
    // the text; that is empty here, hence the bare quotes.
    QTest::newRow("a field named in the window's words")
        << ErrorKind::Conversion << none << kNoErrorNumber << "t_air: “x” is not a number"
        << "t_air: “x” is not a number" << "'' is not a number";
    QTest::newRow("division by zero") << ErrorKind::DivideByZero << none << kNoErrorNumber << none
                                      << "0 による浮動小数点数除算" << "division by zero";
    QTest::newRow("overflow") << ErrorKind::Overflow << none << kNoErrorNumber << none
                              << "浮動小数点数のオーバーフロー" << "floating-point overflow";
    QTest::newRow("invalid operation") << ErrorKind::InvalidOperation << none << kNoErrorNumber << none
                                       << "不正な浮動小数点数演算命令" << "invalid floating-point operation";
    // The window text includes the number itself, so this row relies on ENOSPC being 28 and on the
    // system's English description of it.
    QTest::newRow("a full disk") << ErrorKind::InputOutput << none << ENOSPC << none
                                 << "I/O エラー 28 (No space left on device)" << "I/O error: No space left on device";
    // A document's save failure: the path in the windows, the reason on the command line.
    QTest::newRow("a document not saved")
        << ErrorKind::InputOutput << none << ENOENT << "x.boilmix: The document cannot be saved here."
        << "x.boilmix: The document cannot be saved here." << "I/O error: No such file or directory";
    // With no error number to describe, the English message falls back on the statement, unlike
    // the row above, where ENOENT supplies the reason.
    QTest::newRow("a document that would not read back")
        << ErrorKind::InputOutput << none << kNoErrorNumber << "x.boilmix: The document was not saved: why."
        << "x.boilmix: The document was not saved: why." << "x.boilmix: The document was not saved: why.";
    QTest::newRow("no solution") << ErrorKind::NoSolution << none << kNoErrorNumber << "no bubble temperature"
                                 << "no bubble temperature" << "no bubble temperature";
    QTest::newRow("out of domain") << ErrorKind::OutOfDomain << none << kNoErrorNumber
                                   << "m1 must be greater than 0 (it is 0)" << "m1 must be greater than 0 (it is 0)"
                                   << "m1 must be greater than 0 (it is 0)";
}

void TestCalcError::messages()
{
    QFETCH(ErrorKind, kind);
    QFETCH(QString, text);
    QFETCH(int, errorNumber);
    QFETCH(QString, statement);
    QFETCH(QString, window);
    QFETCH(QString, english);

    ErrorData data{.text = text.toStdString(), .errorNumber = {}, .statement = statement.toStdString(), .sought = {}, .bound = {}, .reason = {}};
    // The marker leaves errorNumber unset rather than storing -1, which would count as a number to
    // report.
    if (errorNumber != kNoErrorNumber) data.errorNumber = errorNumber;
    const CalcError error(kind, data);
    QCOMPARE(error.kind(), kind);
    QCOMPARE(QString::fromStdString(error.message()), window);
    // what() must carry the same UTF-8 bytes as message(), Japanese included.
    QCOMPARE(QString::fromUtf8(error.what()), window);
    QCOMPARE(QString::fromStdString(suite::EnglishMessage(error)), english);
}

// A failed search or an input outside its model carries what its message is
// made of; both audiences read the sentence composed from it.
void TestCalcError::refusalsFromTheirParts_data()
{
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<ErrorData>("data");
    QTest::addColumn<QString>("message");

    using suite::BoundData;
    // The sentence joins sought, the bound's name, its relation, value and unit; 760.0 is written
    // as 760.
    QTest::newRow("search short of its bound")
        << ErrorKind::NoSolution
        << ErrorData{.text = {}, .errorNumber = {}, .statement = {}, .sought = "bubble temperature", .bound = BoundData{"the total pressure", "does not reach", 760.0, "mmHg"}, .reason = {}}
        << "No bubble temperature found: the total pressure does not reach 760 mmHg.";
    QTest::newRow("search with a plain reason")
        << ErrorKind::NoSolution << ErrorData{.text = {}, .errorNumber = {}, .statement = {}, .sought = "bubble temperature", .bound = {}, .reason = "the search did not converge"}
        << "No bubble temperature found: the search did not converge.";
    // Nothing is sought, so the sentence starts at the bound's name, and the empty unit must leave
    // no trailing space after 0.1.
    QTest::newRow("bound without a unit, at its shortest text")
        << ErrorKind::OutOfDomain << ErrorData{.text = {}, .errorNumber = {}, .statement = {}, .sought = {}, .bound = BoundData{"omega1", "is above", 0.1, ""}, .reason = {}} << "omega1 is above 0.1";
    // The bound is filled in as well, with different words, so a match shows that the statement
    // wins over the parts.
    QTest::newRow("a statement is the whole message")
        << ErrorKind::OutOfDomain
        << ErrorData{.text = {}, .errorNumber = {}, .statement = "m1 must be greater than 0 (it is 0)", .sought = {}, .bound = BoundData{"m1", "is not above", 0.0, "g/mol"}, .reason = {}}
        << "m1 must be greater than 0 (it is 0)";
}

void TestCalcError::refusalsFromTheirParts()
{
    QFETCH(ErrorKind, kind);
    QFETCH(ErrorData, data);
    QFETCH(QString, message);
    const CalcError error(kind, data);
    QCOMPARE(QString::fromStdString(error.message()), message);
    // One expected text serves both calls, since these sentences are English in the windows too.
    QCOMPARE(QString::fromStdString(suite::EnglishMessage(error)), message);
}

// No application object is created; the cases need only strings and error values, not an event
// loop or a display.
QTEST_APPLESS_MAIN(TestCalcError)
#include "test_calc_error.moc"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include "calc_error.h"
#include "evaluation.h"
#include "file_size_limit.h"
#include "recording_window.h"
#include "worked_example.h"

using suite::CalcError;
using suite::ErrorKind;
using transfit::EvaluationTexts;

/// A change made to the worked example's texts before it is evaluated.
using TextEdit = std::function<void(EvaluationTexts&)>;
Q_DECLARE_METATYPE(TextEdit)
Q_DECLARE_METATYPE(ErrorKind)

using suite::testing::FileSizeLimit;

namespace {

const QString kNotSpecified = "Number of data set is not correctly specified!";
const QString kNotEnough = "Number of data set is not enough!";
const QString kNotANumber = "Input data is not correct!";
const QString kOutOfRange = "Input data is not correct!!";
const QString kNotSolvable = "This case can not be solved!";
const QString kCannotWrite = "Can not write results to file";

using transfit::testing::RecordingWindow;

/// One set's D column and results block, to show that an evaluation of the
/// other set left them as they were.
struct SetSnapshot {
    SetSnapshot(const transfit::EvaluationState& state, int set)
    {
        d = state.dMeasured[set - 1];
        const transfit::SetResults& block = state.results[set - 1];
        dConst = block.dConst;
        omegaG = block.omegaG;
        coefficients = block.coefficients;
        dCalc = block.dCalc;
        deviation = block.deviation;
    }
    bool operator==(const SetSnapshot&) const = default;

    std::array<double, transfit::kGridRows> d;
    double dConst;
    double omegaG;
    std::array<double, transfit::kCoefficients> coefficients;
    std::array<double, transfit::kGridRows> dCalc;
    std::array<double, transfit::kGridRows> deviation;
};

std::optional<CalcError> ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CalcError& error) {
        return error;
    }
    return std::nullopt;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

/// The report the worked example gives, made independently of this code.
QByteArray WorkedExampleReport() { return FileBytes(TRANSFIT_TEST_DATA_DIR "/preset_result_1.txt"); }

/// Everything in the current folder, hidden temporary files included.
QStringList FolderEntries()
{
    return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// Evaluates `set` with the worked example into `state`, so that its block
/// holds results.
void EvaluateWorkedExample(int set, transfit::EvaluationState& state)
{
    RecordingWindow window;
    window.Evaluate(set, transfit::WorkedExample());
    QCOMPARE(window.finishDialogs, 1);
    state = window.evaluations;
}

}  // namespace

class TestTransfitEvaluation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void workedExampleReport_data();
    void workedExampleReport();
    void countText_data();
    void countText();
    void rejectedInput_data();
    void rejectedInput();
    void uncaughtError_data();
    void uncaughtError();
    void otherSetKeepsItsResults();
    void reportCannotBeCreated_data();
    void reportCannotBeCreated();
    void fullDiskKeepsEarlierReport();
    void deriveResultFileName_data();
    void deriveResultFileName();
    void cutToCharacters_data();
    void cutToCharacters();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString startFolder_;
};

// Each test works in a fresh folder of its own, the current folder, where
// the results files land.
void TestTransfitEvaluation::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    startFolder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder_->path()));
}

void TestTransfitEvaluation::cleanup()
{
    QDir::setCurrent(startFolder_);
    folder_.reset();
}

// Changes that leave the worked example's report as it is.
void TestTransfitEvaluation::workedExampleReport_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<TextEdit>("edit");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<QByteArray>("earlierReport");

    const TextEdit none = [](EvaluationTexts&) {};
    QTest::newRow("set 1") << 1 << none << "result_1.txt" << QByteArray();
    QTest::newRow("set 2") << 2 << none << "result_2.txt" << QByteArray();
    QTest::newRow("an earlier report is replaced") << 1 << none << "result_1.txt" << QByteArray("old\r\n");
    QTest::newRow("rows below the count are not read") << 1 << TextEdit([](EvaluationTexts& t) {
        t.omega[29] = "x";
        t.dValue[29] = "-1";
        t.dValue[39] = "junk";
    }) << "result_1.txt" << QByteArray();
    QTest::newRow("hexadecimal count $1D") << 1 << TextEdit([](EvaluationTexts& t) { t.count = "$1D"; })
                                           << "result_1.txt" << QByteArray();
    // Count and grid texts are cut to 255 characters before they are read.
    QTest::newRow("texts cut after 255 characters") << 1 << TextEdit([](EvaluationTexts& t) {
        t.count = std::string(253, '0') + "29" + "x";
        t.omega[0] = "0.05" + std::string(251, ' ') + "junk";
        t.dValue[0] = "1.064E-19" + std::string(246, ' ') + "ω";
    }) << "result_1.txt" << QByteArray();
}

void TestTransfitEvaluation::workedExampleReport()
{
    QFETCH(int, set);
    QFETCH(TextEdit, edit);
    QFETCH(QString, reportName);
    QFETCH(QByteArray, earlierReport);
    if (!earlierReport.isEmpty()) WriteFile(reportName, earlierReport);

    EvaluationTexts texts = transfit::WorkedExample();
    edit(texts);
    RecordingWindow window;
    window.Evaluate(set, texts);

    QCOMPARE(window.messages, QStringList());
    QCOMPARE(window.finishDialogs, 1);
    QCOMPARE(window.refreshes, 1);
    QCOMPARE(FolderEntries(), QStringList{reportName});
    const QByteArray expected = WorkedExampleReport();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(FileBytes(reportName), expected);
    QCOMPARE(window.evaluations.count, 29);
    QCOMPARE(QString::fromStdString(window.evaluations.latestFileName), reportName);
}

// The count text: empty, no integer or below 11 rows ends with a message;
// otherwise its low 8 bits are the number of rows the report lists.
void TestTransfitEvaluation::countText_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");

    QTest::newRow("empty") << "" << kNotSpecified << 0;
    QTest::newRow("letters") << "abc" << kNotSpecified << 0;
    QTest::newRow("10 is too few") << "10" << kNotEnough << 0;
    QTest::newRow("11 is the fewest") << "11" << QString() << 11;
    QTest::newRow("267 wraps to 11") << "267" << QString() << 11;
    QTest::newRow("-245 wraps to 11") << "-245" << QString() << 11;
    QTest::newRow("256 wraps to 0") << "256" << kNotEnough << 0;
    QTest::newRow("hexadecimal $1B is 27") << "$1B" << QString() << 27;
}

void TestTransfitEvaluation::countText()
{
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(int, rows);

    EvaluationTexts texts = transfit::WorkedExample();
    texts.count = count.toStdString();
    RecordingWindow window;
    window.Evaluate(1, texts);

    if (!message.isEmpty()) {
        QCOMPARE(window.messages, QStringList{message});
        QCOMPARE(window.finishDialogs, 0);
        QCOMPARE(window.refreshes, 0);
        QCOMPARE(FolderEntries(), QStringList());
        return;
    }
    QCOMPARE(window.messages, QStringList());
    QCOMPARE(window.finishDialogs, 1);
    QCOMPARE(window.evaluations.count, rows);
    // A report of n rows has n + 13 lines, each ending in CR LF.
    QCOMPARE(FileBytes("result_1.txt").count("\r\n"), rows + 13);
}

// Rows and the fit: the first bad row decides the message, and nothing is
// written. Each case runs on set 2 after set 1 has results, and then the
// other way round, to show the other set keeps them.
void TestTransfitEvaluation::rejectedInput_data()
{
    QTest::addColumn<TextEdit>("edit");
    QTest::addColumn<QString>("message");

    QTest::newRow("count judged before an empty Dconst") << TextEdit([](EvaluationTexts& t) {
        t.count = "10";
        t.dConst = "";
    }) << kNotEnough;
    QTest::newRow("empty weight fraction") << TextEdit([](EvaluationTexts& t) { t.omega[9] = ""; }) << kNotANumber;
    QTest::newRow("D not a number") << TextEdit([](EvaluationTexts& t) { t.dValue[3] = "1.0E-7x"; }) << kNotANumber;
    QTest::newRow("count above the rows filled") << TextEdit([](EvaluationTexts& t) { t.count = "30"; })
                                                 << kNotANumber;
    QTest::newRow("weight fraction below 0") << TextEdit([](EvaluationTexts& t) { t.omega[4] = "-0.1"; })
                                             << kOutOfRange;
    QTest::newRow("D of 0") << TextEdit([](EvaluationTexts& t) { t.dValue[2] = "0"; }) << kOutOfRange;
    QTest::newRow("D below 0") << TextEdit([](EvaluationTexts& t) { t.dValue[2] = "-2.54E-9"; }) << kOutOfRange;
    // Row 5 is judged before row 8 is read...
    QTest::newRow("bad row 5 before unreadable row 8") << TextEdit([](EvaluationTexts& t) {
        t.omega[4] = "-0.1";
        t.dValue[7] = "x";
    }) << kOutOfRange;
    // ...but both texts of row 5 are read before row 5 is judged.
    QTest::newRow("bad row 5 with its own D unreadable") << TextEdit([](EvaluationTexts& t) {
        t.omega[4] = "-0.1";
        t.dValue[4] = "x";
    }) << kNotANumber;
    // The grid has 40 rows: a 41st counts as empty.
    QTest::newRow("count 41 with 40 valid rows") << TextEdit([](EvaluationTexts& t) {
        t.count = "41";
        for (int r = 29; r < transfit::kGridRows; ++r) {
            t.omega[r] = "0.2";
            t.dValue[r] = "4.5288E-8";
        }
    }) << kNotANumber;
    // Every x is 1, so every centred sum is exactly 0 and the first pivot too.
    QTest::newRow("normal equations singular") << TextEdit([](EvaluationTexts& t) {
        t.count = "11";
        for (int r = 0; r < 11; ++r) t.omega[r] = "1";
        t.omegaG = "0";
    }) << kNotSolvable;
}

void TestTransfitEvaluation::rejectedInput()
{
    QFETCH(TextEdit, edit);
    QFETCH(QString, message);

    EvaluationTexts texts = transfit::WorkedExample();
    edit(texts);
    for (int set : {2, 1}) {
        const int other = 3 - set;
        transfit::EvaluationState earlier;
        EvaluateWorkedExample(other, earlier);
        const SetSnapshot otherBefore(earlier, other);
        const QStringList entriesBefore = FolderEntries();

        RecordingWindow window(earlier);
        window.Evaluate(set, texts);

        QCOMPARE(window.messages, QStringList{message});
        QCOMPARE(window.finishDialogs, 0);
        QCOMPARE(window.refreshes, 0);
        QCOMPARE(FolderEntries(), entriesBefore);
        QVERIFY(SetSnapshot(window.evaluations, other) == otherBefore);
    }
}

// Errors the evaluation leaves to the window's error box: bad Dconst or ωg
// texts and floating-point faults. No message, nothing written, no Finish.
void TestTransfitEvaluation::uncaughtError_data()
{
    QTest::addColumn<TextEdit>("edit");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("text");

    const std::string longDConst = "7.99E-7" + std::string(300, ' ') + "x";
    QTest::newRow("empty Dconst and ωg, whatever the rows hold") << TextEdit([](EvaluationTexts& t) {
        t.dConst = "";
        t.omegaG = "";
        t.omega[0] = "x";
    }) << ErrorKind::Conversion << "'' は浮動小数点数ではありません";
    QTest::newRow("ωg not a number") << TextEdit([](EvaluationTexts& t) { t.omegaG = "0,415"; })
                                     << ErrorKind::Conversion << "'0,415' は浮動小数点数ではありません";
    // Dconst and ωg are taken whole, not cut to 255 characters.
    QTest::newRow("Dconst read whole past 255 characters")
        << TextEdit([longDConst](EvaluationTexts& t) { t.dConst = longDConst; }) << ErrorKind::Conversion
        << QString::fromStdString("'" + longDConst + "' は浮動小数点数ではありません");
    QTest::newRow("ω equal to ωg") << TextEdit([](EvaluationTexts& t) { t.omega[1] = "0.415"; })
                                   << ErrorKind::DivideByZero << "0 による浮動小数点数除算";
    QTest::newRow("Dconst of 0") << TextEdit([](EvaluationTexts& t) { t.dConst = "0"; }) << ErrorKind::DivideByZero
                                 << "0 による浮動小数点数除算";
    QTest::newRow("Dconst below 0") << TextEdit([](EvaluationTexts& t) { t.dConst = "-7.99E-7"; })
                                    << ErrorKind::InvalidOperation << "不正な浮動小数点数演算命令";
    QTest::newRow("powers of x beyond the double range")
        << TextEdit([](EvaluationTexts& t) { t.omega[3] = "1E60"; }) << ErrorKind::Overflow
        << "浮動小数点数のオーバーフロー";
    // ln D = 0 divides the deviation.
    QTest::newRow("measured D of exactly 1") << TextEdit([](EvaluationTexts& t) { t.dValue[2] = "1"; })
                                             << ErrorKind::DivideByZero << "0 による浮動小数点数除算";
    // The fit swings so far between these rows that row 2's recalculated
    // ln D is about -762: exp gives 0, whose logarithm divides by zero.
    QTest::newRow("recalculated D underflows to 0") << TextEdit([](EvaluationTexts& t) {
        const char* d[] = {"1E-300", "1E-320", "1E-300", "1E-320", "1E-300", "1E-320",
                           "1E-300", "1E-320", "1E-300", "1E-320", "5E-324"};
        t.count = "11";
        for (int r = 0; r < 11; ++r) {
            t.omega[r] = std::to_string(r + 1) + "E-1";
            t.dValue[r] = d[r];
        }
        t.dConst = "1";
        t.omegaG = "0";
    }) << ErrorKind::DivideByZero << "0 による浮動小数点数除算";
}

void TestTransfitEvaluation::uncaughtError()
{
    QFETCH(TextEdit, edit);
    QFETCH(ErrorKind, kind);
    QFETCH(QString, text);

    EvaluationTexts texts = transfit::WorkedExample();
    edit(texts);
    transfit::EvaluationState earlier;
    EvaluateWorkedExample(1, earlier);
    const SetSnapshot set1Before(earlier, 1);

    RecordingWindow window(earlier);
    const std::optional<CalcError> error = ErrorOf([&] { window.Evaluate(2, texts); });

    QVERIFY(error.has_value());
    QCOMPARE(error->kind(), kind);
    QCOMPARE(QString::fromUtf8(error->what()), text);
    QCOMPARE(window.messages, QStringList());
    QCOMPARE(window.finishDialogs, 0);
    QCOMPARE(window.refreshes, 0);
    QCOMPARE(FolderEntries(), QStringList{"result_1.txt"});
    QVERIFY(SetSnapshot(window.evaluations, 1) == set1Before);
}

void TestTransfitEvaluation::otherSetKeepsItsResults()
{
    transfit::EvaluationState earlier;
    EvaluateWorkedExample(1, earlier);
    const SetSnapshot set1Before(earlier, 1);

    EvaluationTexts texts = transfit::WorkedExample();
    texts.count = "11";
    texts.dConst = "1E-6";
    texts.omegaG = "0.5";
    RecordingWindow window(earlier);
    window.Evaluate(2, texts);

    QCOMPARE(window.finishDialogs, 1);
    QVERIFY(SetSnapshot(window.evaluations, 1) == set1Before);
    QVERIFY(!(SetSnapshot(window.evaluations, 2) == set1Before));
    QCOMPARE(FileBytes("result_1.txt"), WorkedExampleReport());
    QCOMPARE(FileBytes("result_2.txt").count("\r\n"), 11 + 13);
}

// A report that cannot be created is reported once; no Finish dialog, but
// the file list is still read again.
void TestTransfitEvaluation::reportCannotBeCreated_data()
{
    QTest::addColumn<QString>("nameText");
    QTest::addColumn<QString>("folderToMake");

    QTest::newRow("a folder has the report's name") << "result.txt" << "result_1.txt";
    QTest::newRow("the folder does not exist") << "missing/result.txt" << QString();
    // 251 ω and "_1.t": 255 characters, but 506 bytes, too long a name.
    QTest::newRow("name too long for the file system") << QString(300, QChar(0x03C9)) << QString();
}

void TestTransfitEvaluation::reportCannotBeCreated()
{
    QFETCH(QString, nameText);
    QFETCH(QString, folderToMake);
    if (!folderToMake.isEmpty()) QVERIFY(QDir::current().mkdir(folderToMake));
    const QStringList entriesBefore = FolderEntries();

    EvaluationTexts texts = transfit::WorkedExample();
    texts.fileName = nameText.toStdString();
    RecordingWindow window;
    window.Evaluate(1, texts);

    QCOMPARE(window.messages, QStringList{kCannotWrite});
    QCOMPARE(window.finishDialogs, 0);
    QCOMPARE(window.refreshes, 1);
    QCOMPARE(FolderEntries(), entriesBefore);
}

// A write that fails part way leaves the earlier report byte for byte and
// no temporary file; the failure leaves as an input/output error before the
// Finish dialog and the refresh.
void TestTransfitEvaluation::fullDiskKeepsEarlierReport()
{
    const QByteArray earlier = "[CALCULATION RESULTS]\r\n\r\nearlier report\r\n";
    WriteFile("result_1.txt", earlier);

    RecordingWindow window;
    std::optional<CalcError> error;
    {
        const FileSizeLimit limit(1000);  // the report needs about 3 kB
        error = ErrorOf([&] { window.Evaluate(1, transfit::WorkedExample()); });
    }

    QVERIFY(error.has_value());
    QCOMPARE(error->kind(), ErrorKind::InputOutput);
    QCOMPARE(window.messages, QStringList());
    QCOMPARE(window.finishDialogs, 0);
    QCOMPARE(window.refreshes, 0);
    QCOMPARE(FolderEntries(), QStringList{"result_1.txt"});
    QCOMPARE(FileBytes("result_1.txt"), earlier);
}

void TestTransfitEvaluation::deriveResultFileName_data()
{
    QTest::addColumn<QString>("nameText");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("expected");

    const QString omega(1, QChar(0x03C9));
    QTest::newRow("result.txt, set 1") << "result.txt" << 1 << "result_1.txt";
    QTest::newRow("result.txt, set 2") << "result.txt" << 2 << "result_2.txt";
    QTest::newRow("other extension") << "data.dat" << 1 << "data_1.txt";
    QTest::newRow("no extension loses 4 characters") << "results" << 1 << "res_1.txt";
    QTest::newRow("4 characters or fewer, set 1") << "abc" << 1 << "_1.txt";
    QTest::newRow("4 characters or fewer, set 2") << "abc" << 2 << "_2.txt";
    QTest::newRow("empty") << "" << 1 << "_1.txt";
    QTest::newRow("characters, not bytes") << omega + "g.dat" << 1 << omega + "g_1.txt";
    // Cut to 255, less 4, "_1.txt" added, cut to 255 again.
    QTest::newRow("300 characters") << QString(300, 'a') << 1 << QString(251, 'a') + "_1.t";
    QTest::newRow("300 two-byte characters") << omega.repeated(300) << 1 << omega.repeated(251) + "_1.t";
}

void TestTransfitEvaluation::deriveResultFileName()
{
    QFETCH(QString, nameText);
    QFETCH(int, set);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(transfit::DeriveResultFileName(nameText.toStdString(), set)), expected);
}

void TestTransfitEvaluation::cutToCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("expected");

    const QString ideographicSpace(1, QChar(0x3000));  // three bytes in UTF-8
    QTest::newRow("shorter stays") << "29" << 255 << "29";
    QTest::newRow("exactly 255 stays") << QString(255, 'x') << 255 << QString(255, 'x');
    QTest::newRow("256 loses the last") << QString(256, 'x') << 255 << QString(255, 'x');
    QTest::newRow("multi-byte characters stay whole")
        << ideographicSpace.repeated(3) + "ωg" << 4 << ideographicSpace.repeated(3) + "ω";
    QTest::newRow("to nothing") << "abc" << 0 << "";
}

void TestTransfitEvaluation::cutToCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, characters);
    QFETCH(QString, expected);
    const std::string cut = transfit::CutToCharacters(text.toStdString(), static_cast<std::size_t>(characters));
    QCOMPARE(QString::fromStdString(cut), expected);
}

QTEST_APPLESS_MAIN(TestTransfitEvaluation)
#include "test_transfit_evaluation.moc"

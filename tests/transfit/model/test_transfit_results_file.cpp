#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "results_file.h"
#include "text_file.h"

using transfit::DataSetResult;

/// A change made to the sample data set before it is written.
using ResultEdit = std::function<void(DataSetResult&)>;
Q_DECLARE_METATYPE(ResultEdit)

namespace {

/// Every row holds row 1 of the program's worked example; the coefficients
/// are those of its fit, rounded.
DataSetResult SampleResult(int rows)
{
    DataSetResult result;
    result.Count = static_cast<std::uint8_t>(rows);
    for (int i = 0; i < rows; ++i) {
        result.Omega[i] = 0.05;
        result.DMeasured[i] = 1.064e-19;
        result.DCalc[i] = 6.1064e-20;
        result.Deviation[i] = -1.27;
    }
    result.Coefficients = {-601.069, -2.11357e4, -3.30765e5, -2.58415e6, -1.06244e7, -2.19477e7, -1.79934e7};
    return result;
}

const QString kSampleRow = "      0.050              1.0640E-19         6.1064E-20             -1.27";

}  // namespace

class TestTransfitResultsFile : public QObject {
    Q_OBJECT

private slots:
    void formatFixedPadded_data();
    void formatFixedPadded();
    void layout_data();
    void layout();
    void reportIsSyncedWithItsFolder();
};

void TestTransfitResultsFile::formatFixedPadded_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("weight fraction") << 0.05 << 5 << 3 << "0.050";
    QTest::newRow("short deviation padded") << 0.35 << 5 << 2 << " 0.35";
    QTest::newRow("negative deviation fills the width") << -0.35 << 5 << 2 << "-0.35";
    QTest::newRow("whole number gets its decimals") << 29.0 << 5 << 2 << "29.00";
    QTest::newRow("zero") << 0.0 << 5 << 2 << " 0.00";
    QTest::newRow("small negative rounds to an unsigned zero") << -0.004 << 5 << 2 << " 0.00";
    QTest::newRow("longer than the width is not cut") << 10.0 << 5 << 3 << "10.000";
    QTest::newRow("more integer digits than the width") << 123456.0 << 5 << 2 << "1.2346E05";
    QTest::newRow("three characters padded") << 123.0 << 5 << 0 << "  123";
    QTest::newRow("two characters not padded") << 42.0 << 5 << 0 << "42";
    QTest::newRow("one character not padded") << 7.0 << 5 << 0 << "7";
}

void TestTransfitResultsFile::formatFixedPadded()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    const std::string text =
        transfit::FormatFixedPadded(value, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(digits));
    QCOMPARE(QString::fromStdString(text), expected);
}

// Fixed runs of spaces separate the fields, so a longer field moves the rest
// of its line; the line count is the row count plus 13. (The whole layout of
// a 29-row report is compared byte for byte in the evaluation's test.)
void TestTransfitResultsFile::layout_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<ResultEdit>("edit");
    QTest::addColumn<int>("lineNumber");  // from 1
    QTest::addColumn<QString>("expectedLine");

    const ResultEdit none = [](DataSetResult&) {};
    QTest::newRow("11 rows, the fewest") << 11 << none << 15 << kSampleRow;
    QTest::newRow("40 rows, the most") << 40 << none << 44 << kSampleRow;
    QTest::newRow("deviation of 0")
        << 11 << ResultEdit([](DataSetResult& r) { r.Deviation[0] = 0.0; }) << 5
        << QString("      0.050              1.0640E-19         6.1064E-20              0.00");
    QTest::newRow("weight fraction of 10 moves the row right")
        << 11 << ResultEdit([](DataSetResult& r) { r.Omega[1] = 10.0; }) << 6
        << QString("      10.000              1.0640E-19         6.1064E-20             -1.27");
    QTest::newRow("three-digit exponent moves the row right")
        << 11 << ResultEdit([](DataSetResult& r) { r.DCalc[2] = 1.5e-100; }) << 7
        << QString("      0.050              1.0640E-19         1.5000E-100             -1.27");
    QTest::newRow("positive coefficient")
        << 11 << ResultEdit([](DataSetResult& r) { r.Coefficients[0] = 7.99e-7; }) << 18
        << QString("        F5     =  7.99000E-07");
    QTest::newRow("negative coefficient one character longer")
        << 11 << ResultEdit([](DataSetResult& r) { r.Coefficients[6] = -0.415; }) << 24
        << QString("        F11    =  -4.15000E-01");
}

void TestTransfitResultsFile::layout()
{
    QFETCH(int, rows);
    QFETCH(ResultEdit, edit);
    QFETCH(int, lineNumber);
    QFETCH(QString, expectedLine);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("report_1.txt");
    DataSetResult result = SampleResult(rows);
    edit(result);
    const transfit::ReportOutcome outcome = transfit::WriteResultsFile(result, path.toStdString());
    QCOMPARE(outcome.kind, transfit::ReportOutcome::Kind::Written);
    QCOMPARE(outcome.message, std::string());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    QCOMPARE(lines.takeLast(), QString());  // the last line ends in CR LF too
    QCOMPARE(lines.size(), rows + 13);
    QCOMPARE(lines.filter(QRegularExpression("[\r\n]")), QStringList());
    QCOMPARE(lines.at(lineNumber - 1), expectedLine);
}

// One sync of the report and one of its folder, through the writer's seam.
void TestTransfitResultsFile::reportIsSyncedWithItsFolder()
{
    QTemporaryDir folder;
    int fileSyncs = 0;
    int folderSyncs = 0;
    const suite::FileSyncs previous = suite::ReplaceFileSyncs({
        [&](int) { return ++fileSyncs, 0; },
        [&](int) { return ++folderSyncs, 0; },
    });
    const bool written = transfit::WriteResultsFile(SampleResult(29), folder.filePath("r_1.txt").toStdString()).kind ==
                         transfit::ReportOutcome::Kind::Written;
    suite::ReplaceFileSyncs(previous);
    QVERIFY(written);
    QCOMPARE(fileSyncs, 1);
    QCOMPARE(folderSyncs, 1);
}

QTEST_APPLESS_MAIN(TestTransfitResultsFile)
#include "test_transfit_results_file.moc"

// The built tool against the windows' numbers and texts, the inputs it
// accepts and refuses, its row faults and its outputs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "boilmix/model/bubble_temperature.h"
#include "boilmix/model/worked_example.h"
#include "freevol/model/free_volume.h"
#include "freevol/model/freevol_document.h"
#include "phimix/model/mixture_fractions.h"
#include "tool_run.h"
#include "transfit/model/worked_example.h"

namespace {

// The build must define SUITE_EXAMPLES_DIR as a string literal; the tests append names such as
// /worked-example.boilmix to it, so it carries no trailing slash.
const QString kExamples = SUITE_EXAMPLES_DIR;

// A file that cannot be opened reads as empty bytes, the same as an empty file. Where the
// difference matters the caller asks QFileInfo::exists as well, as promises() does for files that
// must not appear.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE expand to a plain return, so this helper has to return void, and a failure
// in it marks the test as failed but leaves only the helper: the caller goes on. An existing file
// is truncated, and the file is closed on return, before the tool is started on it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// The 29 preset rows of transfit as CSV, with a header.
QByteArray TransfitPresetRows(int rows = 29)
{
    // The example's own texts are copied, not numbers printed again, so the tool parses exactly
    // the digits the presets hold.
    const transfit::EvaluationTexts example = transfit::WorkedExample();
    QByteArray csv = "omega,D\n";
    // `rows` is a precondition, not a cap: it must not exceed the rows the example holds. Callers
    // pass 10 or 15, or take the default of 29.
    for (int r = 0; r < rows; ++r)
        csv += QByteArray::fromStdString(example.omega[r]) + "," + QByteArray::fromStdString(example.dValue[r]) + "\n";
    return csv;
}

// Text that is no number becomes NaN, which equals no finite expected value, so an empty or
// garbled cell fails the comparison instead of passing as 0.
double Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : std::nan("");
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot once for each
// row that its partner ending in _data adds. The tool runs as a separate process through RunTool,
// so the checks rest on its exit code, its two output streams and the files it leaves. The models
// are linked in too, to give expected values.
class TestSolventsuite : public QObject {
    Q_OBJECT

private slots:
    void promises_data();
    void promises();
    void windowTexts_data();
    void windowTexts();
    void shortestNumbersReadBackToTheModels();
    void transfitReportOfThePresetRows();
    void transfitSecondDataSet();
    void transfitPinnedRow();
    void transfitJson();
    void transfitManyRows_data();
    void transfitManyRows();
    void transfitFitFaults_data();
    void transfitFitFaults();
    void acceptedInputs_data();
    void acceptedInputs();
    void refusedInputs_data();
    void refusedInputs();
    void rowFaults_data();
    void rowFaults();
    void rangesAndTheirOrder();
    void valuesAsDataRows_data();
    void valuesAsDataRows();
    void writtenDocumentReadsBack();
    void outputFileWholeOrNotAtAll();
    void formats();
    void helpListsTheExitCodes();
    void controlCharactersReachNoTerminal_data();
    void controlCharactersReachNoTerminal();

private:
    // One folder shared by the test functions and removed with the test object. Each function uses
    // file names of its own, since a second use of a name overwrites the first. promises() makes a
    // fresh folder per row instead, because it also checks that nothing is left over.
    QTemporaryDir dir_;
};

// ---- the promises of the command line, one row each ------------------------------

void TestSolventsuite::promises_data()
{
    // "{D}" stands for the row's own folder, "{F}" for DATA written from
    // `input` (else `input` is standard input). `column` >= 0: that CSV
    // column's cells joined by "|"; -1: standard output contains `expected`
    // (is empty when it is empty). `file`, when given, must start with
    // `fileStart` and have `fileSize` bytes (-1 any, -2 no such file).
    QTest::addColumn<QStringList>("arguments");
    // Reaches the tool by one way only: as the file data.csv when an argument holds {F}, else on
    // standard input.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("setUp");  // link, fifo, append, file-size limit, plot link
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // The whole of standard error, compared byte for byte after {D} and {F} are filled in. An
    // empty message therefore demands that the tool stays silent there.
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("fileStart");
    QTest::addColumn<int>("fileSize");
    // A plain string literal streamed into a row is stored as a QString, so QByteArray columns
    // need a typed value even when it is empty. That is why the rows mix none and "".
    const QByteArray none;
    // The first three names of phimix's header row. Finding them at the start of a file shows that
    // the table went there and starts at its first byte, or right after the text that was there
    // before.
    const QString table = "c1_g_cm3,c2_g_cm3,cp_g_cm3";
    QByteArray fitRows = "omega,D\n", reportRows;
    for (const char* omega : {"0.05", "0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5", "0.55"})
        fitRows += QByteArray(omega) + ",1e-8\n";
    // One row more than the 40 a report can hold. There is no header, and omega runs from 0.05 to
    // 0.05 + 0.008 * 40 = 0.37.
    for (int r = 0; r < 41; ++r) reportRows += QByteArray::number(0.05 + 0.008 * r) + ",1e-8\n";

    // A range never passes STOP.
    QTest::newRow("range 0:1:0.4 ends at 0.8") << QStringList{"phimix", "--c1", "0:1:0.4", "--c2", "0:0:1"} << none
                                               << "" << 0 << 0 << "0|0.4|0.8" << none << "" << none << -1;
    // The values are 20, 22 and 24; the next, 26, lies beyond 25 and is dropped, not pulled back
    // to 25. A range such as 0.5:0.5:1, with START equal to STOP, is one value whatever its step.
    QTest::newRow("range 20:25:2 ends at 24") << QStringList{"freevol", "--t", "20:25:2", "--omega1", "0.5:0.5:1"}
                                              << none << "" << 0 << 0 << "20|22|24" << none << "" << none << -1;
    // Adding 0.1 ten times in binary does not give exactly 1, so this row shows that the last
    // value is neither lost nor printed as 0.9999999999999999. Its first value, 0, makes both
    // fractions 0, the row without a bubble temperature that rowFaults() also checks; hence exit
    // 3.
    QTest::newRow("range 0:1:0.1 has 11 values, 1 the last")
        << QStringList{"boilmix", "--phi1", "0:1:0.1", "--phi2", "0:0:1"} << none << "" << 3 << 0
        << "0|0.1|0.2|0.3|0.4|0.5|0.6|0.7|0.8|0.9|1" << QByteArray("solventsuite: 1 of 11 rows have no result\n")
        << "" << none << -1;
    // Links, devices, FIFOs and descriptors.
    QTest::newRow("-o through a link replaces its target, keeps the link")
        << QStringList{"phimix", "-o", "{D}/link.csv"} << none << "link" << 0 << -1 << "" << none << "{D}/target.csv"
        << table.toUtf8() << -1;
    // A FIFO has a reader waiting on that very name, so a finished file moved over it would never
    // reach the reader. The bytes are checked as the reader thread received them.
    QTest::newRow("-o onto a FIFO writes straight through")
        << QStringList{"phimix", "-o", "{D}/fifo"} << none << "fifo" << 0 << -1 << "" << none << "{D}/fifo"
        << table.toUtf8() << -1;
    // Standard output is a file that already holds a line and is open for appending. The line must
    // still come first; opening the file anew and truncating it would lose it.
    QTest::newRow("-o /dev/stdout appends where the shell appends")
        << QStringList{"phimix", "-o", "/dev/stdout"} << none << "append" << 0 << -1 << "" << none
        << "{D}/appended.txt" << "earlier\n" + table.toUtf8() << -1;
    QTest::newRow("--write-document /dev/stdout") << QStringList{"phimix", "--write-document", "/dev/stdout"} << none
                                                  << "" << 0 << -1 << "program = \"phimix\"" << none << "" << none << -1;
    // The CSV goes to a file so that standard output carries the report alone. The report ends its
    // lines in CR LF, while the CSV header beside it ends in a bare LF.
    QTest::newRow("--report /dev/stdout") << QStringList{"transfit", "--report", "/dev/stdout", "-o", "{D}/f.csv"}
                                          << none << "" << 0 << -1 << "[CALCULATION RESULTS]\r\n" << none
                                          << "{D}/f.csv" << QByteArray("coefficient,value\n") << -1;
    // The plot's name ends in .svg but is a link to /dev/stdout, so the picture has to come out on
    // standard output. Finding the closing tag shows that it was written to its end.
    QTest::newRow("--plot through a link to /dev/stdout")
        << QStringList{"freevol", "--plot", "{D}/plot.svg", "-o", "{D}/rows.csv"} << none << "plot link" << 0 << -1
        << "</svg>" << none << "" << none << -1;
    // The range has 0.5 / 0.0001 + 1 = 5001 rows, far more than the 4096 bytes the set-up allows,
    // so writing fails part of the way. The 8 bytes expected afterwards are the old content,
    // "earlier" and its line end.
    QTest::newRow("a file-size limit: exit 2, the earlier file intact")
        << QStringList{"phimix", "--c1", "0:0.5:0.0001", "--c2", "0:0:1", "-o", "{D}/limited.csv"} << none
        << "file-size limit" << 2 << -1 << "" << QByteArray("solventsuite: {D}/limited.csv: I/O error: File too large\n")
        << "{D}/limited.csv" << QByteArray("earlier\n") << 8;
    // Rows outside a model's domain have a status, and exit 3.
    QTest::newRow("freevol omega1 of 0") << QStringList{"freevol", "-"} << QByteArray("100,0\n") << "" << 3 << 4
                                         << "omega1 is 0 or below: there is no solvent"
                                         << QByteArray("solventsuite: 1 of 1 rows have no result\n") << "" << none << -1;
    // The model's zero is -273, not -273.15, and the bound itself is excluded: at T = -273 the
    // absolute temperature would be exactly 0.
    QTest::newRow("freevol T at -273 C") << QStringList{"freevol", "--t", "-273:-273:1", "--omega1", "0.5:0.5:1"}
                                         << none << "" << 3 << 4
                                         << "T is at or below -273 C: there is no absolute temperature"
                                         << QByteArray("solventsuite: 1 of 1 rows have no result\n") << "" << none << -1;
    // 0.6 + 0.5 = 1.1 would leave -0.1 for phi3. Status is column 6 in boilmix, after three
    // fractions, the temperature and two pressures; it is column 4 in freevol and column 9 in
    // phimix.
    QTest::newRow("boilmix phi1 + phi2 above 1")
        << QStringList{"boilmix", "--phi1", "0.6:0.6:1", "--phi2", "0.5:0.5:1"} << none << "" << 3 << 6
        << "phi1 + phi2 is above 1: phi3 would be negative"
        << QByteArray("solventsuite: 1 of 1 rows have no result\n") << "" << none << -1;
    // A range that starts with a minus sign has to be taken as the option's value, not as another
    // option.
    QTest::newRow("boilmix negative phi") << QStringList{"boilmix", "--phi1", "-0.1:-0.1:1", "--phi2", "0.3:0.3:1"}
                                          << none << "" << 3 << 6 << "a volume fraction is negative"
                                          << QByteArray("solventsuite: 1 of 1 rows have no result\n") << "" << none << -1;
    // With the preset densities 0.86 and 0.88 the solvents take 0.9/0.86 + 0.5/0.88 = 1.05 + 0.57
    // = 1.61 volumes of one volume of solution.
    QTest::newRow("phimix solvents beyond the solution's volume")
        << QStringList{"phimix", "--c1", "0.9:0.9:1", "--c2", "0.5:0.5:1"} << none << "" << 3 << 9
        << "c1/rho1 + c2/rho2 is above 1: the solvents take more than the solution's volume"
        << QByteArray("solventsuite: 1 of 1 rows have no result\n") << "" << none << -1;
    QTest::newRow("phimix negative concentration") << QStringList{"phimix", "--c1", "-0.1:-0.1:1", "--c2", "0.1:0.1:1"}
                                                   << none << "" << 3 << 9 << "a concentration is negative"
                                                   << QByteArray("solventsuite: 1 of 1 rows have no result\n") << ""
                                                   << none << -1;
    // Each help's --set example is a key of its own subcommand.
    QTest::newRow("transfit's help example") << QStringList{"transfit", "--help"} << none << "" << 0 << -1
                                             << "e.g. set1.dconst=7.99E-7" << none << "" << none << -1;
    // Here only the presence of the example in the help is checked; helpListsTheExitCodes() takes
    // it out of the text and runs it.
    QTest::newRow("freevol's help example") << QStringList{"freevol", "--help"} << none << "" << 0 << -1
                                            << "e.g. m2j=200" << none << "" << none << -1;
    QTest::newRow("phimix's help example") << QStringList{"phimix", "--help"} << none << "" << 0 << -1
                                           << "e.g. rho1=0.86" << none << "" << none << -1;
    // --stats from a streamed QR, in bounded memory (its figures: the model's tests).
    QTest::newRow("--stats of 29 rows") << QStringList{"transfit", "{F}", "--stats", "--digits", "3"} << TransfitPresetRows() << ""
                                        << 0 << -1 << "\nfigure,value,status\nr_squared_ln_d," << none << "" << none
                                        << -1;
    // English: input errors, statuses, I/O errors (above).
    QTest::newRow("a cell that is not a number, in English")
        << QStringList{"phimix", "-"} << QByteArray("0.2,0.1\n0.3,abc\n") << "" << 2 << -1 << "c1_g_cm3"
        << QByteArray("solventsuite: <stdin>:2:5: 'abc' is not a number\n") << "" << none << -1;
    // The number is itself a valid double, so it passes the input checks and overflows only in the
    // calculation. That makes it a row without a result, exit 3, and not an input error, exit 2.
    QTest::newRow("an overflow status, in English")
        << QStringList{"boilmix", "--set", "chi12=1e300"} << none << "" << 3 << 6 << "floating-point overflow"
        << QByteArray("solventsuite: 1 of 1 rows have no result\n") << "" << none << -1;
    // A failed fit names its row: line and column, and the reason.
    QTest::newRow("a fit stopped by one row names it")
        << QStringList{"transfit", "-", "--omega-g", "0.3"} << fitRows << "" << 3 << -1 << ""
        << QByteArray("solventsuite: <stdin>:7:1: no fit for this row: division by zero (omega equals omega_g, so "
                      "x = omega - omega_g is 0)\n")
        << "" << none << -1;
    // The small ones.
    QTest::newRow("--report of 41 rows refused") << QStringList{"transfit", "{F}", "--report", "{D}/r.txt"}
                                                 << reportRows << "" << 1 << -1 << ""
                                                 << QByteArray("solventsuite: --report: the window's report holds at "
                                                               "most 40 rows, and {F} has 41\n")
                                                 << "{D}/r.txt" << none << -2;
    // An empty name is a mistake on the command line, exit 1, and is refused before any file is
    // touched or row printed.
    QTest::newRow("-o '' refused") << QStringList{"phimix", "-o", ""} << none << "" << 1 << -1 << ""
                                   << QByteArray("solventsuite: --output: the file name is empty\n") << "" << none << -1;
    QTest::newRow("an unknown subcommand is named")
        << QStringList{"nope"} << none << "" << 1 << -1 << ""
        << QByteArray("solventsuite: 'nope' is not a subcommand: the subcommands are transfit, boilmix, freevol, "
                      "phimix, filmdry and data\n")
        << "" << none << -1;
    // The first line might be a header, but these cells are numbers, so it counts as data and is
    // refused for its width. Column 9 is where the surplus cell starts, after the eight characters
    // of "0.2,0.1,".
    QTest::newRow("a ragged first row refused") << QStringList{"phimix", "-"} << QByteArray("0.2,0.1,0.5\n0.3,0.1,0.7\n")
                                                << "" << 2 << -1 << ""
                                                << QByteArray("solventsuite: <stdin>:1:9: this row has 3 cells, a row "
                                                              "has 2\n")
                                                << "" << none << -1;
    // The size is checked before the picture is made: fileSize -2 demands that p.png does not
    // exist afterwards.
    QTest::newRow("--plot-size over 8192 refused")
        << QStringList{"boilmix", "--plot", "{D}/p.png", "--plot-size", "20000x20000"} << none << "" << 1 << -1 << ""
        << QByteArray("solventsuite: --plot-size: '20000x20000' is larger than 8192 pixels on a side\n")
        << "{D}/p.png" << none << -2;
}

// Works in four steps: fill in the placeholders, build the file system state that `setUp` names,
// run the tool once, then compare exit code, standard error, standard output and the named file.
// The exit code comes first, as the most telling failure.
void TestSolventsuite::promises()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, setUp);
    QFETCH(int, exitCode);
    QFETCH(int, column);
    QFETCH(QString, expected);
    QFETCH(QByteArray, message);
    QFETCH(QString, file);
    QFETCH(QByteArray, fileStart);
    QFETCH(int, fileSize);
    QTemporaryDir dir;
    // Takes its text by value because QString::replace changes the string in place; the fetched
    // original stays as it was.
    const auto place = [&](QString text) {
        return text.replace("{D}", dir.path()).replace("{F}", dir.filePath("data.csv"));
    };
    // Has to be decided before the next loop, which replaces {F} by a path and so removes the
    // mark.
    const bool dataFile = arguments.join(' ').contains("{F}");
    if (dataFile) WriteFile(dir.filePath("data.csv"), input);
    for (QString& argument : arguments) argument = place(argument);
    file = place(file);
    message = place(QString::fromUtf8(message)).toUtf8();

    ToolStart start;
    QByteArray fromFifo;
    std::thread fifoReader;
    if (setUp == "link") {
        WriteFile(dir.filePath("target.csv"), "earlier\n");
        // The link's target is a relative name, resolved from the link's own folder. The tool has
        // to follow it from there and not from its working directory.
        QVERIFY(QFile::link("target.csv", dir.filePath("link.csv")));
    } else if (setUp == "fifo") {
        // The FIFO must exist before the thread and the tool open it: a tool that finds no such
        // name would create an ordinary file and the reader would get nothing.
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        // Opening a FIFO blocks until the other end is opened too, so the reader needs a thread of
        // its own, started before the tool. It reads until the last writer closes. The main thread
        // looks at fromFifo only after the join, so the two need no lock.
        fifoReader = std::thread([&] {
            QFile fifo(file);
            if (fifo.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) fromFifo = fifo.readAll();
        });
    } else if (setUp == "append") {
        WriteFile(file, "earlier\n");
        start.appendOutputTo = file;
    } else if (setUp == "file-size limit") {
        WriteFile(file, "earlier\n");
        // Small enough that the 5001 rows of this case cannot fit, large enough that the start of
        // the table can be written before the limit strikes.
        start.fileSizeLimit = 4096;
    } else if (setUp == "plot link") {
        QVERIFY(QFile::link("/dev/stdout", dir.filePath("plot.svg")));
    }
    // When data.csv is in use standard input is empty, so a tool that read the wrong source would
    // find no rows.
    const ToolRun run = RunTool(arguments, dataFile ? QByteArray() : input, start);
    if (fifoReader.joinable()) {
        // A tool that never opened the FIFO leaves its reader waiting: end it.
        const int writer = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open fails at once if the reader has already finished, and succeeds
        // if it still waits. Closing again then gives that reader its end of file, so the join
        // below cannot hang.
        if (writer >= 0) ::close(writer);
        // Joined ahead of the checks on purpose: a failing QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the whole test program.
        fifoReader.join();
    }

    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err, message);
    if (column >= 0) {
        // CsvColumn leaves out the header, so only data cells are joined. The comparison covers
        // their number and order as well as their text.
        QCOMPARE(CsvColumn(run.out, column).join('|'), expected);
    } else if (expected.isEmpty()) {
        // An empty `expected` is a strict demand for no output, as when -o sends the table
        // elsewhere or the arguments are refused.
        QCOMPARE(run.out, QByteArray());
    } else {
        QVERIFY2(run.out.contains(expected.toUtf8()), run.out.left(400).constData());
    }
    if (!file.isEmpty()) {
        // Existence is compared on its own because a missing file reads as empty bytes, and those
        // would pass the startsWith check when fileStart is empty.
        QCOMPARE(QFileInfo::exists(file), fileSize != -2);
        // The bytes of a FIFO are gone once read, and opening it again would block for want of a
        // writer, so the reader thread's copy stands in for the file.
        const QByteArray bytes = setUp == "fifo" ? fromFifo : ReadFile(file);
        QVERIFY2(bytes.startsWith(fileStart), bytes.left(200).constData());
        if (fileSize >= 0) QCOMPARE(bytes.size(), fileSize);
    }
    // The target's new content was checked above; this adds that the link is still a link and was
    // not replaced by an ordinary file of the same name.
    if (setUp == "link") QVERIFY(QFileInfo(dir.filePath("link.csv")).isSymLink());
    // Never a temporary file left, never a Japanese word.
    QCOMPARE(QDir(dir.path()).entryList({".saving-*"}, QDir::Files | QDir::Hidden), QStringList());
    // Hiragana and katakana, U+3040 to U+30FF, and the common ideographs, U+4E00 to U+9FFF. Greek
    // letters and signs such as the degree sign lie outside and are allowed.
    const QRegularExpression japanese("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]");
    const bool picture = run.out.contains("<svg");  // names the windows' Japanese font
    // For an SVG only standard error is searched; for other output both streams are.
    QVERIFY(!QString::fromUtf8(picture ? run.err : run.out + run.err).contains(japanese));
}

// ---- the windows' numbers and texts -------------------------------------------

void TestSolventsuite::windowTexts_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Counts from 0 and skips the cells that echo the inputs, or for transfit the coefficient's
    // name.
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<QStringList>("texts");  // row after row, from firstColumn on

    // The cells are phi3, the temperature and the two partial pressures. They can be checked by
    // hand: 1 - 0.3732 - 0.3647 = 0.2621, and 124.4 + 635.5 = 759.9, which is 760 mmHg but for the
    // rounding.
    QTest::newRow("boilmix worked example")
        << QStringList{"boilmix", "--document", kExamples + "/worked-example.boilmix"} << 2
        << QStringList{"0.2621", "72.68", "124.4", "635.5"};
    QTest::newRow("boilmix presets, no document") << QStringList{"boilmix"} << 2
                                                  << QStringList{"0.2621", "72.68", "124.4", "635.5"};
    // Only the first solvent's constants change, so phi3 stays 0.2621 while the temperature and
    // the split of the pressure move: 500.4 + 259.6 = 760.0.
    QTest::newRow("boilmix methanol")
        << QStringList{"boilmix", "--set", "antoine_a1=8.08097", "--set", "antoine_b1=1582.271", "--set",
                       "antoine_c1=239.726", "--set", "m1=32.04", "--set", "rho1=0.79"}
        << 2 << QStringList{"0.2621", "60.80", "500.4", "259.6"};
    // One D for each of the twelve omega1 cells, in their order. D climbs over many decades, peaks
    // at the tenth cell with 9.369E-07 and then falls, so cells that changed places would show.
    const QStringList workedD{"1.064E-19", "1.095E-11", "2.540E-09", "3.186E-08", "1.298E-07", "3.036E-07",
                              "5.165E-07", "7.170E-07", "8.642E-07", "9.369E-07", "8.615E-07", "5.937E-07"};
    QTest::newRow("freevol worked example")
        << QStringList{"freevol", "--document", kExamples + "/worked-example.freevol"} << 2 << workedD;
    QTest::newRow("freevol M2j 200")
        << QStringList{"freevol", "--set", "m2j=200"} << 2
        << QStringList{"4.179E-17", "1.512E-10", "1.276E-08", "9.823E-08", "3.003E-07", "5.812E-07",
                       "8.645E-07", "1.086E-06", "1.211E-06", "1.234E-06", "1.035E-06", "6.679E-07"};
    QTest::newRow("phimix worked example")
        << QStringList{"phimix", "--document", kExamples + "/worked-example.phimix"} << 2
        << QStringList{"0.2837", "0.3468", "0.3468", "0.3065", "0.3733", "0.3648", "0.2620"};
    // By hand, with densities 0.86, 0.88 and 1.083: the polymer's volume fraction is 1 - 0.2/0.86
    // - 0.1/0.88 = 0.6538, the last cell, and its concentration 0.6538 * 1.083 = 0.7081, the
    // first.
    QTest::newRow("phimix c1 0.2, c2 0.1") << QStringList{"phimix", "--set", "c1=0.2", "--set", "c2=0.1"} << 2
                                           << QStringList{"0.7081", "0.1984", "0.0992", "0.7024", "0.2326",
                                                          "0.1136", "0.6538"};
    // The same numbers as the row above, given as one-value ranges instead of document keys; both
    // ways must lead to the same cells.
    QTest::newRow("phimix c1 0.2, c2 0.1 as a row")
        << QStringList{"phimix", "--c1", "0.2:0.2:1", "--c2", "0.1:0.1:1"} << 2
        << QStringList{"0.7081", "0.1984", "0.0992", "0.7024", "0.2326", "0.1136", "0.6538"};
    // Limits the fit to the first 15 rows. transfitPinnedRow() reaches the same F5, -8.29408E+02,
    // from a file of those rows, so the two ways of choosing them hold each other in check.
    QTest::newRow("transfit count 15")
        << QStringList{"transfit", "--document", kExamples + "/worked-example.transfit", "--set", "count=15"} << 1
        << QStringList{"-8.29408E+02", "-2.93757E+04", "-4.44953E+05", "-3.36259E+06", "-1.34133E+07",
                       "-2.69787E+07", "-2.15932E+07"};
}

// Runs the tool with --format window, flattens the result cells row after row and compares the
// list as text, so that digits, exponents and trailing zeros count. Standard error must be empty.
void TestSolventsuite::windowTexts()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, firstColumn);
    QFETCH(QStringList, texts);
    const ToolRun run = RunTool(arguments + QStringList{"--format", "window"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QStringList shown;
    const QList<QStringList> lines = CsvLines(run.out);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList& cells = lines[i];
        // transfit's coefficient table has two columns and no status. The others end in a status
        // cell, which is cut off here so that it does not mix with the numbers.
        const bool hasStatus = arguments.first() != "transfit";
        shown += cells.mid(firstColumn, cells.size() - firstColumn - (hasStatus ? 1 : 0));
    }
    // A freevol row has two results, D and D1, and the expected texts list D only, so the
    // collected cells are dropped and column 2 is taken instead.
    if (arguments.first() == "freevol") shown = CsvColumn(run.out, 2);
    QCOMPARE(shown, texts);
}

// Calls the linked models with the preset values and compares their doubles with the cells printed
// without --format or --digits. Expected values come from the model at run time, so this test
// checks printing and parsing; the fixed numbers are in windowTexts().
void TestSolventsuite::shortestNumbersReadBackToTheModels()
{
    // The default numbers are the model's doubles, nothing rounded.
    boilmix::BubbleState state = boilmix::WorkedExample();
    // Solves in place: T, p1 and p2 of `state` hold the answer only after this call.
    boilmix::SolveBubbleTemperature(state);
    const QStringList boil = CsvLines(RunTool({"boilmix"}).out).value(1);
    QCOMPARE(Number(boil[3]), state.T);
    QCOMPARE(Number(boil[4]), state.p1);
    QCOMPARE(Number(boil[5]), state.p2);

    const freevol::FreeVolumeParams set = [] {
        freevol::FreeVolumeParams p = freevol::WorkedExample();
        return p;
    }();
    // The model call below takes omega1 but no temperature, so T comes from the parameter set, and
    // the 50 given here has to be the set's own value for the two to agree.
    const QStringList free = CsvLines(RunTool({"freevol", "--t", "50:50:1", "--omega1", "0.15:0.15:1"}).out).value(1);
    const freevol::Diffusion expected = freevol::MutualAndSelfDiffusion(set, 0.15);
    QCOMPARE(Number(free[2]), expected.D);
    QCOMPARE(Number(free[3]), expected.D1);

    // The presets as literals: two concentrations of 0.321, then the densities 0.86, 0.88 and
    // 1.083. A change of the presets has to be repeated here.
    const phimix::MixtureFractions f = phimix::FractionsFromConcentrations(0.321, 0.321, 0.86, 0.88, 1.083);
    const QStringList phi = CsvLines(RunTool({"phimix"}).out).value(1);
    QCOMPARE(Number(phi[2]), f.cp);
    QCOMPARE(Number(phi[8]), f.phip);
}

// ---- transfit -----------------------------------------------------------------

void TestSolventsuite::transfitReportOfThePresetRows()
{
    // The same fit is run from a data file and from the worked-example document, and both reports
    // must match the fixture byte for byte, line ends included. That ties the presets, the
    // document and the fixture together: none can change alone.
    const QString data = dir_.filePath("preset-rows.csv");
    WriteFile(data, TransfitPresetRows());
    const QString report = dir_.filePath("report.txt");
    const ToolRun run = RunTool({"transfit", data, "--report", report});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(report), ReadFile(TRANSFIT_FIXTURE));

    // The document's own case writes the same report.
    const QString ownReport = dir_.filePath("own-report.txt");
    QCOMPARE(RunTool({"transfit", "--document", kExamples + "/worked-example.transfit", "--report", ownReport}).exitCode, 0);
    QCOMPARE(ReadFile(ownReport), ReadFile(TRANSFIT_FIXTURE));
}

// Set 2 starts without Dconst and D, as refusedInputs shows, so both have to be supplied. omega is
// not set here and comes from the presets. Equal numbers must give set 1's report, so this catches
// a calculation that reads the wrong set.
void TestSolventsuite::transfitSecondDataSet()
{
    // The presets' D column copied into set 2, with set 1's Dconst and ωg.
    QStringList arguments{"transfit", "--data-set", "2", "--dconst", "7.99E-7", "--omega-g", "0.415"};
    const transfit::EvaluationTexts example = transfit::WorkedExample();
    // Cells of a key are numbered from 1, hence r + 1. This adds 29 pairs of arguments.
    for (int r = 0; r < 29; ++r)
        arguments += {"--set", QString("set2.d[%1]=%2").arg(r + 1).arg(QString::fromStdString(example.dValue[r]))};
    const QString report = dir_.filePath("report_2.txt");
    const ToolRun run = RunTool(arguments + QStringList{"--report", report});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(report), ReadFile(TRANSFIT_FIXTURE));
}

// Pins the first row of the 15-row fit with its two deviations. The first is taken relative to ln
// D, which is negative: ln(1.0640/0.73121) = 0.375, divided by ln D = -43.69, gives -0.86 %. A D
// far too high thus shows as a small negative figure.
void TestSolventsuite::transfitPinnedRow()
{
    const QString data = dir_.filePath("fifteen.csv");
    WriteFile(data, TransfitPresetRows(15));
    const ToolRun run = RunTool({"transfit", data, "--rows", "--format", "window"});
    QCOMPARE(run.exitCode, 0);
    // With --rows the output holds two tables one after the other, so it is split into plain lines
    // and the second table is found by its header.
    const QList<QByteArray> tables = run.out.split('\n');
    const int rowHeader = tables.indexOf("omega,D_cm2_s,Dcalc_cm2_s,ln_deviation_percent,d_deviation_percent");
    // indexOf gives -1 when the header is missing, and 0 would mean that no coefficients came
    // before it. Both would make the indexes below point at wrong lines.
    QVERIFY(rowHeader > 0);
    // ln D 0.86 % above ln Dcalc, D itself 1.0640/0.73121 - 1 = 45.51 % above Dcalc.
    QCOMPARE(tables[rowHeader + 1], QByteArray("0.050,1.0640E-19,7.3121E-20,-0.86,45.51"));
    QCOMPARE(tables[1], QByteArray("F5,-8.29408E+02"));
    QCOMPARE(tables.count() - rowHeader - 2, 15);  // 15 rows and the last line end
}

// With --json and --rows the result is one object with the coefficients under their names and the
// rows as an array, where the CSV has two tables.
void TestSolventsuite::transfitJson()
{
    const QString data = dir_.filePath("json.csv");
    WriteFile(data, TransfitPresetRows());
    const ToolRun run = RunTool({"transfit", data, "--rows", "--json"});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(run.out, &error).object();
    // Checked before the content, because a failed parse yields an empty object, whose missing
    // members would look like wrong values.
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object["coefficients"].toObject().keys().size(), 7);
    QCOMPARE(object["coefficients"].toObject()["F5"].toDouble(), Number(CsvLines(RunTool({"transfit", data}).out)[1][1]));
    QCOMPARE(object["rows"].toArray().size(), 29);
    const QJsonObject first = object["rows"].toArray()[0].toObject();
    QCOMPARE(first["omega"].toDouble(), 0.05);
    // Against an independent least-squares fit (numpy): D is 74.24 % above
    // its recalculated value, though ln D deviates by -1.27 %.
    QVERIFY2(std::fabs(first["d_deviation_percent"].toDouble() - 74.24431) < 1e-4,
             qPrintable(QString::number(first["d_deviation_percent"].toDouble(), 'g', 10)));
    // The expected value is -1.271058, hence the plus sign. It agrees with the other figure: ln
    // 1.7424431 = 0.5553, and divided by ln D = -43.69 that is -0.01271.
    QVERIFY2(std::fabs(first["ln_deviation_percent"].toDouble() + 1.271058) < 1e-5,
             qPrintable(QString::number(first["ln_deviation_percent"].toDouble(), 'g', 10)));
}

void TestSolventsuite::transfitManyRows_data()
{
    // No cap on the rows; the report holds 40, as the window's record.
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("report");
    // The largest number of rows a report takes; promises_data has the refusal of 41.
    QTest::newRow("40 rows with a report") << 40 << true;
    QTest::newRow("1000 rows") << 1000 << false;
}

void TestSolventsuite::transfitManyRows()
{
    QFETCH(int, rows);
    QFETCH(bool, report);
    // Skips the header and takes 29 lines, which also leaves out the empty piece that split gives
    // after the last line end.
    const QList<QByteArray> preset = TransfitPresetRows().split('\n').mid(1, 29);
    QByteArray csv;
    // The preset rows are repeated in turn: row 30 is row 1 again. The fit has to cope with
    // repeated omegas, and the file has no header.
    for (int r = 0; r < rows; ++r) csv += preset[r % 29] + "\n";
    const QString data = dir_.filePath("many.csv");
    WriteFile(data, csv);
    const QString reportPath = dir_.filePath("many-report.txt");
    const ToolRun run = RunTool(QStringList{"transfit", data, "--rows"} +
                                (report ? QStringList{"--report", reportPath} : QStringList{}));
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    // Of the lines after the row table's header the last is the empty piece behind the final line
    // end. Taking off the header's index and 2 leaves the data rows.
    QCOMPARE(lines.size() - lines.indexOf("omega,D_cm2_s,Dcalc_cm2_s,ln_deviation_percent,d_deviation_percent") - 2,
             rows);
    // Title, blank, captions, units, the rows, two blanks, seven coefficients.
    if (report) QCOMPARE(ReadFile(reportPath).count("\r\n"), 4 + rows + 2 + 7);
}

// Three groups of faults: a fit with no solution at all, a fit or recalculation that one row
// stops, both exit 3, and values refused before the fit, exit 2.
void TestSolventsuite::transfitFitFaults_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QByteArray>("message");  // "{F}" for the data's path
    QTest::addColumn<int>("exitCode");
    // With ωg 0 and ω 1 every term is 1, so the centred sums are exactly 0.
    QByteArray same, atOmegaG = "omega,D\n", dOfOne;
    for (int r = 0; r < 11; ++r) {
        same += "1,1e-8\n";
        atOmegaG += r == 5 ? "0,1e-8\n" : QByteArray::number(0.05 * (r + 1)) + ",1e-8\n";
        dOfOne += QByteArray::number(0.05 * (r + 1)) + (r == 3 ? ",1\n" : ",1e-8\n");
    }
    QTest::newRow("one ω only") << same << QByteArray("no fit: This case can not be solved!") << 3;
    QTest::newRow("ω equal to ωg")
        << atOmegaG
        << QByteArray("{F}:7:1: no fit for this row: division by zero (omega equals omega_g, so x = omega - omega_g is 0)")
        << 3;
    // D = 1 is a valid input and the fit itself goes through. The row fails only afterwards, when
    // a deviation is divided by ln 1 = 0, which is why the message speaks of a recalculated D.
    QTest::newRow("D of exactly 1")
        << dOfOne
        << QByteArray("{F}:4:1: no recalculated D for this row: division by zero (D is 1, so ln D, the divisor of the "
                      "deviation of ln D, is 0)")
        << 3;
    QTest::newRow("D of 0") << QByteArray(same).replace("1,1e-8\n1,1e-8", "1,1e-8\n1,0")
                            << QByteArray("{F}:2:3: Input data is not correct!!") << 2;
    QTest::newRow("ω below 0") << QByteArray(same).replace("1,1e-8\n1,1e-8", "1,1e-8\n-1,1e-8")
                               << QByteArray("{F}:2:1: Input data is not correct!!") << 2;
}

void TestSolventsuite::transfitFitFaults()
{
    QFETCH(QByteArray, rows);
    QFETCH(QByteArray, message);
    QFETCH(int, exitCode);
    const QString data = dir_.filePath("fault.csv");
    WriteFile(data, rows);
    // omega_g is 0 for the whole table, which makes x = omega - omega_g equal to omega. The rows
    // above are built on that.
    const ToolRun run = RunTool({"transfit", data, "--omega-g", "0"});
    QCOMPARE(run.exitCode, exitCode);
    // A fit that fails prints nothing, not even a header, since its coefficients depend on all
    // rows together.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, "solventsuite: " + QByteArray(message).replace("{F}", data.toUtf8()) + "\n");
}

// ---- inputs -------------------------------------------------------------------

void TestSolventsuite::acceptedInputs_data()
{
    // Each input spells the same two pairs, 0.2 with 0.1 and 0.321 with 0.321, so one reference
    // output serves for them.
    QTest::addColumn<QByteArray>("input");
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow:
    // joined up, \xBF and the 0 of 0.2 would be read as one number.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "0.2,0.1\n0.321,0.321\n");
    QTest::newRow("CR LF") << QByteArray("0.2,0.1\r\n0.321,0.321\r\n");
    QTest::newRow("quoted fields") << QByteArray("\"0.2\",\"0.1\"\n0.321,\"0.321\"\n");
    QTest::newRow("header row") << QByteArray("c1,c2\n0.2,0.1\n0.321,0.321\n");
    // The comma inside the quotes must not count as a separator, or the header would have three
    // cells.
    QTest::newRow("quoted header with a comma") << QByteArray("\"c1, g/cm3\",c2\n0.2,0.1\n0.321,0.321\n");
    QTest::newRow("semicolons") << QByteArray("0.2;0.1\n0.321;0.321\n");
    QTest::newRow("tabs") << QByteArray("0.2\t0.1\n0.321\t0.321\n");
    // Empty lines stand before, between and after the rows, one of them ended by CR LF; they are
    // skipped and not taken as rows without cells.
    QTest::newRow("empty lines") << QByteArray("\n0.2,0.1\n\n\r\n0.321,0.321\n\n");
    QTest::newRow("no last line end") << QByteArray("0.2,0.1\n0.321,0.321");
    QTest::newRow("blanks around numbers") << QByteArray(" 0.2 ,0.1\n0.321, 0.321\n");
}

void TestSolventsuite::acceptedInputs()
{
    QFETCH(QByteArray, input);
    const ToolRun plain = RunTool({"phimix", "-"}, "0.2,0.1\n0.321,0.321\n");
    QCOMPARE(plain.exitCode, 0);
    // The header and two rows. Without this check a tool that printed nothing for any input would
    // pass the comparisons below.
    QCOMPARE(CsvLines(plain.out).size(), 3);
    const QString file = dir_.filePath("accepted.csv");
    WriteFile(file, input);
    // File and standard input are both tried, and their outputs must be equal to the byte: nothing
    // of the input's form may show in the result.
    const ToolRun fromFile = RunTool({"phimix", file});
    QCOMPARE(fromFile.exitCode, 0);
    QCOMPARE(fromFile.out, plain.out);
    const ToolRun fromStdin = RunTool({"phimix", "-"}, input);
    QCOMPARE(fromStdin.out, plain.out);
}

void TestSolventsuite::refusedInputs_data()
{
    QTest::addColumn<QStringList>("arguments");  // "{F}" stands for the input file, "{D}" for a folder
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");     // with the same stand-ins

    const QByteArray longLine = "0.2,0.1\n" + QByteArray(1024 * 1024 + 1, '1') + ",0.1\n0.3,0.1\n";
    QTest::newRow("empty file") << QStringList{"phimix", "{F}"} << QByteArray() << 2 << QByteArray("{F}: no rows");
    QTest::newRow("header only") << QStringList{"phimix", "{F}"} << QByteArray("c1,c2\r\n") << 2 << QByteArray("{F}: no rows");
    QTest::newRow("10 rows for transfit") << QStringList{"transfit", "{F}"} << TransfitPresetRows(10) << 2
                                          << QByteArray("{F}: Number of data set is not enough!");
    QTest::newRow("ragged row") << QStringList{"phimix", "{F}"} << QByteArray("0.2,0.1\n0.3,0.1,0.5\n") << 2
                                << QByteArray("{F}:2:9: this row has 3 cells, a row has 2");
    QTest::newRow("short row") << QStringList{"phimix", "{F}"} << QByteArray("0.2,0.1\n0.3\n") << 2
                               << QByteArray("{F}:2:1: this row has 1 cell, a row has 2");
    QTest::newRow("one column") << QStringList{"phimix", "{F}"} << QByteArray("0.2\n0.3\n") << 2
                                << QByteArray("{F}:1:1: this row has 1 cell, a row has 2");
    // Lines and columns count from 1, and the column is where the cell starts: after the four
    // characters of "0.3," that is 5.
    QTest::newRow("not a number") << QStringList{"phimix", "{F}"} << QByteArray("0.2,0.1\n0.3,abc\n") << 2
                                  << QByteArray("{F}:2:5: 'abc' is not a number");
    QTest::newRow("nan") << QStringList{"phimix", "{F}"} << QByteArray("0.2,nan\n") << 2
                         << QByteArray("{F}:1:5: 'nan' is not a number");
    // Correct as notation but beyond the largest double, about 1.8e308, so it is refused and not
    // taken as infinity.
    QTest::newRow("1e400") << QStringList{"phimix", "{F}"} << QByteArray("0.2,0.1\n1e400,0.1\n") << 2
                           << QByteArray("{F}:2:1: '1e400' is not a number");
    // The semicolon is the separator, so the quoted cell arrives whole as 0,1. A comma is not
    // accepted as a decimal point.
    QTest::newRow("decimal comma, quoted") << QStringList{"phimix", "{F}"} << QByteArray("0.2;\"0,1\"\n") << 2
                                           << QByteArray("{F}:1:5: '0,1' is not a number");
    QTest::newRow("line over 1 MiB") << QStringList{"phimix", "{F}"} << longLine << 2
                                     << QByteArray("{F}:2:1: line longer than 1 MiB");
    QTest::newRow("quote not closed") << QStringList{"phimix", "{F}"} << QByteArray("0.2,0.1\n0.3,\"0.1\n") << 2
                                      << QByteArray("{F}:2:5: a quoted field has no closing quote");
    // The quote opens at column 5 and closes at 9, so the stray x is at column 10. A quote that is
    // never closed is reported where it opens.
    QTest::newRow("text after a quote") << QStringList{"phimix", "{F}"} << QByteArray("0.2,\"0.1\"x\n") << 2
                                        << QByteArray("{F}:1:10: text after a closing quote");
    QTest::newRow("folder as input") << QStringList{"phimix", "{D}"} << QByteArray() << 2
                                     << QByteArray("{D}: Is a directory");
    QTest::newRow("missing file") << QStringList{"phimix", "{D}/missing.csv"} << QByteArray() << 2
                                  << QByteArray("{D}/missing.csv: No such file or directory");
    // An empty message here asks only that something is written to standard error; its wording is
    // left open.
    QTest::newRow("missing document") << QStringList{"phimix", "--document", "{D}/missing.phimix"} << QByteArray()
                                      << 2 << QByteArray();
    // Without DATA or a document, the message names "presets" as the source where a path would
    // otherwise stand.
    QTest::newRow("own case, count 10") << QStringList{"transfit", "--set", "count=10"} << QByteArray() << 2
                                        << QByteArray("presets: Number of data set is not enough!");
    QTest::newRow("own case, set 2 without Dconst") << QStringList{"transfit", "--data-set", "2"} << QByteArray() << 2
                                                    << QByteArray("presets: set2.dconst: '' is not a number");
    QTest::newRow("own case, set 2 without D") << QStringList{"transfit", "--data-set", "2", "--dconst", "7.99E-7",
                                                              "--omega-g", "0.415"}
                                               << QByteArray() << 2 << QByteArray("presets: Input data is not correct!");
    QTest::newRow("own case, Dconst no number") << QStringList{"transfit", "--dconst", "7,99E-7"} << QByteArray() << 2
                                                << QByteArray("--dconst: '7,99E-7' is not a number");
    QTest::newRow("unknown --set key") << QStringList{"phimix", "--set", "nope=1"} << QByteArray() << 1
                                       << QByteArray("--set: unknown key 'nope' for phimix");
    QTest::newRow("--set cell beyond the array")
        << QStringList{"freevol", "--set", "omega1[13]=0.1"} << QByteArray() << 1
        << QByteArray("--set: 'omega1' has cells 1 to 12");
    QTest::newRow("--set array without cell") << QStringList{"freevol", "--set", "omega1=0.1"} << QByteArray()
                                              << 1 << QByteArray("--set: 'omega1' holds 12 cells: write omega1[N]=VALUE");
    QTest::newRow("--set without =") << QStringList{"phimix", "--set", "rho1"} << QByteArray() << 1
                                     << QByteArray("--set: 'rho1' is not KEY=VALUE");
    // A --set or shortcut value that is no number is bad input, exit 2, while an unknown key or a
    // missing equals sign is a mistake in the command, exit 1. A malformed range or list also
    // counts as the latter.
    QTest::newRow("bad --set value") << QStringList{"phimix", "--set", "rho1=x"} << QByteArray() << 2
                                     << QByteArray("--set rho1: 'x' is not a number");
    QTest::newRow("bad shortcut value") << QStringList{"phimix", "--rho-p", "1,083"} << QByteArray() << 2
                                        << QByteArray("--rho-p: '1,083' is not a number");
    QTest::newRow("range step 0") << QStringList{"phimix", "--c1", "0:1:0"} << QByteArray() << 1
                                  << QByteArray("--c1: '0:1:0': the step is 0");
    QTest::newRow("range step of the wrong sign") << QStringList{"phimix", "--c1", "0:1:-0.1"} << QByteArray() << 1
                                                  << QByteArray("--c1: '0:1:-0.1': the step leads away from STOP");
    // From 0 to 1 in steps of 1e-7 there are 10^7 steps and so 10^7 + 1 values, one over the
    // limit.
    QTest::newRow("range over 10^7 values") << QStringList{"phimix", "--c2", "0:1:1e-7"} << QByteArray() << 1
                                            << QByteArray("--c2: '0:1:1e-7': more than 10^7 values");
    QTest::newRow("range of two parts") << QStringList{"phimix", "--c1", "0:1"} << QByteArray() << 1
                                        << QByteArray("--c1: '0:1': a range is START:STOP:STEP, a list V1,V2,... or "
                                                      "one value");
    QTest::newRow("a list with a range in it")
        << QStringList{"phimix", "--c1", "0.1,0:1:0.5"} << QByteArray() << 1
        << QByteArray("--c1: '0.1,0:1:0.5': a range is START:STOP:STEP, a list V1,V2,... or one value");
    QTest::newRow("a list with an empty value") << QStringList{"freevol", "--t", "30,,70"} << QByteArray() << 1
                                                << QByteArray("--t: '30,,70': value 2: '' is not a number");
    QTest::newRow("a list ending in a comma") << QStringList{"freevol", "--t", "30,"} << QByteArray() << 1
                                              << QByteArray("--t: '30,': value 2: '' is not a number");
    // The second character is the letter O, not a zero. A single value has no parts, so the
    // message quotes it without a position.
    QTest::newRow("one value that is no number") << QStringList{"freevol", "--t", "5O"} << QByteArray() << 1
                                                 << QByteArray("--t: '5O' is not a number");
    // An unknown key names the nearest ones, in every program.
    QTest::newRow("transfit key one letter off")
        << QStringList{"transfit", "--set", "set1.dconts=1"} << QByteArray() << 1
        << QByteArray("--set: unknown key 'set1.dconts' for transfit; did you mean 'set1.dconst'?");
    // Both keys are one letter away, and both are offered. The other near misses show one
    // suggestion or, like nope above, none.
    QTest::newRow("boilmix key with a letter missing")
        << QStringList{"boilmix", "--set", "antoine_a=1"} << QByteArray() << 1
        << QByteArray("--set: unknown key 'antoine_a' for boilmix; did you mean 'antoine_a1' or 'antoine_a2'?");
    QTest::newRow("freevol key without its underscore")
        << QStringList{"freevol", "--set", "v1star=1"} << QByteArray() << 1
        << QByteArray("--set: unknown key 'v1star' for freevol; did you mean 'v1_star'?");
    QTest::newRow("phimix key of a third solvent")
        << QStringList{"phimix", "--set", "rho3=1"} << QByteArray() << 1
        << QByteArray("--set: unknown key 'rho3' for phimix; did you mean 'rho1' or 'rho2'?");
    QTest::newRow("range not a number") << QStringList{"boilmix", "--phi1", "0:x:1"} << QByteArray() << 1
                                        << QByteArray("--phi1: '0:x:1': STOP: 'x' is not a number");
    QTest::newRow("DATA beside a range") << QStringList{"phimix", "{F}", "--c1", "0:1:0.5"} << QByteArray("0.2,0.1\n")
                                         << 1 << QByteArray("DATA and --c1/--c2 exclude each other");
    QTest::newRow("unknown option") << QStringList{"phimix", "--nope"} << QByteArray() << 1 << QByteArray();
    QTest::newRow("--digits 0") << QStringList{"phimix", "--digits", "0"} << QByteArray() << 1 << QByteArray();
    QTest::newRow("no subcommand") << QStringList{} << QByteArray() << 1 << QByteArray();
}

// Writes the row's input to a file even when the arguments do not use it, fills in the paths and
// compares standard error in full. Bad input may come after good rows that are already printed, so
// standard output is checked to be empty only where that cannot have happened.
void TestSolventsuite::refusedInputs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    const QString file = dir_.filePath("refused.csv");
    WriteFile(file, input);
    for (QString& argument : arguments) argument.replace("{F}", file).replace("{D}", dir_.path());
    const ToolRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Nothing is printed before the first good row, not even the header.
    if (exitCode == 1 || input.count('\n') <= 1) QCOMPARE(run.out, QByteArray());
    // Usage errors whose wording is not fixed end here, once it is clear that the user was told
    // something.
    if (message.isEmpty()) {
        QVERIFY(!run.err.isEmpty());
        return;
    }
    message.replace("{F}", file.toUtf8()).replace("{D}", dir_.path().toUtf8());
    QCOMPARE(run.err, "solventsuite: " + message + "\n");
}

// ---- row faults ---------------------------------------------------------------

void TestSolventsuite::rowFaults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("faultRow");  // 1-based data row
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("summary");
    // Three phi1 by two phi2 values make the six rows of the summary. The first option is the
    // outer loop, so the pair 0 and 0 comes first.
    QTest::newRow("boilmix φ1 = φ2 = 0") << QStringList{"boilmix", "--phi1", "0:0.2:0.1", "--phi2", "0:0.1:0.1"} << 1
                                         << "No bubble temperature found: the total pressure does not reach 760 mmHg."
                                         << QByteArray("solventsuite: 1 of 6 rows have no result\n");
    // omega1 takes the values 0.005, 0.01 and 0.015; only the first leaves no free volume, which
    // also shows that the rows after a fault are still computed.
    QTest::newRow("freevol ω1 0.005 at 50 °C: no free volume")
        << QStringList{"freevol", "--t", "50:50:1", "--omega1", "0.005:0.015:0.005"} << 1
        << QString("there is no free volume at this T and omega1")
        << QByteArray("solventsuite: 1 of 3 rows have no result\n");
    // χ = 5: 1 − 2χφ1 < 0 from φ1 = 0.1; ω1 = 0.1 is φ1 = 0.116, where D came out negative.
    QTest::newRow("freevol past the spinodal")
        << QStringList{"freevol", "--t", "50:50:1", "--omega1", "0.05:0.1:0.05", "--set", "chi=5"} << 2
        << QString("the solution is unstable here: 1 - 2*chi*phi1 is 0 or below")
        << QByteArray("solventsuite: 1 of 2 rows have no result\n");
}

// One bad row must not stop the others. The tool goes on, leaves that row's numbers empty, puts
// the reason in its status and reports the count and exit 3 at the end.
void TestSolventsuite::rowFaults()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, faultRow);
    QFETCH(QString, status);
    QFETCH(QByteArray, summary);
    const ToolRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.err, summary);
    const QList<QStringList> lines = CsvLines(run.out);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList& cells = lines[i];
        if (i == faultRow) {
            QCOMPARE(cells.last(), status);
            // The cell before the status is the last result. It must be empty, so that a row
            // without a result cannot be read as one with a number.
            QCOMPARE(cells[cells.size() - 2], QString());
        } else {
            // Computed; at the grid's edges outside an Antoine range.
            QVERIFY2(cells.last().isEmpty() || cells.last().startsWith("warning: "), qPrintable(cells.last()));
            QVERIFY(!cells[cells.size() - 2].isEmpty());
        }
    }
}

// ---- ranges, documents, outputs -----------------------------------------------

void TestSolventsuite::rangesAndTheirOrder()
{
    // The option given first on the command line is the outer loop, so swapping the two changes
    // the order of the rows. The columns stay where they are, phi1 first.
    const ToolRun phi1Outer = RunTool({"boilmix", "--phi1", "0.1:0.2:0.1", "--phi2", "0.3:0.4:0.1"});
    QCOMPARE(CsvColumn(phi1Outer.out, 0), (QStringList{"0.1", "0.1", "0.2", "0.2"}));
    QCOMPARE(CsvColumn(phi1Outer.out, 1), (QStringList{"0.3", "0.4", "0.3", "0.4"}));
    const ToolRun phi2Outer = RunTool({"boilmix", "--phi2", "0.3:0.4:0.1", "--phi1", "0.1:0.2:0.1"});
    QCOMPARE(CsvColumn(phi2Outer.out, 0), (QStringList{"0.1", "0.2", "0.1", "0.2"}));
    // Exactly the decimals written: no 0.30000000000000004.
    const ToolRun fine = RunTool({"phimix", "--c1", "0.1:0.5:0.05", "--c2", "0.1:0.1:1"});
    QCOMPARE(CsvColumn(fine.out, 0), (QStringList{"0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5"}));
    // One range: the other input is the document's.
    const ToolRun temperatures = RunTool({"freevol", "--t", "40:60:10", "--format", "window"});
    // The header and, for each of 40, 50 and 60 degrees, the document's twelve omega1 cells.
    QCOMPARE(CsvLines(temperatures.out).size(), 1 + 3 * 12);
    QCOMPARE(CsvColumn(temperatures.out, 0).first(), QString("40"));
    // Skips the twelve rows of 40 degrees and takes the third of 50, which is the third D of the
    // worked example in windowTexts_data.
    QCOMPARE(CsvColumn(temperatures.out, 2).at(12 + 2), QString("2.540E-09"));
}

// One value or a list on the command line gives the rows that DATA of the
// same pairs gives, in the grid's order (the option given first outer).
void TestSolventsuite::valuesAsDataRows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("data");
    // The list is not in ascending order and must come out as typed, neither sorted nor filled in.
    QTest::newRow("freevol, one temperature and a list")
        << QStringList{"freevol", "--t", "50", "--omega1", "0.1,0.3,0.2"} << QByteArray("50,0.1\n50,0.3\n50,0.2\n");
    QTest::newRow("boilmix, a list and a range")
        << QStringList{"boilmix", "--phi1", "0.3,0.35", "--phi2", "0.3:0.4:0.1"}
        << QByteArray("0.3,0.3\n0.3,0.4\n0.35,0.3\n0.35,0.4\n");
    // --c2 stands first on the command line, but the columns of DATA are c1 and then c2, so the
    // row reads 0.2,0.1.
    QTest::newRow("phimix, two single values") << QStringList{"phimix", "--c2", "0.1", "--c1", "0.2"}
                                               << QByteArray("0.2,0.1\n");
    // 0.20 has a trailing zero on both sides, so a difference in how an option's text and a cell's
    // text are carried into the window's format would show.
    QTest::newRow("phimix, a list as typed in the window's format")
        << QStringList{"phimix", "--c1", "0.20,0.321", "--c2", "0.321", "--format", "window"}
        << QByteArray("0.20,0.321\n0.321,0.321\n");
}

void TestSolventsuite::valuesAsDataRows()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, data);
    const ToolRun values = RunTool(arguments);
    QCOMPARE(values.exitCode, 0);
    QStringList fromData{arguments.front(), "-"};
    // The format has to be passed on, or the same rows would differ only in how their numbers are
    // written. `arguments` is otherwise reduced to the subcommand.
    if (arguments.contains("--format")) fromData << "--format" << "window";
    const ToolRun rows = RunTool(fromData, data);
    QCOMPARE(rows.exitCode, 0);
    QCOMPARE(values.out, rows.out);
}

// A document written with one changed key must give the same table as that key given by --set, so
// writing and reading lose nothing that shows in the result. A document of another program is
// refused with its path in the message.
void TestSolventsuite::writtenDocumentReadsBack()
{
    const QString document = dir_.filePath("methanol.boilmix");
    QCOMPARE(RunTool({"boilmix", "--write-document", document, "--set", "antoine_a1=8.08097"}).exitCode, 0);
    QVERIFY(ReadFile(document).contains("antoine_a1 = 8.08097"));
    const ToolRun fromDocument = RunTool({"boilmix", "--document", document});
    QCOMPARE(fromDocument.out, RunTool({"boilmix", "--set", "antoine_a1=8.08097"}).out);
    const ToolRun refused = RunTool({"boilmix", "--document", kExamples + "/worked-example.phimix"});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY(refused.err.startsWith("solventsuite: " + kExamples.toUtf8() + "/worked-example.phimix"));
}

void TestSolventsuite::outputFileWholeOrNotAtAll()
{
    const QString output = dir_.filePath("table.csv");
    // Known old content, so that an untouched file can be told from one that was emptied or half
    // written.
    WriteFile(output, "earlier\n");
    const QString data = dir_.filePath("bad-third.csv");
    // Two good rows come before the bad cell, so the tool has rows to write by the time it meets
    // the fault.
    WriteFile(data, "0.2,0.1\n0.3,0.1\n0.3,x\n");
    ToolRun run = RunTool({"phimix", data, "--output", output});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(ReadFile(output), QByteArray("earlier\n"));
    ToolStart limited;
    limited.fileSizeLimit = 4096;
    // Here the input is good and writing itself fails: 5001 rows against 4096 bytes. The old file
    // must survive this as well.
    run = RunTool({"phimix", "--c1", "0:0.5:0.0001", "--output", output}, {}, limited);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.startsWith("solventsuite: " + output.toUtf8() + ": "));
    QCOMPARE(ReadFile(output), QByteArray("earlier\n"));
    // A folder cannot be replaced by a table; the tool has to report it as a failure of input or
    // output, exit 2.
    run = RunTool({"phimix", "--output", dir_.path()});
    QCOMPARE(run.exitCode, 2);
    run = RunTool({"phimix", "--output", output});
    QCOMPARE(run.exitCode, 0);
    // After a success the old line is gone, and the file holds exactly what standard output would
    // have shown.
    QCOMPARE(ReadFile(output), RunTool({"phimix"}).out);
    // On standard output the rows before a failing line are already out.
    run = RunTool({"phimix", data});
    QCOMPARE(run.exitCode, 2);
    // The header and the two rows before the bad one. A stream cannot be taken back, whereas the
    // file above is replaced only as a whole.
    QCOMPARE(CsvLines(run.out).size(), 3);
}

void TestSolventsuite::formats()
{
    const ToolRun tsv = RunTool({"boilmix", "--tsv", "--digits", "4"});
    // The tab before the line end belongs to the empty status cell, which is written even when
    // there is nothing to say. Four digits means significant digits: 0.3732, 72.68 and 124.4.
    QCOMPARE(tsv.out, QByteArray("phi1\tphi2\tphi3\tT_C\tp1_mmHg\tp2_mmHg\tstatus\n"
                                 "0.3732\t0.3647\t0.2621\t72.68\t124.4\t635.5\t\n"));
    const ToolRun json = RunTool({"boilmix", "--json", "--phi1", "0:0.1:0.1", "--phi2", "0:0:1"});
    const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
    QCOMPARE(rows.size(), 2);
    // A missing number is null in JSON, neither 0 nor an empty string, while the reason is in the
    // row's status.
    QVERIFY(rows[0].toObject()["T_C"].isNull());
    QCOMPARE(rows[0].toObject()["status"].toString(),
             "No bubble temperature found: the total pressure does not reach 760 mmHg.");
    QCOMPARE(rows[1].toObject()["phi1"].toDouble(), 0.1);
    // A warning is not a fault: the row keeps its numbers, and the status adds that the
    // temperature lies outside the range of the constants.
    QVERIFY(rows[1].toObject()["status"].toString().startsWith(
        "warning: 155.20 °C is above the range of toluene (boilmix worked example)'s Antoine constants"));
    // In the window's format JSON holds numbers as strings, which keeps their digits. toString()
    // would give an empty string for a real number, so this checks the type as well.
    const ToolRun window = RunTool({"phimix", "--json", "--format", "window"});
    QCOMPARE(QJsonDocument::fromJson(window.out).array()[0].toObject()["cp_g_cm3"].toString(), "0.2837");
}

void TestSolventsuite::helpListsTheExitCodes()
{
    // The empty name stands for the tool's own help, without a subcommand; it has no --set example
    // and leaves the loop body early.
    for (const QString command : {"", "transfit", "boilmix", "freevol", "phimix"}) {
        const ToolRun run = RunTool(command.isEmpty() ? QStringList{"--help"} : QStringList{command, "--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("Exit status:"));
        QVERIFY(run.out.contains("  3  some rows have no result"));
        // The usual 128 plus the signal's number: SIGINT is 2 and SIGTERM is 15.
        QVERIFY(run.out.contains("  130, 143  interrupted by SIGINT (Ctrl+C) or SIGTERM"));
        if (command.isEmpty()) continue;
        // The --set example of each subcommand is one it accepts.
        const QRegularExpressionMatch example =
            QRegularExpression("e\\.g\\. (\\S+=[^;\\s]+)").match(QString::fromUtf8(run.out));
        QVERIFY2(example.hasMatch(), qPrintable(command));
        // Taken from the help text and run as it stands, so a renamed key that is left behind in
        // the help fails here. The pattern stops at a semicolon or blank, which keeps following
        // text out of the value.
        QCOMPARE(RunTool({command, "--set", example.captured(1)}).exitCode, 0);
    }
    const ToolRun filmdry = RunTool({"filmdry", "--help"});
    QVERIFY(filmdry.out.contains("  130, 143  interrupted by SIGINT (Ctrl+C) or SIGTERM"));
}

// ---- a user's control characters, written as \n, \t and \xHH ------------------

namespace {

/// The first byte of `text` that is a control character (0x7f included)
/// other than a line end, or -1.
qsizetype FirstControlCharacter(const QByteArray& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // char may be signed, and then the bytes of UTF-8 text from 0x80 up would be negative and
        // pass for control characters below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return i;
    }
    return -1;
}

}  // namespace

void TestSolventsuite::controlCharactersReachNoTerminal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("shown");  // the user's text as the tool writes it
    const QByteArray none;
    // A terminal's title and a cleared screen, as a document's text.
    QByteArray document = ReadFile(kExamples + "/worked-example.filmdry");
    // The doubled backslashes put TOML escapes into the file, not raw bytes. The file is harmless
    // to print; the control characters arise only when the tool parses it.
    document.replace("d_model = \"free-volume\"", "d_model = \"\\u001b]0;x\\u0007\\u001b[2J\"");
    WriteFile(dir_.filePath("escapes.filmdry"), document);
    // The user's property file: a solvent's name and a source's citation.
    QVERIFY(QDir(dir_.path()).mkpath("data/solvent-polymer-calculators"));
    // The folder below data is the one the tool looks in when its data home is set to dir_/data,
    // as the test function does. The files written here serve the rows below and must exist before
    // the first of them runs.
    WriteFile(dir_.filePath("data/solvent-polymer-calculators/properties.toml"),
              "[sources]\nmine = \"my \\u001b[2J measurement\\u007f\"\n"
              "[[solvents]]\nname = \"tolu\\u001b]0;x\\u0007ene\"\nformula = \"C7H8\"\n"
              "density_g_cm3 = 0.79\ndensity_t_c = 20\ndensity_source = \"mine\"\n");

    QTest::newRow("a document's text") << QStringList{"filmdry", "--document", dir_.filePath("escapes.filmdry")}
                                       << none << 2 << QByteArray("(it is \"\\x1B]0;x\\x07\\x1B[2J\")");
    // Raw control characters this time, straight from the command line: an escape sequence that
    // sets a title, ended by 0x07, and one that clears the screen.
    QTest::newRow("a --set value") << QStringList{"filmdry", "--set", "d_model=\x1b]0;x\x07\x1b[2J"} << none << 2
                                   << QByteArray("\\x1B]0;x\\x07\\x1B[2J");
    QTest::newRow("a --set number") << QStringList{"phimix", "--set", "rho1=0.8\x1b[2J"} << none << 2
                                    << QByteArray("0.8\\x1B[2J");
    // A tab has a short form of its own and is written \t, while 0x7F, which lies above the
    // printable characters, becomes \x7F.
    QTest::newRow("a --set key") << QStringList{"phimix", "--set", "rho\t1\x7f=0.8"} << none << 1
                                 << QByteArray("'rho\\t1\\x7F'");
    // Left raw, this line end would split the message in two, and the second half could pass for a
    // line of the tool's own.
    QTest::newRow("a line end in a --set key") << QStringList{"phimix", "--set", "rho\n1=0.8"} << none << 1
                                               << QByteArray("'rho\\n1'");
    QTest::newRow("a range's number") << QStringList{"phimix", "--c1", "0:1\x1b[2J:0.1", "--c2", "0:0:1"} << none << 1
                                      << QByteArray("'0:1\\x1B[2J:0.1'");
    QTest::newRow("a swept key") << QStringList{"filmdry", "--sweep", "t\x1b[2J_air=1:2:1"} << none << 1
                                 << QByteArray("'t\\x1B[2J_air'");
    QTest::newRow("a cell of DATA") << QStringList{"phimix", "-"} << QByteArray("0.1,0.2\x1b[2J\n") << 2
                                    << QByteArray("0.2\\x1B[2J");
    QTest::newRow("DATA's name") << QStringList{"phimix", dir_.filePath("no\x1b[2J.csv")} << none << 2
                                 << QByteArray("no\\x1B[2J.csv");
    QTest::newRow("a subcommand") << QStringList{"\x1b[2J"} << none << 1 << QByteArray("'\\x1B[2J'");
    QTest::newRow("an option") << QStringList{"phimix", "--c\x1b[2J"} << none << 1 << QByteArray("--c\\x1B[2J");
    // Here the text goes to standard output with exit 0: escaping is not limited to error
    // messages.
    QTest::newRow("a property-file name in data") << QStringList{"data"} << none << 0
                                                  << QByteArray("solvents,\"tolu\\x1B]0;x\\x07ene\",formula,C7H8,,,");
    QTest::newRow("a property-file citation in data")
        << QStringList{"data"} << none << 0 << QByteArray(",mine,my \\x1B[2J measurement\\x7F\n");
    QTest::newRow("a property-file name in JSON") << QStringList{"data", "--json"} << none << 0
                                                  << QByteArray("\"tolu\\u001b]0;x\\u0007ene\"");
    QTest::newRow("a name not in the data") << QStringList{"boilmix", "--solvent1", "tolu\x1b]0;xene"} << none << 1
                                            << QByteArray("named \"tolu\\x1B]0;xene\"");
    // The typed name has no control characters; those in the message come from the property file's
    // name that is suggested. What is echoed from a file needs escaping as much as what the user
    // typed.
    QTest::newRow("a property-file name in did you mean")
        << QStringList{"boilmix", "--solvent1", "tolu]0;xene"} << none << 1
        << QByteArray("did you mean \"tolu\\x1B]0;x\\x07ene\"?");
}

// What echoes a user's text, on standard error or in a CSV cell, writes its
// control characters as \n, \t or \xHH: none reaches a terminal raw.
void TestSolventsuite::controlCharactersReachNoTerminal()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, shown);
    ToolStart start;
    // Points the tool at the property file written above. It is set for every row, also for those
    // that do not use the file.
    start.dataHome = dir_.filePath("data");
    const ToolRun run = RunTool(arguments, input, start);
    QCOMPARE(run.exitCode, exitCode);
    // Either stream will do, since errors go to standard error and data listings to standard
    // output. This check shows that the text was escaped and not just left out, which the two
    // checks below could not tell.
    QVERIFY2(run.err.contains(shown) || run.out.contains(shown), run.err.constData());
    // The failure text is percent-encoded, so that a failing test does not itself send control
    // characters to the terminal.
    QVERIFY2(FirstControlCharacter(run.err) < 0, run.err.toPercentEncoding().constData());
    const qsizetype raw = FirstControlCharacter(run.out);
    // Shows up to 80 bytes around the find, starting 40 before it. The start is held at 0, because
    // raw - 40 is negative near the beginning and when nothing was found.
    QVERIFY2(raw < 0, run.out.mid(std::max<qsizetype>(raw - 40, 0), 80).toPercentEncoding().constData());
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc file has to
// be included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSolventsuite)
#include "test_solventsuite.moc"

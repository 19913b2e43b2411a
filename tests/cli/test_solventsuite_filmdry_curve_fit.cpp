/*
 * Drives the curve fit of solventsuite filmdry from outside: a test hands RunTool an argument list
 * and judges the result by exit code, standard output and standard error. Successful fits start
 * from the example curve at kCurve, and files a test needs go to a temporary directory that is
 * removed when the test returns. The refusals are a data table whose rows pair a curve and options
 * with the expected exit code and message. Tests share no results, so they can run in any order.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>

#include "tool_run.h"

// solventsuite filmdry --fit-curve run as a user runs it: the README's
// example curve fitted, the answer as JSON and as tables, the fitted
// document, the plot, and the refusals with their exit codes.

namespace {

// SUITE_EXAMPLES_DIR has to be defined by the build as a string literal, since the path is joined
// by literal concatenation.
const char* const kCurve = SUITE_EXAMPLES_DIR "/drying-curve.csv";

// Returns an empty path when the file cannot be opened or takes fewer bytes than given. The QFile
// is closed on return, so the bytes are on disk before the tool is started.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// Both bounds count as inside. A key without an interval gives an empty array, so the size test
// makes the answer false before an element is read.
bool Holds(const QJsonObject& key, double truth)
{
    const QJsonArray interval = key["ci95"].toArray();
    return interval.size() == 2 && interval[0].toDouble() <= truth && truth <= interval[1].toDouble();
}

}  // namespace

class TestSolventsuiteFilmdryCurveFit : public QObject {
    Q_OBJECT

private slots:
    void exampleAsJson();
    void tablesAndTheFittedDocument();
    void plotsTheBand();
    void refusals_data();
    void refusals();
    void stopsAtSigint();
};

// The start lies well off the truth, 7e-4 being about 45 % above 4.82e-4 and 0.2 a third below
// 0.3, so intervals that hold the true values show that the fit moved.
void TestSolventsuiteFilmdryCurveFit::exampleAsJson()
{
    // The example was made with d0 = 4.82e-4 cm²/s and k_gas = 0.3 cm/s.
    const ToolRun run = RunTool({"filmdry", "--fit-curve", kCurve, "--set", "d0=7e-4", "--set", "k_gas=0.2", "--json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();
    // QJsonObject::keys() is sorted, so the expected list must be alphabetical; an added or
    // missing member fails here.
    QCOMPARE(answer.keys(), (QStringList{"correlation", "fit", "iterations", "max_residual", "points", "rms", "warnings"}));
    const QJsonObject fit = answer["fit"].toObject();
    QCOMPARE(fit.keys(), (QStringList{"d0", "k_gas"}));
    QCOMPARE(fit["d0"].toObject().keys(), (QStringList{"ci95", "stderr", "value"}));
    QVERIFY(Holds(fit["d0"].toObject(), 4.82e-4));
    QVERIFY(Holds(fit["k_gas"].toObject(), 0.3));
    QCOMPARE(answer["correlation"].toArray().size(), 2);
    // An element of the matrix's diagonal, a key's correlation with itself, hence 1.
    QCOMPARE(answer["correlation"][1][1].toDouble(), 1.0);
    // Tied to the number of data rows in the example file.
    QCOMPARE(answer["points"].toInt(), 40);
    QVERIFY(answer["iterations"].toInt() > 0);
    QVERIFY(answer["rms"].toDouble() > 0.0 && answer["rms"].toDouble() < 0.5);
    QCOMPARE(answer["warnings"].toArray().size(), 0);
    QCOMPARE(run.err, QByteArray());
}

void TestSolventsuiteFilmdryCurveFit::tablesAndTheFittedDocument()
{
    QTemporaryDir dir;
    // Just a path at this point; the tool has to create the file.
    const QString document = dir.filePath("fitted.filmdry");
    const ToolRun run = RunTool({"filmdry", "--fit-curve", kCurve, "--fit-keys", "k_gas", "--write-document", document});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> lines = CsvLines(run.out);
    // With one fitted key the first table is this header and one row, which puts the second
    // table's header at index 2.
    QCOMPARE(lines[0], (QStringList{"key", "value", "stderr", "ci95_low", "ci95_high"}));
    QCOMPARE(lines[1][0], QString("k_gas"));
    QCOMPARE(lines[2], (QStringList{"figure", "value"}));
    // The document holds the fitted k_gas, and a run of it fits it again in one step.
    const ToolRun again = RunTool({"filmdry", "--document", document, "--fit-curve", kCurve, "--fit-keys", "k_gas", "--json"});
    QCOMPARE(again.exitCode, 0);
    // A member missing on the way down turns into 0, which makes the ratio below 0 and fails the
    // tolerance.
    const double refitted = QJsonDocument::fromJson(again.out).object()["fit"].toObject()["k_gas"].toObject()["value"].toDouble();
    QVERIFY(std::fabs(refitted / lines[1][1].toDouble() - 1.0) < 1e-4);
}

void TestSolventsuiteFilmdryCurveFit::plotsTheBand()
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("fit.svg");
    const ToolRun run = RunTool({"filmdry", "--fit-curve", kCurve, "--plot", svg, "--prediction-band"});
    QCOMPARE(run.exitCode, 0);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    // The closing tag shows that the picture was written to its end.
    QVERIFY(picture.contains("</svg>"));
    QVERIFY(picture.contains("95 % band of the fit"));
    QVERIFY(picture.contains("95 % band of a new measurement"));
    QVERIFY(picture.contains("mass [g/m²]"));
}

// In the messages CURVE stands for the path of the temporary file, which differs from run to run.
void TestSolventsuiteFilmdryCurveFit::refusals_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    // Three points are enough for the two keys fitted by default, so the rows that use this curve
    // are refused for their options.
    const QByteArray good = "t_s,mass_g_m2\n0,46\n10,35\n20,30\n";
    QTest::newRow("fewer points than keys") << QByteArray("t_s,mass_g_m2\n0,46\n") << QStringList{} << 2
                                            << QByteArray("CURVE: there are fewer points (1) than keys to fit (2)");
    QTest::newRow("time falls") << QByteArray("t_s,mass_g_m2\n10,46\n5,40\n") << QStringList{} << 2
                                << QByteArray("CURVE:3:1: t_s must not fall from the row before");
    // The second number counts characters, not fields: in "0,4x" the 4 is the third character.
    QTest::newRow("not a number") << QByteArray("t_s,mass_g_m2\n0,4x\n") << QStringList{} << 2
                                  << QByteArray("CURVE:2:3: '4x' is not a number");
    QTest::newRow("unknown key") << good << QStringList{"--fit-keys", "d0,x"} << 2
                                 << QByteArray("--fit-keys: 'x' is not a key a fit can take: they are m1, rho_s");
    QTest::newRow("empty key") << good << QStringList{"--fit-keys", "d0,"} << 1
                               << QByteArray("--fit-keys: 'd0,' has an empty key");
    QTest::newRow("parameter out of its domain") << good << QStringList{"--set", "thickness=-5"} << 2
                                                 << QByteArray("thickness must be greater than 0");
    // The option is well formed but the fit cannot start, as 0 has no logarithm; that gives exit
    // code 3, not the 2 of bad input.
    QTest::newRow("log key from 0")
        << good << QStringList{"--set", "k_gas=0"} << 3
        << QByteArray("no fit: the start is infeasible: k_gas is 0, and it is fitted as its logarithm");
    QTest::newRow("with --times") << good << QStringList{"--times", "0:10:1"} << 1 << QByteArray("--times excludes --fit-curve");
}

void TestSolventsuiteFilmdryCurveFit::refusals()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "curve.csv", csv);
    const ToolRun run = RunTool(QStringList{"filmdry", "--fit-curve", path} + options);
    QCOMPARE(run.exitCode, exitCode);
    // The random path is put back to CURVE before the comparison. The message may stand anywhere
    // in the text, so the table can quote just its telling part.
    const QByteArray err = QByteArray(run.err).replace(path.toUtf8(), "CURVE");
    QVERIFY2(err.contains(message), err.constData());
    QCOMPARE(run.out, QByteArray());
}

// Exit code 130 is the shell's convention for SIGINT, 128 + 2.
void TestSolventsuiteFilmdryCurveFit::stopsAtSigint()
{
    ToolStart start;
    start.signal = SIGINT;
    // The signal must arrive while the fit is still at work; a fit that finished first would exit
    // with 0 and print its tables.
    start.signalDelay = 300;
    const ToolRun run = RunTool({"filmdry", "--fit-curve", kCurve}, {}, start);
    QCOMPARE(run.exitCode, 130);
    QCOMPARE(run.err, QByteArray("solventsuite: interrupted by SIGINT before the fit had an answer\n"));
    QCOMPARE(run.out, QByteArray());
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSolventsuiteFilmdryCurveFit)
#include "test_solventsuite_filmdry_curve_fit.moc"

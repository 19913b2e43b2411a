/*
 * Checks solventsuite freevol --fit by a round trip: ModelCsv computes diffusion coefficients from
 * the library's own worked example, the tool fits them from a changed start, and the constants
 * must come back. Further tests follow the answer into JSON, tables, a written document and a
 * plot, and one compares a fit of measured data with the README's figures. The refusals are a data
 * table run from inside a temporary directory. The model code is linked in to make the data, while
 * the fit is reached through RunTool.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "freevol/model/freevol_document.h"
#include "number_text.h"
#include "tool_run.h"

// solventsuite freevol --fit run as a user runs it: the worked example's
// constants found again, the answer as JSON and as tables, the fitted
// document, and the refusals with their exit codes.

namespace {

// Twelve values, so the data have 12 points per temperature; the point counts expected below rest
// on this length.
const std::vector<double> kOmega = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7};

/// The worked example's D (or D1) at every T and ω1, at full precision, as CSV.
QByteArray ModelCsv(const std::vector<double>& temperatures, const char* column = "D_cm2_s")
{
    QByteArray csv = QByteArray("T_C,omega1,") + column + "\n";
    for (const double T : temperatures)
        for (const double omega : kOmega) {
            // A fresh copy for each row, so nothing but T and omega departs from the worked
            // example.
            freevol::FreeVolumeParams p = freevol::WorkedExample();
            p.T = T;
            const freevol::Diffusion d = freevol::MutualAndSelfDiffusion(p, omega);
            // Any column name other than D1_cm2_s gets the mutual D, so a new column needs its own
            // case here.
            const double value = QByteArray(column) == "D1_cm2_s" ? d.D1 : d.D;
            // The numbers must survive the trip through text, because the tests ask for constants
            // within 1e-6 and an rms below 1e-10.
            csv += QByteArray::fromStdString(suite::ShortestText(T) + "," + suite::ShortestText(omega) + "," +
                                             suite::ShortestText(value) + "\n");
        }
    return csv;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// Dividing by the size of the expected value lets 4.82e-4 and 163.6 share one tolerance, and keeps
// the result positive for negative constants such as -78.13. The expected value must not be 0.
double Relative(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

}  // namespace

class TestSolventsuiteFreevolFit : public QObject {
    Q_OBJECT

private slots:
    void workedExampleAsJson_data();
    void workedExampleAsJson();
    void tablesAndTheWarning();
    void writesTheFittedDocument();
    void plotsTheBands();
    void realCaseOfTheReadme();
    void refusals_data();
    void refusals();
};

// Both columns come from the same constants, so the same d0 and m2j are expected from either; the
// column's name in the header tells the tool which quantity it is given.
void TestSolventsuiteFreevolFit::workedExampleAsJson_data()
{
    QTest::addColumn<QByteArray>("column");
    QTest::newRow("mutual D") << QByteArray("D_cm2_s");
    QTest::newRow("self-diffusion D1") << QByteArray("D1_cm2_s");
}

void TestSolventsuiteFreevolFit::workedExampleAsJson()
{
    QFETCH(QByteArray, column);
    QTemporaryDir dir;
    const QString data = WriteFile(dir, "d.csv", ModelCsv({50.0}, column.constData()));
    // From a start 30 % off: d0 = 4.82e-4 and m2j = 163.6 again.
    const ToolRun run = RunTool({"freevol", "--fit", data, "--set", "d0=6.266e-4", "--set", "m2j=114.52", "--json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();
    const QJsonObject fit = answer["fit"].toObject();
    // No --fit-keys is given: with data at one temperature the tool picks d0 and m2j by itself.
    QCOMPARE(fit.keys(), (QStringList{"d0", "m2j"}));
    // A missing member reads as 0, for which Relative gives 1, so an absent value fails like a
    // wrong one.
    QVERIFY(Relative(fit["d0"]["value"].toDouble(), 4.82e-4) < 1e-6);
    QVERIFY(Relative(fit["m2j"]["value"].toDouble(), 163.6) < 1e-6);
    QCOMPARE(fit["d0"]["ci95"].toArray().size(), 2);
    QVERIFY(fit["d0"]["stderr"].isDouble());
    QCOMPARE(answer["correlation"].toArray().size(), 2);
    // The diagonal of the correlation matrix, 1 for a key with itself.
    QCOMPARE(answer["correlation"][0][0].toDouble(), 1.0);
    QCOMPARE(answer["points"].toInt(), 12);
    QVERIFY(answer["iterations"].toInt() > 0);
    // The data carry no noise and come from the model being fitted, so nearly nothing may be left
    // over. The measured data further down leave 0.116.
    QVERIFY(answer["rms"].toDouble() < 1e-10);
    // Asks for a number, so neither a null nor an absent member passes.
    QVERIFY(answer["max_residual"].isDouble());
    QCOMPARE(answer["warnings"].toArray().size(), 0);
    QVERIFY(run.err.isEmpty());
}

// Keys that the data cannot tell apart lead to a warning, not a refusal: the exit code stays 0 and
// the tables are still written, with the uncertain figures left empty.
void TestSolventsuiteFreevolFit::tablesAndTheWarning()
{
    QTemporaryDir dir;
    const QString data = WriteFile(dir, "d.csv", ModelCsv({50.0}));
    const ToolRun run = RunTool({"freevol", "--fit", data, "--fit-keys", "d0,m2j,e"});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> lines = CsvLines(run.out);
    QCOMPARE(lines[0], (QStringList{"key", "value", "stderr", "ci95_low", "ci95_high"}));
    // d0 and e only appear together at one temperature: no standard errors.
    QCOMPARE(lines[1].mid(0, 1), QStringList{"d0"});
    // mid(2) skips the key and its value and leaves stderr and the two ends of the interval.
    QCOMPARE(lines[1].mid(2), (QStringList{"", "", ""}));
    // Searched in the raw output, with a newline in front so that the text has to begin a line.
    QVERIFY(run.out.contains("\nfigure,value\nrms,"));
    QVERIFY(run.out.contains("\npoints,12\n"));
    QVERIFY(run.out.contains("\ncorrelation,d0,m2j,e\n"));
    QCOMPARE(run.err, QByteArray("solventsuite: warning: d0 and e cannot both be found from these data: fix one, or "
                                 "add data at another temperature\n"));
    // With data at three temperatures, e is found.
    const QString three = WriteFile(dir, "three.csv", ModelCsv({30.0, 50.0, 70.0}));
    // The start is moved to e=1.0 so that finding the worked example's value takes a real step.
    // Again no keys are named, and with three temperatures the tool adds e to the default ones.
    const ToolRun json = RunTool({"freevol", "--fit", three, "--json", "--set", "e=1.0"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject fit = QJsonDocument::fromJson(json.out).object()["fit"].toObject();
    QCOMPARE(fit.keys(), (QStringList{"d0", "e", "m2j"}));
    // The expected e is 0, so the difference is compared as it stands; Relative would divide by 0.
    QVERIFY(std::fabs(fit["e"]["value"].toDouble()) < 1e-6);
}

void TestSolventsuiteFreevolFit::writesTheFittedDocument()
{
    QTemporaryDir dir;
    const QString data = WriteFile(dir, "d.csv", ModelCsv({50.0}));
    const QString document = dir.filePath("fitted.freevol");
    // The changed start matters: a document that stored the starting 150 and not the fitted m2j
    // would give another D below.
    const ToolRun run = RunTool({"freevol", "--fit", data, "--set", "m2j=150", "--write-document", document});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("key,value"));
    // The document holds the fitted m2j: a run from it computes the worked example's D.
    const ToolRun again = RunTool({"freevol", "--document", document, "--omega1", "0.3"});
    QCOMPARE(again.exitCode, 0);
    // Without a document the tool computes from its preset, which serves as the expected answer.
    const ToolRun preset = RunTool({"freevol", "--omega1", "0.3", "--digits", "8"});
    const ToolRun fitted = RunTool({"freevol", "--document", document, "--omega1", "0.3", "--digits", "8"});
    // Column 2 is compared as text at --digits 8, so the fitted constants must reproduce D to the
    // digits printed. The exit code of the earlier run from the document shows that the tool
    // accepts the file.
    QCOMPARE(CsvColumn(fitted.out, 2), CsvColumn(preset.out, 2));
}

void TestSolventsuiteFreevolFit::plotsTheBands()
{
    QTemporaryDir dir;
    const QString data = WriteFile(dir, "d.csv", ModelCsv({40.0, 60.0}));
    const QString svg = dir.filePath("fit.svg");
    const ToolRun run = RunTool({"freevol", "--fit", data, "--fit-keys", "d0,m2j", "--plot", svg, "--prediction-band"});
    QCOMPARE(run.exitCode, 0);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    QVERIFY(picture.contains("</svg>"));
    QVERIFY(picture.contains("95 % band of a new measurement"));
    // The label of one of the two temperatures in the data, written with one decimal.
    QVERIFY(picture.contains("60.0 °C"));
    // The option has no meaning without a fit and is refused as a usage error with exit code 1;
    // the message names both options that depend on --fit, though one was given.
    const ToolRun alone = RunTool({"freevol", "--prediction-band"});
    QCOMPARE(alone.exitCode, 1);
    QCOMPARE(alone.err, QByteArray("solventsuite: --fit-keys and --prediction-band go with --fit\n"));
}

void TestSolventsuiteFreevolFit::realCaseOfTheReadme()
{
    // The README's table (rounded there): toluene's self-diffusion in
    // polystyrene solutions.
    const ToolRun run = RunTool({"freevol", "--pair", "toluene/polystyrene", "--set", "rho_p=1.04", "--fit",
                                 SUITE_EXAMPLES_DIR "/toluene-in-polystyrene-self-diffusion.csv", "--fit-keys",
                                 "d0,k11_gamma,k21_minus_tg1,k12_gamma,k22_minus_tg2", "--json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();
    const QJsonObject fit = answer["fit"].toObject();
    // Each key with its value and its standard error, in that order.
    const std::pair<const char*, std::pair<double, double>> table[] = {
        {"d0", {9.149e-4, 1.262e-4}},        {"k11_gamma", {1.1227e-3, 8.58e-5}}, {"k21_minus_tg1", {-78.13, 11.19}},
        {"k12_gamma", {2.1176e-4, 1.753e-5}}, {"k22_minus_tg2", {-196.17, 15.0}}};
    for (const auto& [key, figures] : table) {
        // The value is held to 1e-3 and the standard error to 1e-2, since the errors are given
        // with fewer digits: rounding 15.0 alone allows 0.05 / 15, about 0.3 %. The key is the
        // failure message, so a failing row names itself.
        QVERIFY2(Relative(fit[key]["value"].toDouble(), figures.first) < 1e-3, key);
        QVERIFY2(Relative(fit[key]["stderr"].toDouble(), figures.second) < 1e-2, key);
    }
    QCOMPARE(answer["points"].toInt(), 148);
    // The tolerances follow the rounding of the table: half a unit in the last place of 0.116 is
    // 0.43 %, and of 0.51 just under 1 %.
    QVERIFY(Relative(answer["rms"].toDouble(), 0.116) < 0.005);
    QVERIFY(Relative(answer["max_residual"].toDouble(), 0.51) < 0.01);
    QCOMPARE(answer["warnings"].toArray().size(), 0);
}

void TestSolventsuiteFreevolFit::refusals_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    // Twelve valid rows, enough for the keys asked for, so the cases built on them are refused for
    // their options.
    const QByteArray good = ModelCsv({50.0});
    QTest::newRow("fewer points than keys") << QByteArray("T_C,omega1,D_cm2_s\n50,0.2,1e-8\n50,0.3,2e-8\n")
                                            << QStringList{"--fit-keys", "d0,m2j,chi"} << 2
                                            << QByteArray("DATA: there are fewer points (2) than keys to fit (3)");
    QTest::newRow("a D of 0") << QByteArray("T_C,omega1,D_cm2_s\n50,0.2,1e-8\n50,0.3,0\n") << QStringList{} << 2
                              << QByteArray("DATA:3:8: D must be above 0, for its logarithm is fitted");
    QTest::newRow("unknown key") << good << QStringList{"--fit-keys", "d0,x"} << 2
                                 << QByteArray("--fit-keys: 'x' is not a key a fit can take: they are m1, v1_star");
    QTest::newRow("unknown column") << QByteArray("T_C,w,D_cm2_s\n50,0.2,1e-8\n") << QStringList{} << 2
                                    << QByteArray("DATA:1:5: 'w' is not a column of the fit");
    // A column that is absent has no place of its own, so the start of the header is reported.
    QTest::newRow("no D column") << QByteArray("T_C,omega1\n50,0.2\n") << QStringList{} << 2
                                 << QByteArray("DATA:1:1: the header has no column D_cm2_s");
    QTest::newRow("a cell that is no number") << QByteArray("T_C,omega1,D_cm2_s\n50,0.2,abc\n") << QStringList{} << 2
                                              << QByteArray("DATA:2:8: 'abc' is not a number");
    // Data and option are both well formed, but the model cannot be evaluated at the first point
    // from this start, so the answer is exit code 3 and not 2.
    QTest::newRow("infeasible start") << good << QStringList{"--set", "k22_minus_tg2=-400"} << 3
                                      << QByteArray("no fit: the start is infeasible: at point 1");
    // The lone "-" is a second source of rows beside the file of --fit, a clash of arguments and
    // so exit code 1.
    QTest::newRow("with DATA") << good << QStringList{"-"} << 1 << QByteArray("--fit reads its rows from its own file");
}

void TestSolventsuiteFreevolFit::refusals()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const QString data = WriteFile(dir, "DATA", csv);
    // The tool is given the bare name DATA, which resolves in this directory, and its messages
    // then begin with that fixed name and not a random path. The change holds for the whole test
    // process, and each row sets it anew.
    QVERIFY(QDir::setCurrent(dir.path()));
    const ToolRun run = RunTool(QStringList{"freevol", "--fit", "DATA"} + options);
    QCOMPARE(run.exitCode, exitCode);
    // The message has to follow the program's name directly, but may go on after the quoted part.
    QVERIFY2(run.err.startsWith("solventsuite: " + message), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

// This main creates no application object; the tests here need none of their own.
QTEST_APPLESS_MAIN(TestSolventsuiteFreevolFit)
#include "test_solventsuite_freevol_fit.moc"

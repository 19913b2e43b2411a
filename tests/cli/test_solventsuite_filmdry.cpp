#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <csignal>

#include "file_bytes.h"
#include "filmdry/model/filmdry_document.h"
#include "tool_run.h"

// solventsuite filmdry run as a user runs it: the worked example over time,
// its dry time on standard error, profiles, sweeps, and refusals.

namespace {

const QString kExamples = SUITE_EXAMPLES_DIR;

// A file that cannot be opened reads as empty, so a profile file that was never written fails at
// the header comparison in timesAndProfiles.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A sweep that takes seconds to run, on any number of cores: 121 x 91 cases.
const QStringList kLongSweep = {"filmdry", "--sweep", "t_air=60:120:0.5", "--sweep", "thickness=10:100:1"};
constexpr int kLongSweepCases = 121 * 91;

/// The seconds of "dry time: N s", or -1.
double DryTime(const QByteArray& err)
{
    // The pattern covers the whole of standard error, so one further line gives -1. It accepts
    // "344.9" and "345", but no second decimal.
    const QRegularExpression line("^dry time: ([0-9]+(\\.[0-9])?) s\\n$");
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(err));
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

}  // namespace

class TestSolventsuiteFilmdry : public QObject {
    Q_OBJECT

private slots:
    void workedExampleOverTime();
    void jsonObject_data();
    void jsonObject();
    void timesAndProfiles();
    void timeForms_data();
    void timeForms();
    void helpListsEveryKey();
    void documentAndWrittenDocument();
    void sweepInGridOrder();
    void integratorFailure();
    void warningsKeepTheirFigures();
    void refusals_data();
    void refusals();
    void memoryRunningShort();
    void sweepOnTheThreadsItCanStart_data();
    void sweepOnTheThreadsItCanStart();
    void interruptedRunLeavesTheFile_data();
    void interruptedRunLeavesTheFile();
    void interruptedSweepKeepsItsRowsOnStandardOutput();
};

void TestSolventsuiteFilmdry::workedExampleOverTime()
{
    const ToolRun run = RunTool({"filmdry"});
    QCOMPARE(run.exitCode, 0);
    // The worked example dries to a mean ω1 of 0.1 in 344.9 s (an independent calculation).
    const double dry = DryTime(run.err);
    QVERIFY2(std::fabs(dry - 344.9) < 3.449, run.err.constData());
    const QList<QStringList> lines = CsvLines(run.out);
    QCOMPARE(lines.size(), 62);
    // Today's figures keep their places; the coating line's follow them,
    // before the status.
    QCOMPARE(lines.front(), (QStringList{"t_s", "omega1_mean", "residual_g_per_g", "thickness_um", "T_C",
                                         "omega1_surface", "flux_g_cm2_s", "blister_margin", "skin_index",
                                         "residual_ppm", "residual_mg_m2", "status"}));
    QCOMPARE(lines[1][0], QString("0"));
    QVERIFY(std::fabs(lines[1][1].toDouble() - 0.5) < 1e-15);
    QCOMPARE(lines.back()[0], QString("600"));
    QVERIFY(std::fabs(lines.back()[3].toDouble() - 25.68) < 25.68e-3);
    for (const QStringList& line : lines.mid(1)) QCOMPARE(line.back(), QString());
}

void TestSolventsuiteFilmdry::jsonObject_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("dries");
    QTest::newRow("dries") << QStringList{"filmdry", "--json", "--times", "0:600:300"} << true;
    // The skin traps the solvent: a mean ω1 of 0.01 is never reached.
    QTest::newRow("not within t_end") << QStringList{"filmdry",   "--json", "--times",
                                                     "0:600:300", "--set",  "target_omega1=0.01"}
                                      << false;
}

void TestSolventsuiteFilmdry::jsonObject()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, dries);
    const ToolRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.keys(), (QStringList{"blister", "dry_time_s", "rows"}));
    QVERIFY(object["blister"].isNull());
    const QJsonArray rows = object["rows"].toArray();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[2].toObject()["t_s"].toDouble(), 600.0);
    if (dries) {
        QVERIFY(std::fabs(object["dry_time_s"].toDouble() - 344.9) < 3.449);
        QCOMPARE(DryTime(run.err), std::round(object["dry_time_s"].toDouble() * 10) / 10);
    } else {
        QVERIFY(object["dry_time_s"].isNull());
        QCOMPARE(run.err, QByteArray("dry time: not within t_end (600 s)\n"));
    }
}

void TestSolventsuiteFilmdry::timesAndProfiles()
{
    QTemporaryDir dir;
    const QString profiles = dir.filePath("profiles.tsv");
    const ToolRun run =
        RunTool({"filmdry", "--tsv", "--times", "0:60:10", "--profiles", "0,60", "--profiles-output", profiles});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // A header and the seven times 0, 10, ... 60 s.
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[2].split('\t').front(), QByteArray("10"));
    const QList<QByteArray> profileLines = ReadFile(profiles).trimmed().split('\n');
    QCOMPARE(profileLines.front(), QByteArray("t_s\tz_um\tomega1\tstatus"));
    // With n nodes, two times give 2n rows, and the header makes the count odd.
    QCOMPARE(profileLines.size() % 2, 1);  // a header, then the same nodes at both times
    // The last row belongs to the last time and to the uppermost node, since the nodes are listed
    // from the bottom up.
    const QList<QByteArray> top = profileLines.back().split('\t');
    QCOMPARE(top[0], QByteArray("60"));
    // The surface node stands at the film's thickness in the row of 60 s.
    const double thickness = lines.back().split('\t')[3].toDouble();
    // Both files describe the same state at 60 s, so the relative difference may be no more than
    // rounding.
    QVERIFY(std::fabs(top[1].toDouble() - thickness) < 1e-12 * thickness);
}

// --times and --profiles take one time, a list or a range alike.
void TestSolventsuiteFilmdry::timeForms_data()
{
    QTest::addColumn<QString>("times");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("one time") << "300" << QStringList{"300"};
    QTest::newRow("a list") << "0,120,600" << QStringList{"0", "120", "600"};
    QTest::newRow("a range") << "0:600:300" << QStringList{"0", "300", "600"};
    QTest::newRow("at t_end exactly") << "600" << QStringList{"600"};
}

void TestSolventsuiteFilmdry::timeForms()
{
    QFETCH(QString, times);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    const QString profiles = dir.filePath("profiles.csv");
    const ToolRun run = RunTool({"filmdry", "--times", times, "--profiles", times, "--profiles-output", profiles});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(CsvColumn(run.out, 0), rows);
    QStringList profileTimes = CsvColumn(ReadFile(profiles), 0);
    profileTimes.removeDuplicates();
    QCOMPARE(profileTimes, rows);
}

// Every key a document holds, with the worked example's text ("(none)" for
// the names and χ's range, which it has not) and its unit in ASCII, in --help and so in the man page made from it.
void TestSolventsuiteFilmdry::helpListsEveryKey()
{
    const ToolRun run = RunTool({"filmdry", "--help"});
    QCOMPARE(run.exitCode, 0);
    const QString help = QString::fromUtf8(run.out);
    QVERIFY(help.contains("Keys of --set KEY=VALUE and --document"));
    const QString manPage = QString::fromUtf8(ReadFile(FILMDRY_MAN_PAGE));
    QVERIFY(manPage.contains(".SS \"Keys of --set KEY=VALUE"));
    for (const suite::document::KeySpec& key : filmdry::DocumentSchema().keys) {
        const QString name = QString::fromUtf8(key.path.data(), static_cast<qsizetype>(key.path.size()));
        const QRegularExpression line("\\n  " + QRegularExpression::escape(name) + " +(\\S+) +(\\[[^\\n]*\\])\\n");
        const QRegularExpressionMatch match = line.match(help);
        QVERIFY2(match.hasMatch(), qPrintable(name));
        const auto preset = filmdry::PresetTexts().find(name.toStdString());
        const bool none = preset == filmdry::PresetTexts().end() || preset->second.at(0).empty();
        QCOMPARE(match.captured(1).toStdString(), none ? std::string("(none)") : preset->second.at(0));
        QVERIFY2(manPage.contains("\n" + name + "\n"), qPrintable(name));
    }
    // Units as the rest of the help writes them.
    QVERIFY(help.contains(QRegularExpression("\\n  thickness +50 +\\[um, wet\\]\\n")));
    QVERIFY(help.contains(QRegularExpression("\\n  t_air +80 +\\[degrees C\\]\\n")));
    QVERIFY(help.contains(QRegularExpression("\\n  t_end +600 +\\[s\\]\\n")));
    QVERIFY(std::all_of(run.out.begin(), run.out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

void TestSolventsuiteFilmdry::documentAndWrittenDocument()
{
    QTemporaryDir dir;
    const QString written = dir.filePath("written.filmdry");
    QCOMPARE(RunTool({"filmdry", "--write-document", written}).exitCode, 0);
    // Without other settings the document written holds the presets, and it must equal the worked
    // example's file byte for byte. A change to a preset or to the format of the document
    // therefore needs that file updated as well.
    QCOMPARE(ReadFile(written), ReadFile(kExamples + "/worked-example.filmdry"));
    const ToolRun presets = RunTool({"filmdry", "--times", "0:600:600"});
    // Reading the document back has to give the same output as running on the presets, so nothing
    // is lost in writing it.
    const ToolRun document = RunTool({"filmdry", "--times", "0:600:600", "--document", written});
    QCOMPARE(document.exitCode, 0);
    QCOMPARE(document.out, presets.out);
    // An isothermal film at 80 °C is warmer at 10 s than the worked example's.
    const ToolRun isothermal = RunTool({"filmdry", "--times", "10:10:1", "--set", "isothermal=true"});
    // Column 4 is T_C. The range 10:10:1 is a single time, so the column has one cell.
    QCOMPARE(CsvColumn(isothermal.out, 4), QStringList{"80"});
}

void TestSolventsuiteFilmdry::sweepInGridOrder()
{
    const ToolRun run =
        RunTool({"filmdry", "--sweep", "t_air=70,80", "--sweep", "omega1=0.4:1:0.6", "--set", "t_end=60"});
    QCOMPARE(run.exitCode, 3);  // ω1 = 1 is no film
    const QList<QStringList> lines = CsvLines(run.out);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], (QStringList{"t_air", "omega1", "dry_time_s", "omega1_mean_end", "residual_end",
                                    "peak_blister_margin", "residual_ppm_exit", "t_max_C", "feasible", "status"}));
    QCOMPARE(CsvColumn(run.out, 0), (QStringList{"70", "70", "80", "80"}));
    QCOMPARE(CsvColumn(run.out, 1), (QStringList{"0.4", "1", "0.4", "1"}));
    // Warmer air dries faster; neither reaches 0.1 in 60 s, and their status says so.
    QCOMPARE(CsvColumn(run.out, 9), (QStringList{"not dry within t_end", "omega1 must be less than 1 (it is 1)",
                                                 "not dry within t_end", "omega1 must be less than 1 (it is 1)"}));
    QVERIFY(lines[3][3].toDouble() < lines[1][3].toDouble());
    QCOMPARE(CsvColumn(run.out, 2), (QStringList{"", "", "", ""}));
}

void TestSolventsuiteFilmdry::integratorFailure()
{
    // Metres typed for µm: the run passes the dry time, then fails within
    // microseconds. It prints no dry time it cannot stand behind, and says
    // what to check.
    const ToolRun run = RunTool({"filmdry", "--tsv", "--times", "0:600:300", "--set", "thickness=30e-6"});
    QCOMPARE(run.exitCode, 3);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].endsWith('\t'));  // reached: no status
    for (const QByteArray& line : lines.mid(2)) {
        const QList<QByteArray> cells = line.split('\t');
        QCOMPARE(cells.mid(1, 6), QList<QByteArray>(6));
        QVERIFY2(cells.back().startsWith("stopped at t = 1."), cells.back().constData());
        QVERIFY2(cells.back().contains("the integrator could not keep its accuracy (CV_ERR_FAILURE"),
                 cells.back().constData());
        QVERIFY2(cells.back().endsWith("; check the wet thickness: 3e-05 \xc2\xb5m is thinner than 1 \xc2\xb5m"),
                 cells.back().constData());
    }
    QCOMPARE(run.err, QByteArray("dry time: not reached before the run stopped\n"));
    // A fault of the model's arithmetic is named in English, as every status.
    const ToolRun thin = RunTool({"filmdry", "--times", "0:600:600", "--set", "thickness=1e-300"});
    QCOMPARE(thin.exitCode, 3);
    QVERIFY2(thin.out.contains("; last fault: floating-point overflow)"), thin.out.constData());
}

void TestSolventsuiteFilmdry::warningsKeepTheirFigures()
{
    // The 140 °C rows once ended below zero solvent without a word; above
    // toluene's Antoine range (to 136.46 °C) they now say so, and keep
    // their figures and exit 0.
    const ToolRun run = RunTool({"filmdry", "--tsv", "--sweep", "t_air=100:160:20", "--sweep", "thickness=5:20:5"});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n').mid(1);
    QCOMPARE(lines.size(), 16);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QList<QByteArray> cells = lines[k].split('\t');
        QVERIFY2(!cells[4].isEmpty() && cells[4].toDouble() >= 0.0, lines[k].constData());
        QVERIFY2(k < 8 ? cells[9].isEmpty()
                       : cells[9].startsWith("warning: the air (") &&
                             cells[9].contains("lies outside the range of the Antoine constants"),
                 lines[k].constData());
    }
    // chi above 0.5 runs, past the binodal with a warning.
    const ToolRun chi = RunTool({"filmdry", "--times", "0:600:600", "--set", "chi=0.75"});
    QCOMPARE(chi.exitCode, 0);
    QVERIFY2(chi.out.trimmed().split('\n').back().contains(",\"warning: the solution is supersaturated (a1 = 1.003"),
             chi.out.constData());
    // At the spinodal there are no figures.
    const ToolRun unstable = RunTool({"filmdry", "--times", "0:600:600", "--set", "chi=0.75", "--set", "omega1=0.75"});
    QCOMPARE(unstable.exitCode, 3);
    QVERIFY2(unstable.out.trimmed().split('\n').back().contains(",\"stopped at t = 0 s: the solution turns unstable"),
             unstable.out.constData());
}

void TestSolventsuiteFilmdry::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("thickness 0") << QStringList{"filmdry", "--set", "thickness=0"} << 2
                                 << "solventsuite: thickness must be greater than 0 (it is 0)\n";
    QTest::newRow("isothermal maybe") << QStringList{"filmdry", "--set", "isothermal=maybe"} << 2
                                      << "solventsuite: isothermal must be true or false (it is \"maybe\")\n";
    QTest::newRow("a time beyond t_end") << QStringList{"filmdry", "--times", "0:3600:600", "--set", "t_end=1800"} << 2
                                         << "solventsuite: --times goes to 3600 s, past t_end = 1800 s: raise t_end "
                                            "(--set t_end=3600)\n";
    QTest::newRow("one time beyond t_end") << QStringList{"filmdry", "--times", "600.5"} << 2
                                           << "solventsuite: --times goes to 600.5 s, past t_end = 600 s: raise t_end "
                                              "(--set t_end=600.5)\n";
    QTest::newRow("a profile beyond t_end")
        << QStringList{"filmdry", "--profiles", "60,900,300", "--profiles-output", "{D}/p"} << 2
        << "solventsuite: --profiles goes to 900 s, past t_end = 600 s: raise t_end (--set t_end=900)\n";
    QTest::newRow("times that descend") << QStringList{"filmdry", "--times", "300,0"} << 2
                                        << "solventsuite: The output times must ascend from 0 to t_end (600 s)\n";
    QTest::newRow("profiles that descend")
        << QStringList{"filmdry", "--profiles", "60,0", "--profiles-output", "{D}/p"} << 2
        << "solventsuite: The profile times must ascend from 0 to t_end (600 s)\n";
    QTest::newRow("a profile time that is no number")
        << QStringList{"filmdry", "--profiles", "1e400", "--profiles-output", "{D}/p"} << 1
        << "solventsuite: --profiles: '1e400' is not a number\n";
    QTest::newRow("profiles without their file") << QStringList{"filmdry", "--profiles", "60"} << 1 << "";
    QTest::newRow("a sweep of a text key")
        << QStringList{"filmdry", "--sweep", "d_model=1:2:1"} << 1
        << "solventsuite: --sweep: 'd_model' is not a numeric key of a filmdry document\n";
    QTest::newRow("a sweep key one letter off")
        << QStringList{"filmdry", "--sweep", "tair=60:70:10"} << 1
        << "solventsuite: --sweep: 'tair' is not a numeric key of a filmdry document; did you mean 't_air'?\n";
    QTest::newRow("a --set key one letter off")
        << QStringList{"filmdry", "--set", "t_edn=900"} << 1
        << "solventsuite: --set: unknown key 't_edn' for filmdry; did you mean 't_end'?\n";
    QTest::newRow("a sweep list with an empty value")
        << QStringList{"filmdry", "--sweep", "t_air=60,,80"} << 1
        << "solventsuite: --sweep t_air: '60,,80': value 2: '' is not a number\n";
    QTest::newRow("a sweep over 100,000 cases") << QStringList{"filmdry", "--sweep", "t_air=0:100000:1"} << 1
                                                << "solventsuite: --sweep: more than 100,000 cases\n";
    QTest::newRow("the same key swept twice")
        << QStringList{"filmdry", "--sweep", "t_air=60:60:1", "--sweep", "t_air=100:100:1"} << 1
        << "solventsuite: --sweep: 't_air' is swept twice: give each key one --sweep\n";
    QTest::newRow("a sweep with times") << QStringList{"filmdry", "--sweep", "t_air=60:70:10", "--times", "0:1:1"} << 1
                                        << "";
}

void TestSolventsuiteFilmdry::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    arguments.replaceInStrings("{D}", dir.path());
    const ToolRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    if (!message.isEmpty()) QCOMPARE(QString::fromUtf8(run.err), message);
    // A refusal prints no part of a table, not even its header.
    QCOMPARE(run.out, QByteArray());
}

// Memory running short ends the command with one line and exit 2, not with
// std::terminate's SIGABRT: a million rows at the limit `ulimit -v 200000` sets.
void TestSolventsuiteFilmdry::memoryRunningShort()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer maps terabytes of shadow memory: no address-space limit leaves it room");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath("good.csv");
    const QByteArray earlier = "an earlier table\n";
    suite::testing::WriteRaw(path, earlier);
    ToolStart start;
    start.addressSpaceLimit = 200'000'000;
    for (const QStringList& output : {QStringList{}, QStringList{"-o", path}}) {
        const ToolRun run = RunTool(QStringList{"filmdry", "--times", "0:600:0.0006"} + output, {}, start);
        QCOMPARE(run.exitCode, 2);  // -1 for a crash
        QCOMPARE(run.err, QByteArray("solventsuite: not enough memory\n"));
        QCOMPARE(run.out, QByteArray());
    }
    QCOMPARE(ReadFile(path), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"good.csv"});
}

void TestSolventsuiteFilmdry::sweepOnTheThreadsItCanStart_data()
{
    // A thread's stack is RLIMIT_STACK: 1 GiB each. In 0.9 GB no worker
    // starts, and the cases run on the calling thread; in 1.8 GB one does,
    // and the others are refused (on a machine of two cores or more).
    QTest::addColumn<qulonglong>("addressSpace");
    QTest::newRow("no thread") << qulonglong{900'000'000};
    QTest::newRow("one thread") << qulonglong{1'800'000'000};
}

void TestSolventsuiteFilmdry::sweepOnTheThreadsItCanStart()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer maps terabytes of shadow memory: no address-space limit leaves it room");
#endif
    QFETCH(qulonglong, addressSpace);
    const QStringList arguments = {"filmdry", "--sweep", "t_air=60:100:20", "--sweep", "thickness=25:50:25"};
    const ToolRun free = RunTool(arguments);
    QCOMPARE(free.exitCode, 0);
    ToolStart start;
    start.stackLimit = rlim_t{1} << 30;
    start.addressSpaceLimit = addressSpace;
    const ToolRun limited = RunTool(arguments, {}, start);
    QCOMPARE(limited.exitCode, 0);
    QCOMPARE(limited.err, QByteArray());
    QCOMPARE(limited.out, free.out);
    QCOMPARE(CsvLines(limited.out).size(), 7);
}

void TestSolventsuiteFilmdry::interruptedRunLeavesTheFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // a regular expression of standard error
    const QString sweep = QString("^solventsuite: interrupted by %1: ([0-9]+) of %2 cases done\\n$");
    QTest::newRow("sweep, SIGINT") << kLongSweep << SIGINT << 130 << sweep.arg("SIGINT").arg(kLongSweepCases);
    QTest::newRow("sweep, SIGTERM") << kLongSweep << SIGTERM << 143 << sweep.arg("SIGTERM").arg(kLongSweepCases);
    // 600,001 rows: a run of a second or so, stopped at its next step.
    const QString one = "^solventsuite: interrupted by %1 at t = ([0-9.e-]+) s of 600 s\\n$";
    const QStringList run = {"filmdry", "--times", "0:600:0.001", "--profiles", "0,600", "--profiles-output",
                             "{D}/profiles.csv"};
    QTest::newRow("one run, SIGINT") << run << SIGINT << 130 << QString(one).arg("SIGINT");
    QTest::newRow("one run, SIGTERM") << run << SIGTERM << 143 << QString(one).arg("SIGTERM");
}

// -o promises the whole table or none: a run stopped by a signal leaves the
// earlier file as it was, says how far it got, and exits 128 + the signal.
void TestSolventsuiteFilmdry::interruptedRunLeavesTheFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("good.csv");
    const QByteArray earlier = "t_air,thickness,dry_time_s\n60,10,1.5\n";
    suite::testing::WriteRaw(path, earlier);
    arguments.replaceInStrings("{D}", dir.path());
    ToolStart start;
    start.signal = signal;
    const ToolRun run = RunTool(arguments + QStringList{"-o", path}, {}, start);
    QCOMPARE(run.exitCode, exitCode);
    const QRegularExpressionMatch said = QRegularExpression(message).match(QString::fromUtf8(run.err));
    QVERIFY2(said.hasMatch(), run.err.constData());
    if (arguments.contains("--sweep")) QVERIFY(said.captured(1).toInt() < kLongSweepCases);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(ReadFile(path), earlier);
    // No temporary file is left, and no profiles were written.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"good.csv"});
}

// Without -o the rows already written stay, whole, in grid order, and the
// rest are not written: as many as standard error says were done.
void TestSolventsuiteFilmdry::interruptedSweepKeepsItsRowsOnStandardOutput()
{
    ToolStart start;
    start.signal = SIGINT;
    start.signalDelay = 300;  // some cases done
    const ToolRun run = RunTool(kLongSweep, {}, start);
    QCOMPARE(run.exitCode, 130);
    const QRegularExpressionMatch said =
        QRegularExpression("^solventsuite: interrupted by SIGINT: ([0-9]+) of 11011 cases done\\n$")
            .match(QString::fromUtf8(run.err));
    QVERIFY2(said.hasMatch(), run.err.constData());
    const int done = said.captured(1).toInt();
    QVERIFY(done < kLongSweepCases);
    QVERIFY(run.out.endsWith('\n'));
    const QList<QStringList> lines = CsvLines(run.out);
    QCOMPARE(lines.size(), 1 + done);
    QCOMPARE(lines[0], (QStringList{"t_air", "thickness", "dry_time_s", "omega1_mean_end", "residual_end",
                                    "peak_blister_margin", "residual_ppm_exit", "t_max_C", "feasible", "status"}));
    for (int k = 0; k < done; ++k) {
        const QStringList& row = lines[k + 1];
        QCOMPARE(row[0].toDouble(), 60 + 0.5 * (k / 91));
        QCOMPARE(row[1].toDouble(), 10.0 + k % 91);
        QVERIFY2(!row[3].isEmpty(), qPrintable(row.join(',')));  // computed to t_end
    }
    QVERIFY(!run.out.contains("cancelled"));
}

QTEST_APPLESS_MAIN(TestSolventsuiteFilmdry)
#include "test_solventsuite_filmdry.moc"

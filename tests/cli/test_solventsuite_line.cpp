/*
 * Follows solventsuite filmdry through an oven of several zones, where line speed and zone lengths
 * decide when the film leaves each zone. Most tests build on ReadmeOven, which gives the zones but
 * no line speed, so a test adds a fixed speed, sweeps it or lets the tool search for it. What
 * comes back is read as CSV rows, as a summary on standard error or as one JSON object, and
 * compared with reference figures or between these forms. The refusals are a data table that
 * compares standard error in full.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>

#include "file_bytes.h"
#include "tool_run.h"

// solventsuite filmdry on a coating line, run as a user runs it: zones at a
// line speed, the rows at their exits, the summary, the keys the zones
// replace, the fastest line speed and its refusals. The figures of the
// physics are the model's tests; here, where they go.

namespace {

/// The README's three zones of 2 m (80, 100, 120 °C) for a 25 µm film, as
/// the independent reference in tests/filmdry/reference computes them.
QStringList ReadmeOven()
{
    // Leaves out line_speed on purpose: the caller sets it, or asks for --fastest-line-speed,
    // which finds it.
    QStringList arguments{"filmdry", "--set", "thickness=25"};
    for (const char* air : {"80", "100", "120"})
        arguments << "--zone" << QString("length=2,t_air=%1,h_top=30,h_bottom=30,k_gas=1.3").arg(air);
    return arguments;
}

/// The blistering film of the reference: 100 µm at 150 °C, h 100 + 100, kG 4.
const QString kHotZone = "length=1,t_air=150,h_top=100,h_bottom=100,k_gas=4";
// Kept apart from the zone, because the same film is also run in an oven without zones.
const QStringList kBlisteringFilm{"--set", "thickness=100"};

// Output that does not parse comes back as an object with the single key "not JSON" holding the
// text, so a comparison of keys fails and shows that key instead of an empty object.
QJsonObject JsonOf(const QByteArray& out)
{
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(out, &error).object();
    return error.error == QJsonParseError::NoError ? object : QJsonObject{{"not JSON", QString::fromUtf8(out)}};
}

}  // namespace

class TestSolventsuiteLine : public QObject {
    Q_OBJECT

private slots:
    void rowsAtEachZonesExit_data();
    void rowsAtEachZonesExit();
    void summaryOnStandardErrorAndInJson();
    void blistersAreWarnedOfOnEachRow();
    void fastestLineSpeed();
    void noFeasibleSpeedExitsWithThree();
    void interruptedSearchWritesNothing();
    void sweepOfAZoneKeyAndTheLineSpeed();
    void documentOfZones();
    void refusals_data();
    void refusals();
};

// The exits come from the geometry: 2 m at 5 m/min is 2 / 5 · 60 = 24 s. Rows at the exits are
// added to the times asked for, and a row at an exit belongs to the zone that ends there, so 24 s
// is zone 1 and 48 s zone 2.
void TestSolventsuiteLine::rowsAtEachZonesExit_data()
{
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("expected");  // the rows' t_s
    QTest::addColumn<QStringList>("zones");     // and their zone
    // At 5 m/min each zone lasts 24 s: exits at 24, 48 and 72 s.
    QTest::newRow("times between the exits") << QStringList{"--times", "0:72:20"}
                                             << QStringList{"0", "20", "24", "40", "48", "60", "72"}
                                             << QStringList{"1", "1", "1", "2", "2", "3", "3"};
    // The first row is at 24 s: no row at 0 is added when it is not asked for. The exit at 24 s
    // coincides with the time asked for and must not appear twice.
    QTest::newRow("a time at an exit is one row") << QStringList{"--times", "24,30"} << QStringList{"24", "30", "48", "72"}
                                                  << QStringList{"1", "2", "2", "3"};
    QTest::newRow("one time") << QStringList{"--times", "5"} << QStringList{"5", "24", "48", "72"}
                              << QStringList{"1", "1", "2", "3"};
}

void TestSolventsuiteLine::rowsAtEachZonesExit()
{
    QFETCH(QStringList, times);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, zones);
    const ToolRun run = RunTool(ReadmeOven() + QStringList{"--set", "line_speed=5"} + times);
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> lines = CsvLines(run.out);
    // The full header is pinned because the checks in this file address columns by index: 7 is
    // blister_margin, 9 residual_ppm, 11 x_m and 12 zone.
    QCOMPARE(lines.front(), (QStringList{"t_s", "omega1_mean", "residual_g_per_g", "thickness_um", "T_C",
                                         "omega1_surface", "flux_g_cm2_s", "blister_margin", "skin_index",
                                         "residual_ppm", "residual_mg_m2", "x_m", "zone", "status"}));
    QCOMPARE(CsvColumn(run.out, 0), expected);
    QCOMPARE(CsvColumn(run.out, 12), zones);
    for (const QStringList& line : lines.mid(1)) {
        // For example 5 · 24 / 60 = 2 m at the first exit and 6 m at 72 s, the whole oven.
        QCOMPARE(line[11].toDouble(), 5 * line[0].toDouble() / 60);  // x = line_speed·t/60
        // The status is empty when there is nothing to warn of.
        QCOMPARE(line.back(), QString());
    }
}

// The two specs are chosen to fall on either side of the result, one met and one not, and just
// zone 2 has an exhaust flow, so both forms of each line show up in one run. A spec that is not
// met leaves the exit code at 0 here.
void TestSolventsuiteLine::summaryOnStandardErrorAndInJson()
{
    // Without --times: 20 rows a zone, each exit once. The exit's residual is
    // the reference's 39,905 ppm to 1e-3.
    const QStringList arguments = ReadmeOven() + QStringList{"--set", "line_speed=5", "--set", "spec_ppm=50000",
                                                              "--set", "spec_mg_m2=400", "--set", "web_width_m=1.5",
                                                              "--set", "zone[2].exhaust_m3_h=600"};
    const ToolRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> lines = CsvLines(run.out);
    // One header, then 20 rows a zone with both ends counted, where neighbours share the row at
    // the exit: 3 · 19 steps and one row more, 58 rows of data.
    QCOMPARE(lines.size(), 1 + 3 * 19 + 1);
    QCOMPARE(lines.back()[0], QString("72"));
    QVERIFY(std::fabs(lines.back()[9].toDouble() / 39905.2 - 1) < 1e-3);
    const QStringList err = QString::fromUtf8(run.err).split('\n');
    // One line for the dry time, one for blisters, three for the zones and two for the specs make
    // seven; splitting at the newlines adds an empty piece at the end.
    QCOMPARE(err.size(), 8);  // and the last line's end
    QVERIFY2(err[0].startsWith("dry time: "), run.err.constData());
    QCOMPARE(err[1], QString("blisters: none"));
    // Zone 1 has no exhaust flow, so its line must stop after the evaporated mass.
    QVERIFY2(err[2].startsWith("zone 1: ") && err[2].endsWith(" g/m² evaporated"), run.err.constData());
    QVERIFY2(err[3].startsWith("zone 2: ") && err[3].contains(" g/m² evaporated, ") &&
                 err[3].endsWith(" g/m³ in its exhaust"),
             run.err.constData());
    QVERIFY2(err[5].startsWith("spec_ppm: 39") && err[5].endsWith(" ppm at the exit, within 50000: met"),
             run.err.constData());
    // The limit of 400 is passed, and the line has to say so with the value and the limit.
    QVERIFY2(err[6].startsWith("spec_mg_m2: 477.") && err[6].endsWith(" mg/m² at the exit, over 400: not met"),
             run.err.constData());

    const QJsonObject object = JsonOf(RunTool(arguments + QStringList{"--json"}).out);
    // Sorted by QJsonObject, so the list is alphabetical and not in the order of the output.
    QCOMPARE(object.keys(), (QStringList{"blister", "dry_time_s", "rows", "specs", "zones"}));
    // The member is there even without blisters, as a null; the list of keys above would fail if
    // it were left out.
    QVERIFY(object["blister"].isNull());
    const QJsonArray zones = object["zones"].toArray();
    QCOMPARE(zones.size(), 3);
    QCOMPARE(zones[1].toObject()["start_s"].toDouble(), 24.0);
    QCOMPARE(zones[1].toObject()["end_s"].toDouble(), 48.0);
    // No exhaust flow was given for this zone, so there is no concentration to report, and null is
    // distinct from 0.
    QVERIFY(zones[0].toObject()["exhaust_g_m3"].isNull());
    // The zone's solvent carried off by its exhaust: evaporated·width·speed·60/exhaust.
    const double evaporated = zones[1].toObject()["evaporated_g_m2"].toDouble();
    // The web passes 1.5 m · 5 m/min · 60 = 450 m² an hour, so the solvent in g/m² times 450,
    // spread over 600 m³ an hour, gives g/m³: 0.75 times the evaporated figure.
    QCOMPARE(zones[1].toObject()["exhaust_g_m3"].toDouble(), evaporated * 1.5 * 5 * 60 / 600);
    const QJsonArray specs = object["specs"].toArray();
    QCOMPARE(specs.size(), 2);
    QCOMPARE(specs[0].toObject()["key"].toString(), QString("spec_ppm"));
    QCOMPARE(specs[0].toObject()["limit"].toDouble(), 50000.0);
    QCOMPARE(specs[0].toObject()["met"].toBool(), true);
    QCOMPARE(specs[1].toObject()["met"].toBool(), false);
    // The value judged against the spec must be the residual of the last row, the film as it
    // leaves the oven.
    QCOMPARE(specs[0].toObject()["value"].toDouble(), object["rows"].toArray().last().toObject()["residual_ppm"].toDouble());
}

void TestSolventsuiteLine::blistersAreWarnedOfOnEachRow()
{
    // The reference's blistering film boils from 2.2 s (2.2026 s), in its
    // first zone: 20 s at 3 m/min.
    const ToolRun run = RunTool(QStringList{"filmdry", "--zone", kHotZone, "--set", "line_speed=3", "--times", "0,1,5,10"} +
                                kBlisteringFilm);
    QCOMPARE(run.exitCode, 0);
    // Lines on the zones follow this one, hence contains; the leading newline makes it start a
    // line of its own.
    QVERIFY2(run.err.contains("\nblisters: at 2.2 s (zone 1)\n"), run.err.constData());
    const QList<QStringList> lines = CsvLines(run.out);
    // The header, the four times asked for and the exit.
    QCOMPARE(lines.size(), 6);  // and the exit at 20 s
    for (const QStringList& line : lines.mid(1)) {
        const bool boils = line[7].toDouble() >= 1;
        // Boiling starts between the rows at 1 s and 5 s, so a limit of 5 s parts the rows
        // cleanly: 0 and 1 s before it, 5, 10 and 20 s after. A margin of 1 or more counts as
        // boiling.
        QCOMPARE(boils, line[0].toDouble() >= 5);  // 1.836 at 5 s, 1.128 at 20 s
        // Checks both directions: a boiling row must carry the warning and another row must not
        // mention boiling. The quote in the searched text belongs to the quoted CSV field.
        QVERIFY2(boils ? line.back().contains("\"warning: boiling; the air (") : !line.back().contains("boiling"),
                 qPrintable(line.join(',')));
    }
    // Just the row at 0 is asked for, and the exit at 20 s is added. A blister time of 2.2 s can
    // therefore not have been picked from the rows printed.
    const QJsonObject object = JsonOf(RunTool(QStringList{"filmdry", "--json", "--zone", kHotZone, "--set",
                                                          "line_speed=3", "--times", "0"} +
                                              kBlisteringFilm)
                                          .out);
    const QJsonObject blister = object["blister"].toObject();
    QVERIFY(std::fabs(blister["t_s"].toDouble() / 2.2026 - 1) < 1e-2);
    QCOMPARE(blister["zone"].toInt(), 1);
    // Without zones, the same film says so too, in zone 1 of its oven.
    const ToolRun oven = RunTool(QStringList{"filmdry", "--times", "0", "--set", "t_air=150", "--set", "h_top=100",
                                             "--set", "h_bottom=100", "--set", "k_gas=4", "--set", "t_end=20"} +
                                 kBlisteringFilm);
    // The same air and the same 20 s, given by the top-level keys and t_end. No zone or spec lines
    // follow here, so the blister line has to be the last.
    QVERIFY2(oven.err.endsWith("\nblisters: at 2.2 s (zone 1)\n"), oven.err.constData());
}

// The search returns the highest speed that meets the specs without blisters and names what stops
// it from going faster. The test runs it once with a spec that binds and once with none set.
void TestSolventsuiteLine::fastestLineSpeed()
{
    // The reference's 7.845 m/min for spec_ppm = 50,000 over 1:200, within 6e-3.
    const QStringList search = ReadmeOven() + QStringList{"--set", "spec_ppm=50000", "--fastest-line-speed", "1:200"};
    const ToolRun json = RunTool(search + QStringList{"--json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject object = JsonOf(json.out);
    QCOMPARE(object.keys(),
             (QStringList{"binding", "line_speed_m_min", "peak_blister_margin", "residual_ppm_exit", "runs"}));
    QVERIFY(std::fabs(object["line_speed_m_min"].toDouble() / 7.845386 - 1) < 6e-3);
    QCOMPARE(object["binding"].toString(), QString("spec_ppm"));
    // The tolerance above allows either side of the reference, but the speed returned must itself
    // be feasible: within the spec, and with a blister margin below 1.
    QVERIFY(object["residual_ppm_exit"].toDouble() <= 50000);
    QVERIFY(object["peak_blister_margin"].toDouble() < 1);
    // The search first tries 16 speeds, as the easy case below shows, and then needs more runs to
    // close in on the limit.
    QVERIFY(object["runs"].toInt() > 16);
    const ToolRun plain = RunTool(search);
    QCOMPARE(plain.exitCode, 0);
    const QList<QStringList> lines = CsvLines(plain.out);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], (QStringList{"line_speed_m_min", "residual_ppm_exit", "peak_blister_margin", "binding", "runs",
                                    "status"}));
    // Both forms must report the same speed, so the search has to give the same answer when
    // repeated.
    QCOMPARE(lines[1][0].toDouble(), object["line_speed_m_min"].toDouble());
    QCOMPARE(lines[1][3], QString("spec_ppm"));
    QCOMPARE(plain.err, QByteArray());
    // Every speed feasible: the fastest allowed, nothing binds.
    const QJsonObject easy = JsonOf(RunTool(ReadmeOven() + QStringList{"--json", "--fastest-line-speed", "1:2"}).out);
    // The upper end of the range is itself feasible, so it is returned as it is, and no further
    // runs follow the first 16.
    QCOMPARE(easy["line_speed_m_min"].toDouble(), 2.0);
    QVERIFY(easy["binding"].isNull());
    QCOMPARE(easy["runs"].toInt(), 16);
}

// A spec of 1000 ppm is out of reach even at the slowest speed allowed. That is a search without
// an answer, not bad input, so it gets exit code 3, and even with --json nothing goes to standard
// output.
void TestSolventsuiteLine::noFeasibleSpeedExitsWithThree()
{
    const ToolRun run =
        RunTool(ReadmeOven() + QStringList{"--set", "spec_ppm=1000", "--fastest-line-speed", "1:200", "--json"});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("solventsuite: no line speed from 1 to 200 m/min meets every specification without "
                                "blisters; at best of 16 speeds: "),
             run.err.constData());
    // The message ends with what the best speed tried still left in the film and the spec it
    // missed, which tells the user how far off the oven is.
    QVERIFY2(run.err.endsWith(" ppm at the exit (spec_ppm 1000)\n"), run.err.constData());
}

void TestSolventsuiteLine::interruptedSearchWritesNothing()
{
    // A search of a second or more: 50 zones, a thick film of a fast D, a
    // spec of 1 ppm that only slow speeds meet, and its bisection after.
    QStringList arguments{"filmdry", "--set", "thickness=20000", "--set", "d_model=constant", "--set",
                          "d_constant=1e-4", "--set", "spec_ppm=1", "--fastest-line-speed", "0.001:10"};
    // Fifty zones, the most an oven may have, each 1 °C warmer than the one before, from 61 to 110
    // °C. Their number is there to make each run of the search slow.
    for (int k = 1; k <= 50; ++k)
        arguments << "--zone" << QString("length=1,t_air=%1,h_top=30,h_bottom=30,k_gas=1.3").arg(60 + k);
    ToolStart start;
    start.signal = SIGINT;
    // Must fall inside the search. If the tool becomes much faster, the arguments above have to be
    // made heavier, or the search would end before the signal and exit with its answer.
    start.signalDelay = 100;
    const ToolRun run = RunTool(arguments, {}, start);
    QCOMPARE(run.exitCode, 130);
    QCOMPARE(run.err, QByteArray("solventsuite: interrupted by SIGINT before the fastest line speed was found\n"));
    QCOMPARE(run.out, QByteArray());
}

// Sweeps a key inside one zone together with the line speed, which shows that zone keys are
// addressed as zone[N].key, counted from 1.
void TestSolventsuiteLine::sweepOfAZoneKeyAndTheLineSpeed()
{
    const ToolRun run = RunTool(ReadmeOven() + QStringList{"--set", "line_speed=5", "--set", "spec_ppm=50000",
                                                            "--sweep", "zone[3].t_air=100,120", "--sweep",
                                                            "line_speed=5,10"});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> lines = CsvLines(run.out);
    QCOMPARE(lines[0], (QStringList{"zone[3].t_air", "line_speed", "dry_time_s", "omega1_mean_end", "residual_end",
                                    "peak_blister_margin", "residual_ppm_exit", "t_max_C", "feasible", "status"}));
    // The sweep named first changes slowest, so the rows are 100 °C at 5 and 10 m/min, then 120 °C
    // at 5 and 10. The row indexes below rely on this order.
    QCOMPARE(CsvColumn(run.out, 1), (QStringList{"5", "10", "5", "10"}));
    // 120 °C at 5 m/min is the README's line, within its spec; 10 m/min is
    // past the fastest (7.85), and the cooler last zone leaves more.
    QCOMPARE(CsvColumn(run.out, 8), (QStringList{"false", "false", "true", "false"}));
    // The film cannot get hotter than the warmest air it meets. With the last zone at 100 °C that
    // is 100, with a hair for rounding; at 120 °C and 5 m/min it comes within a degree of the air.
    QVERIFY(lines[1][7].toDouble() < 100.01 && lines[3][7].toDouble() > 119);
    // Row 2 is 100 °C at 10 m/min and row 3 is 120 °C at 5 m/min, the one combination that is
    // feasible.
    QVERIFY(lines[2][6].toDouble() > 50000 && lines[3][6].toDouble() < 50000);
}

void TestSolventsuiteLine::documentOfZones()
{
    // Written with its zones, read back to the same rows; --zone then
    // replaces the document's zones.
    QTemporaryDir dir;
    const QString path = dir.filePath("line.filmdry");
    const QStringList oven = ReadmeOven() + QStringList{"--set", "line_speed=5"};
    QCOMPARE(RunTool(oven + QStringList{"--write-document", path}).exitCode, 0);
    const QByteArray written = suite::testing::ReadAll(path);
    // A document with zones is written in format 2, which the tool must also be able to read back
    // below.
    QVERIFY(written.contains("\nformat = 2\n"));
    QCOMPARE(written.count("\n[[zone]]\n"), 3);
    // The part before the first zone table holds the top-level keys. The ones that zones replace
    // must not be written there, since the tool refuses them beside zones.
    const QByteArray root = written.left(written.indexOf("[[zone]]"));
    QVERIFY(!root.contains("\nt_air") && !root.contains("\nt_end") && !root.contains("\nk_gas"));
    const QStringList times{"--times", "0:72:36"};
    // Compared byte for byte, so the document has to keep the keys exactly enough to print the
    // same rows.
    QCOMPARE(RunTool(QStringList{"filmdry", "--document", path} + times).out, RunTool(oven + times).out);
    const ToolRun one = RunTool(QStringList{"filmdry", "--document", path, "--zone",
                                            "length=1,t_air=90,h_top=30,h_bottom=30,k_gas=1.3"} + times);
    // The refusal proves the replacement: one zone of 1 m at the document's 5 m/min ends at 1 / 5
    // · 60 = 12 s. Had the zone been added to the three others, the exit would be at 84 s and 72 s
    // would be allowed.
    QCOMPARE(one.exitCode, 2);
    QCOMPARE(one.err, QByteArray("solventsuite: --times goes to 72 s, past the oven's exit at 12 s\n"));
}

// Exit code 2 goes with values or combinations the model does not accept, and 1 with options that
// are malformed, name something that does not exist or exclude each other.
void TestSolventsuiteLine::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString zone = "length=1,t_air=80,h_top=30,h_bottom=30,k_gas=1.3";
    // A valid line of two zones. The rows that extend it add one thing to be refused, and a
    // further --zone in them is number 3.
    const QStringList line{"filmdry", "--set", "line_speed=2", "--zone", zone, "--zone", zone};
    QTest::newRow("line speed without zones") << QStringList{"filmdry", "--set", "line_speed=2"} << 2
                                              << "solventsuite: line_speed needs zones: give at least one [[zone]]\n";
    QTest::newRow("zones without a line speed") << QStringList{"filmdry", "--zone", zone} << 2
                                                << "solventsuite: line_speed must be given with zones\n";
    QTest::newRow("a zone of length 0") << line + QStringList{"--set", "zone[2].length=0"} << 2
                                        << "solventsuite: zone[2].length must be greater than 0 (it is 0)\n";
    // One zone over the limit of 50; otherwise every zone is valid, so the count alone is refused.
    QStringList zones51{"filmdry", "--set", "line_speed=2"};
    for (int k = 0; k < 51; ++k) zones51 << "--zone" << zone;
    QTest::newRow("51 zones") << zones51 << 2 << "solventsuite: an oven has at most 50 zones (it has 51)\n";
    QTest::newRow("a zone without a key") << line + QStringList{"--zone", "length=1,t_air=80,h_top=30,k_gas=1.3"} << 2
                                          << "solventsuite: zone[3].h_bottom must be given\n";
    // The message says where the unwanted key came from: --set here, --sweep or the document's
    // path in the rows below.
    QTest::newRow("the top-level air beside zones") << line + QStringList{"--set", "t_air=90"} << 2
                                                    << "solventsuite: t_air has no place beside zones, which replace "
                                                       "it (given by --set)\n";
    QTest::newRow("t_end beside zones") << line + QStringList{"--set", "t_end=60"} << 2
                                        << "solventsuite: t_end has no place beside zones, which replace it (given "
                                           "by --set)\n";
    QTest::newRow("a sweep of what zones replace") << line + QStringList{"--sweep", "k_gas=1,2"} << 2
                                                   << "solventsuite: k_gas has no place beside zones, which replace "
                                                      "it (given by --sweep)\n";
    // The document is a valid one without zones, so its own air clashes with the --zone of the
    // command line. The expected text holds the path just as it was passed.
    QTest::newRow("a document's air beside --zone")
        << QStringList{"filmdry", "--document", SUITE_EXAMPLES_DIR "/worked-example.filmdry", "--set",
                       "line_speed=2", "--zone", zone}
        << 2
        << "solventsuite: t_air has no place beside zones, which replace it (given by " SUITE_EXAMPLES_DIR
           "/worked-example.filmdry)\n";
    QTest::newRow("isothermal with zones") << line + QStringList{"--set", "isothermal=true"} << 2
                                           << "solventsuite: isothermal must be false with zones: each zone's air "
                                              "sets the film's temperature\n";
    // The zone is looked up while the option is read, so this is a usage error with exit code 1,
    // unlike the out-of-range length above.
    QTest::newRow("a zone the oven lacks") << line + QStringList{"--set", "zone[3].t_air=90"} << 1
                                           << "solventsuite: --set: 'zone[3].t_air': there are 2 zones, so no "
                                              "zone[3]\n";
    QTest::newRow("a sweep of a zone the oven lacks") << line + QStringList{"--sweep", "zone[3].t_air=90,100"} << 1
                                                      << "solventsuite: --sweep zone[3].t_air: zone[3] is not a zone "
                                                         "of this oven: it has 2\n";
    // This zone also lacks t_air and other keys, but the unknown key is reported first.
    QTest::newRow("a key no zone has") << line + QStringList{"--zone", "length=1,speed=2"} << 1
                                       << "solventsuite: --zone 3: 'speed' is not a key of a zone (length, t_air, "
                                          "h_top, h_bottom, k_gas, p1_air, exhaust_m3_h)\n";
    QTest::newRow("a zone's key twice") << line + QStringList{"--zone", "length=1,length=2"} << 1
                                        << "solventsuite: --zone 3: 'length' is given twice\n";
    // The key is known and its text is not a number: exit code 2, as for other bad values.
    QTest::newRow("a zone's text that is no number") << line + QStringList{"--zone", "length=1,t_air=hot"} << 2
                                                     << "solventsuite: --zone 3 t_air: 'hot' is not a number\n";
    QTest::newRow("a search without zones") << QStringList{"filmdry", "--fastest-line-speed", "1:10"} << 2
                                            << "solventsuite: the fastest line speed needs zones\n";
    // A range that cannot be split into two numbers is a malformed option with exit code 1; the
    // reversed range below is well formed but has bad values, hence 2.
    QTest::newRow("a search's range of one number") << line + QStringList{"--fastest-line-speed", "10"} << 1
                                                    << "solventsuite: --fastest-line-speed: '10' is not MIN:MAX (in "
                                                       "m/min)\n";
    QTest::newRow("a search's range reversed") << line + QStringList{"--fastest-line-speed", "10:1"} << 2
                                               << "solventsuite: the line speeds must be MIN:MAX with 0 < MIN < MAX "
                                                  "(they are 10 and 1)\n";
    // The empty message means that this row checks the exit code and the empty standard output but
    // not the wording.
    QTest::newRow("a search with a sweep") << line + QStringList{"--fastest-line-speed", "1:10", "--sweep",
                                                                 "line_speed=1,2"}
                                           << 1 << "";
}

void TestSolventsuiteLine::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ToolRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Compared as a whole, final newline included, so a second line of output would fail as well.
    if (!message.isEmpty()) QCOMPARE(QString::fromUtf8(run.err), message);
    QCOMPARE(run.out, QByteArray());
}

// Runs with a QCoreApplication and no display. The include below brings in the meta-object code
// for the class above.
QTEST_GUILESS_MAIN(TestSolventsuiteLine)
#include "test_solventsuite_line.moc"

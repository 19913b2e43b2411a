// filmdry's document: format 1 as it always was, format 2 with a coating
// line's keys and its [[zone]] tables, and the parameters read from them.
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "calc_error.h"
#include "file_bytes.h"
#include "filmdry_document.h"
#include "number_text.h"

using filmdry::DryingParams;
using suite::document::Texts;

Q_DECLARE_METATYPE(suite::document::Texts)

namespace {

// Goes to Parse beside the source text and comes back at the head of each refusal, before row and
// column. The messages expected in refusesZoneTables_data spell it out, so the two must change
// together.
const std::string kPath = "line.filmdry";

/// The worked example's texts with `changes` over them; an empty list of
/// cells removes the key.
Texts PresetsWith(const Texts& changes)
{
    // Works on its own copy, so one test's changes can't reach another's.
    Texts texts = filmdry::PresetTexts();
    for (const auto& [key, cells] : changes) {
        // An empty list and a list holding one empty text differ here: {} drops the key, while
        // {""} keeps it with a blank cell. The tests use both, the first for keys that must be
        // absent and the second for fields left blank.
        if (cells.empty())
            texts.erase(key);
        else
            texts[key] = cells;
    }
    return texts;
}

/// Two zones at 10 m/min, as a user would type them.
Texts TwoZones()
{
    // The six keys dropped here are the ones the zones replace. If one stayed, the document would
    // be of the kind that refusesZoneTables expects to be refused.
    Texts texts = PresetsWith({{"t_air", {}}, {"p1_air", {}}, {"h_top", {}}, {"h_bottom", {}}, {"k_gas", {}},
                               {"t_end", {}}, {"line_speed", {"10"}}, {"spec_ppm", {"2000"}}});
    // Zones are flat keys numbered from 1. Zone 1 leaves its two optional cells blank and zone 2
    // fills them, so one document covers both cases.
    const Texts zones{{"zone[1].length", {"2"}},   {"zone[1].t_air", {"60"}},    {"zone[1].h_top", {"40"}},
                      {"zone[1].h_bottom", {"40"}}, {"zone[1].k_gas", {"2"}},     {"zone[1].p1_air", {""}},
                      {"zone[1].exhaust_m3_h", {""}}, {"zone[2].length", {"3.5"}}, {"zone[2].t_air", {"120"}},
                      {"zone[2].h_top", {"80"}},    {"zone[2].h_bottom", {"60"}}, {"zone[2].k_gas", {"3"}},
                      {"zone[2].p1_air", {"1.5"}},  {"zone[2].exhaust_m3_h", {"900"}}};
    // insert would keep an older entry on a clash, but the worked example has no zones, so each of
    // these keys is added.
    texts.insert(zones.begin(), zones.end());
    return texts;
}

/// The parameters of `texts` as the command line reads them.
DryingParams Read(const Texts& texts)
{
    // A key that is absent and a key with a blank cell both give an empty text. front() needs at
    // least one cell, which holds because PresetsWith never stores an empty list.
    const auto text = [&](std::string_view key) {
        const auto found = texts.find(key);
        return found == texts.end() ? std::string() : found->second.front();
    };
    const auto number = [&](std::string_view key) { return suite::TextToFloat(text(key)); };
    const std::size_t zones = filmdry::ZoneCount(texts);
    // ReadParams makes the whole object and ReadLine then fills in the line's part of it, so the
    // order can't be swapped. Both get the same zone count, taken from the texts beforehand.
    DryingParams params = filmdry::ReadParams(number, text, zones);
    filmdry::ReadLine(params, number, text, zones);
    return params;
}

// Gives the message of a refused source. An accepted one yields a text that no row expects, so the
// comparison fails and shows it. An exception of another type isn't caught and fails the test by
// itself.
QString Refusal(const std::string& source)
{
    try {
        suite::document::Parse(filmdry::DocumentSchema(), source, kPath);
        return "<accepted>";
    } catch (const suite::document::DocumentError& error) {
        return QString::fromStdString(error.what());
    }
}

}  // namespace

// QTest runs each private slot as a test, except that a slot ending in _data only supplies the
// rows for the slot named before that ending. A renamed test must take its _data slot along.
class TestFilmdryDocument : public QObject {
    Q_OBJECT

private slots:
    void formatOneSavesAsBefore();
    void coatingLineRoundTrip();
    void refusesZoneTables_data();
    void refusesZoneTables();
    void readsTheLine();
    void refusesAZoneWithoutAKey_data();
    void refusesAZoneWithoutAKey();
};

void TestFilmdryDocument::formatOneSavesAsBefore()
{
    // The worked example with a field changed, saved by the programs before
    // the coating line existed: its bytes as they were (test_program_documents
    // holds the whole worked example to its shipped file).
    const Texts texts = PresetsWith({{"t_air", {"95"}}, {"line_speed", {""}}, {"spec_ppm", {""}}});
    const std::string source = suite::document::Emit(filmdry::DocumentSchema(), texts);
    QVERIFY(source.starts_with("# Filmdry document: a solvent-polymer film drying in an oven\n"
                               "program = \"filmdry\"\nformat = 1\n\n"));
    // The padding before the # is part of the expected bytes, so a change to the column of the
    // notes fails here.
    QVERIFY(source.find("t_air = 95                  # [°C]\n") != std::string::npos);
    // Checks the very end of the text: a key written after target_omega1 would break it, even one
    // written blank.
    QVERIFY(source.ends_with("target_omega1 = 0.1         # [-, the mean omega1 that counts as dry]\n"));
    QVERIFY(source.find("line_speed") == std::string::npos);
    QTemporaryDir dir;
    const std::string path = dir.filePath("old.filmdry").toStdString();
    suite::document::Save(filmdry::DocumentSchema(), texts, path);
    // Compares the file on disk with the emitted text, which also catches anything changed on the
    // way to the file, such as line endings.
    QCOMPARE(suite::testing::ReadAll(QString::fromStdString(path)).toStdString(), source);
    // Read and saved again, it is the same file.
    const Texts back = suite::document::Load(filmdry::DocumentSchema(), path);
    QCOMPARE(suite::document::Emit(filmdry::DocumentSchema(), back), source);
    QCOMPARE(filmdry::ZoneCount(back), std::size_t{0});
}

void TestFilmdryDocument::coatingLineRoundTrip()
{
    const Texts texts = TwoZones();
    const std::string source = suite::document::Emit(filmdry::DocumentSchema(), texts);
    // No test asks for a format number; the zones among the texts are what turns it from 1 into 2.
    QVERIFY(source.find("\nformat = 2\n") != std::string::npos);
    QVERIFY(source.find("\nline_speed = 10             # [m/min, with zones]\n") != std::string::npos);
    // The leading line break ties the search to the start of a line. The second search needs its
    // value as well, since the zones have k_gas lines of their own, with 2 and 3.
    QVERIFY(source.find("\nt_end") == std::string::npos && source.find("\nk_gas = 1.3") == std::string::npos);
    // Zone 1 shows that a blank p1_air or exhaust_m3_h leaves no line at all, while zone 2 shows
    // both written.
    QVERIFY(source.ends_with("\n[[zone]]\n"
                             "length = 2                  # [m]\n"
                             "t_air = 60                  # [°C]\n"
                             "h_top = 40                  # [W/(m2 K)]\n"
                             "h_bottom = 40               # [W/(m2 K)]\n"
                             "k_gas = 2                   # [cm/s]\n"
                             "\n"
                             "[[zone]]\n"
                             "length = 3.5                # [m]\n"
                             "t_air = 120                 # [°C]\n"
                             "h_top = 80                  # [W/(m2 K)]\n"
                             "h_bottom = 60               # [W/(m2 K)]\n"
                             "k_gas = 3                   # [cm/s]\n"
                             "p1_air = 1.5                # [mmHg, empty: 0]\n"
                             "exhaust_m3_h = 900          # [m3/h, for the exhaust's concentration; empty: none]\n"));
    QTemporaryDir dir;
    const std::string path = dir.filePath("line.filmdry").toStdString();
    suite::document::Save(filmdry::DocumentSchema(), texts, path);
    Texts expected = texts;
    // These four are absent after loading. The blank p1_air and exhaust_m3_h of zone 1 aren't
    // written either, yet they stay in the expected texts: loading must bring them back as empty
    // cells.
    for (const char* unset : {"p_ambient", "web_width_m", "spec_mg_m2", "t_substrate_max"}) expected.erase(unset);
    const Texts back = suite::document::Load(filmdry::DocumentSchema(), path);
    QCOMPARE(back, expected);
    QCOMPARE(filmdry::ZoneCount(back), std::size_t{2});
    QCOMPARE(suite::document::Emit(filmdry::DocumentSchema(), back), source);
}

void TestFilmdryDocument::refusesZoneTables_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("message");
    const QByteArray head = "program = \"filmdry\"\nformat = 2\n";
    const QByteArray zone = "[[zone]]\nlength = 1\nt_air = 80\nh_top = 30\nh_bottom = 30\nk_gas = 1.3\n";
    QByteArray zones51 = head;
    // The head takes 2 rows and each zone 6, so table 51 begins on row 2 + 50 * 6 + 1 = 303, the
    // row in the message. A line added to either text moves the positions expected below.
    for (int k = 0; k < 51; ++k) zones51 += zone;
    QTest::newRow("51 zones") << zones51 << "line.filmdry:303:1: \"zone\" holds at most 50 tables; this is table 51.";
    for (const char* key : {"t_air", "p1_air", "h_top", "h_bottom", "k_gas", "t_end"}) {
        QTest::newRow((std::string(key) + " beside zones").c_str())
            << head + key + " = 1\n" + zone
            << QString("line.filmdry:3:1: \"%1\" has no place beside the [[zone]] tables, which replace it.").arg(key);
    }
    // Row 2 + 6 + 6 + 1 = 15. The extra line follows the second table's keys and so belongs to
    // zone[2].
    QTest::newRow("an unknown key of a zone") << head + zone + zone + "speed = 3\n"
                                              << "line.filmdry:15:1: \"zone[2].speed\" is not a key of a filmdry "
                                                 "document.";
    // Column 9 is where the value starts, after the eight characters of "t_air = "; the message
    // points at the value, not at the key.
    QTest::newRow("a zone's boolean") << head + "[[zone]]\nt_air = true\n"
                                      << "line.filmdry:4:9: \"zone[1].t_air\" must be a text or a number, not true "
                                         "or false.";
    QTest::newRow("format 3") << QByteArray("program = \"filmdry\"\nformat = 3\n")
                              << "line.filmdry:2:10: This document has format 3, but filmdry reads formats 1 and 2 "
                                 "only.";
}

void TestFilmdryDocument::refusesZoneTables()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, message);
    QCOMPARE(Refusal(source.toStdString()), message);
}

void TestFilmdryDocument::readsTheLine()
{
    const DryingParams line = Read(TwoZones());
    QCOMPARE(line.zones.size(), std::size_t{2});
    QCOMPARE(line.line_speed, 10.0);
    QCOMPARE(line.spec_ppm, 2000.0);
    QVERIFY(std::isnan(line.spec_mg_m2) && std::isnan(line.web_width_m) && std::isnan(line.t_substrate_max));
    QCOMPARE(line.p_ambient, 760.0);  // not given
    QCOMPARE(line.zones[0].length, 2.0);
    QCOMPARE(line.zones[0].p1_air, 0.0);  // not given
    QVERIFY(std::isnan(line.zones[0].exhaust_m3_h));
    const filmdry::Zone& second = line.zones[1];
    // Zone 2's seven values all differ, so two keys read into each other's fields would show.
    QCOMPARE(std::vector({second.length, second.t_air, second.h_top, second.h_bottom, second.k_gas, second.p1_air,
                          second.exhaust_m3_h}),
             std::vector({3.5, 120.0, 80.0, 60.0, 3.0, 1.5, 900.0}));
    // Validate reports a fault by throwing, so getting past this line is the check.
    filmdry::Validate(line);
    // Without zones the line's keys are not given and the top-level oven is read.
    const DryingParams oven = Read(filmdry::PresetTexts());
    QVERIFY(oven.zones.empty() && std::isnan(oven.line_speed) && std::isnan(oven.spec_ppm));
    QCOMPARE(oven.p_ambient, 760.0);
    QCOMPARE(oven.t_air, 80.0);
    QCOMPARE(filmdry::ZonePath(12, "t_air"), std::string("zone[12].t_air"));
}

void TestFilmdryDocument::refusesAZoneWithoutAKey_data()
{
    QTest::addColumn<QString>("key");
    // p1_air and exhaust_m3_h aren't listed because a zone may leave them out, as zone 1 of
    // TwoZones does.
    for (const char* key : {"length", "t_air", "h_top", "h_bottom", "k_gas"}) QTest::newRow(key) << key;
}

void TestFilmdryDocument::refusesAZoneWithoutAKey()
{
    QFETCH(QString, key);
    Texts texts = TwoZones();
    // Blanks the cell but keeps the key, in the second zone, so the message must also name the
    // right zone.
    texts["zone[2]." + key.toStdString()] = {""};
    try {
        // Read never calls Validate, so the refusal has to come from the reading itself.
        Read(texts);
        QFAIL("the zones were read");
    } catch (const suite::CalcError& e) {
        QCOMPARE(QString::fromStdString(e.message()), "zone[2]." + key + " must be given");
    }
}

QTEST_APPLESS_MAIN(TestFilmdryDocument)
#include "test_filmdry_document.moc"

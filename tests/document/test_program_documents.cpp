/*
 * Checks the document schemas and presets of five programs in three ways: against key lists
 * written out by hand, against the shipped example files, and by saving and loading changed texts.
 * The data functions supply program names as rows, and ProgramNamed turns a name into the two
 * functions that yield its schema and presets. Both the key order and the exact bytes of the
 * example files count, so a change to a schema or to the written format shows up here as a
 * failure.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "boilmix_document.h"
#include "filmdry_document.h"
#include "freevol_document.h"
#include "phimix_document.h"
#include "transfit_document.h"

using suite::document::Schema;
using suite::document::Texts;

namespace {

struct Program {
    const Schema& (*schema)();
    const Texts& (*presets)();
};

// An unknown name gets phimix. The comparison of schema.program in keysAsUsersWriteThem exposes a
// missing branch, provided that the new program has a row there.
Program ProgramNamed(const QString& name)
{
    if (name == "transfit") return {transfit::DocumentSchema, transfit::PresetTexts};
    if (name == "boilmix") return {boilmix::DocumentSchema, boilmix::PresetTexts};
    if (name == "freevol") return {freevol::DocumentSchema, freevol::PresetTexts};
    if (name == "filmdry") return {filmdry::DocumentSchema, filmdry::PresetTexts};
    return {phimix::DocumentSchema, phimix::PresetTexts};
}

// Feeds the worked example and round trip tests. The key lists have rows of their own, so a new
// program must be added there as well as here and in ProgramNamed.
const QStringList kPrograms{"transfit", "boilmix", "freevol", "phimix", "filmdry"};

/// Texts that a document must carry through unchanged.
const std::vector<std::string> kOddTexts{
    "",           "abc", "1e400", std::string(32767, 'w'), "\"quoted\"", "back\\slash", "\xC3\xA9\xE2\x84\x83\xF0\x9F\x98\x80",
    "tab\tand\nline", ".5",  "7,99",  "+1",                   "0x1F",      "-0.0",       "# [set1]",
};

/// `texts` as a document gives them back: without the empty texts of the
/// keys a later format brought (filmdry's coating line), which mean "not
/// given" and are left out.
Texts WrittenTexts(const Schema& schema, Texts texts)
{
    // The texts arrive by value, so erasing entries leaves the caller's set whole. A key of format
    // 1 stays even when its text is empty.
    for (const auto& key : schema.keys) {
        const auto found = texts.find(key.path);
        if (key.format > 1 && found != texts.end() && found->second.front().empty()) texts.erase(found);
    }
    return texts;
}

}  // namespace

class TestProgramDocuments : public QObject {
    Q_OBJECT

private slots:
    void keysAsUsersWriteThem_data();
    void keysAsUsersWriteThem();
    void workedExampleIsThePresets_data();
    void workedExampleIsThePresets();
    void everyFieldChangedComesBack_data();
    void everyFieldChangedComesBack();
};

// Keys are listed in schema order, an array as its path with the number of cells in brackets, so
// omega[40] is one key of 40 texts. The fixed column repeats the plain paths of the locked keys in
// that same order.
void TestProgramDocuments::keysAsUsersWriteThem_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("fixed");
    // The keys without a preset: the names chosen from the property data, and
    // filmdry's coating line, which the worked example leaves out.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("transfit") << "transfit"
                              << QStringList{"count", "save_file_name", "omega[40]", "set1.dconst", "set1.omega_g",
                                             "set1.d[40]", "set2.dconst", "set2.omega_g", "set2.d[40]"}
                              << QStringList{"count", "set1.dconst", "set1.omega_g", "set2.dconst", "set2.omega_g"}
                              << QStringList{};
    QTest::newRow("boilmix") << "boilmix"
                             << QStringList{"solvent1_name", "solvent2_name", "phi1", "phi2", "chi13", "chi23", "chi12",
                                            "antoine_a1", "antoine_b1", "antoine_c1", "antoine_a2", "antoine_b2",
                                            "antoine_c2", "m1", "m2", "rho1", "rho2"}
                             << QStringList{"antoine_a1", "antoine_b1", "antoine_c1", "antoine_a2", "antoine_b2",
                                            "antoine_c2", "m1", "m2"}
                             << QStringList{"solvent1_name", "solvent2_name"};
    QTest::newRow("freevol") << "freevol"
                             << QStringList{"pair_name", "m1", "v1_star", "k11_gamma", "k21_minus_tg1", "d0", "m2j",
                                            "v2_star", "k12_gamma", "k22_minus_tg2", "chi", "e", "rho_s", "rho_p", "t",
                                            "omega1[12]"}
                             << QStringList{"m1", "v1_star", "k11_gamma", "k21_minus_tg1", "d0", "m2j", "v2_star",
                                            "k12_gamma", "k22_minus_tg2", "chi", "e", "rho_s", "rho_p"}
                             << QStringList{"pair_name"};
    QTest::newRow("phimix") << "phimix" << QStringList{"c1", "c2", "rho1", "rho2", "rho_p"} << QStringList{"c1", "c2"}
                            << QStringList{};
    // These two lists serve twice: joined with the names and the remaining keys they give the full
    // order, and on their own they are the 23 fixed keys. A key added to either is therefore
    // expected to be fixed.
    const QStringList filmdrySolvent{"m1",           "rho_s",       "antoine_a", "antoine_b", "antoine_c",
                                     "antoine_tmin", "antoine_tmax", "latent_heat", "v1_star", "k11_gamma",
                                     "k21_minus_tg1"};
    const QStringList filmdryPolymer{"m2j", "rho_p", "v2_star", "k12_gamma", "k22_minus_tg2", "chi",
                                     "chi_tmin", "chi_tmax", "chi_phi2_min", "chi_phi2_max", "d0", "e"};
    QTest::newRow("filmdry") << "filmdry"
                             << QStringList{"solvent_name"} + filmdrySolvent + QStringList{"polymer_name"} +
                                    filmdryPolymer +
                                    QStringList{"thickness", "omega1",   "cp_film", "substrate_thickness",
                                                "rho_substrate", "cp_substrate", "t_film", "t_air", "p1_air",
                                                "h_top", "h_bottom", "k_gas", "isothermal", "d_model",
                                                "d_constant", "t_end", "target_omega1", "line_speed",
                                                "p_ambient", "web_width_m", "spec_ppm", "spec_mg_m2",
                                                "t_substrate_max"}
                             << filmdrySolvent + filmdryPolymer
                             << QStringList{"solvent_name", "polymer_name", "line_speed", "p_ambient", "web_width_m",
                                            "spec_ppm", "spec_mg_m2", "t_substrate_max"};
}

void TestProgramDocuments::keysAsUsersWriteThem()
{
    QFETCH(QString, program);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, fixed);
    QFETCH(QStringList, names);
    const Program p = ProgramNamed(program);
    const Schema& schema = p.schema();
    QCOMPARE(QString::fromUtf8(schema.program.data(), schema.program.size()), program);
    QStringList written, locked;
    for (const auto& key : schema.keys) {
        const QString path = QString::fromUtf8(key.path.data(), key.path.size());
        written << (key.cells > 0 ? QString("%1[%2]").arg(path).arg(key.cells) : path);
        if (key.fixed) locked << path;
        QVERIFY2(key.unit.starts_with('[') && key.unit.ends_with(']'), key.path.data());
        // Every other key has its preset: one text, or one a cell.
        const auto preset = p.presets().find(key.path);
        // This works in both directions: a key without a preset must be listed in names, and a
        // listed key must not have gained one.
        QCOMPARE(preset == p.presets().end(), names.contains(path));
        if (preset != p.presets().end())
            QCOMPARE(preset->second.size(), static_cast<std::size_t>(key.cells > 0 ? key.cells : 1));
    }
    QCOMPARE(written, keys);
    QCOMPARE(locked, fixed);
    // The loop looks only at keys of the schema, so a preset under a stray key would pass it
    // unseen; the count catches that. For boilmix, 17 keys less 2 names leave 15 presets.
    QCOMPARE(p.presets().size(), schema.keys.size() - names.size());
}

void TestProgramDocuments::workedExampleIsThePresets_data()
{
    QTest::addColumn<QString>("program");
    for (const QString& program : kPrograms) QTest::newRow(program.toUtf8().constData()) << program;
}

void TestProgramDocuments::workedExampleIsThePresets()
{
    QFETCH(QString, program);
    const Program p = ProgramNamed(program);
    // The macro must expand to a quoted string, since it is joined to the literal beside it. The
    // program's name serves as the file extension, as in worked-example.boilmix.
    const QString path = QString(SUITE_EXAMPLES_DIR "/worked-example.") + program;
    QCOMPARE(suite::document::Load(p.schema(), path.toStdString()), p.presets());
    // The shipped file is what Save writes today, so it shows the format as it is.
    QFile file(path);
    // Opened without text mode, so line ends are compared as they stand on disk. When Emit's
    // output changes, the example files have to change with it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), suite::document::Emit(p.schema(), p.presets()));
}

void TestProgramDocuments::everyFieldChangedComesBack_data()
{
    workedExampleIsThePresets_data();
}

void TestProgramDocuments::everyFieldChangedComesBack()
{
    QFETCH(QString, program);
    const Program p = ProgramNamed(program);
    Texts texts = p.presets();
    // Adds a single empty text only where the key is absent and leaves presets alone. Without it
    // the keys that have no preset would never be written and read back.
    for (const auto& key : p.schema().keys) texts.try_emplace(std::string(key.path), 1, "");  // the keys without a preset
    // Runs on across keys, so the 14 odd texts are dealt out in turn and start over after the
    // last. A program with few texts meets only the first ones: phimix, with five, never gets past
    // the fifth.
    std::size_t next = 0;
    for (auto& [key, cells] : texts) {
        // A boolean is flipped instead, and uses up no odd text. FindKey's result is used
        // unchecked, which relies on every preset key being in the schema.
        if (suite::document::FindKey(p.schema(), key)->boolean) {
            cells.front() = cells.front() == "true" ? "false" : "true";
            continue;
        }
        for (std::string& text : cells) {
            const std::string& odd = kOddTexts[next++ % kOddTexts.size()];
            // The prefix guarantees a real change: a key that starts empty and draws the empty
            // text becomes "changed ", with its trailing space. Otherwise a loader that returned
            // the old text would go unnoticed.
            text = odd != text ? odd : "changed " + odd;
        }
    }
    // The directory and the saved file vanish when this object goes out of scope, so the load has
    // to happen within this function.
    QTemporaryDir dir;
    const std::string path = dir.filePath("system." + program).toStdString();
    suite::document::Save(p.schema(), texts, path);
    QCOMPARE(suite::document::Load(p.schema(), path), WrittenTexts(p.schema(), texts));
}

QTEST_APPLESS_MAIN(TestProgramDocuments)
#include "test_program_documents.moc"

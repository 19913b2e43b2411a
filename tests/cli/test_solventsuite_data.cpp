// The built tool with the property data: named solvents and pairs against
// the same constants typed with --set, the Antoine range warning, names it
// does not know, `solventsuite data`, and the user's own file, with the
// refusals that name its rows.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The defaults stand for a run that never started or timed out: RunTool then returns {}, and -1
// matches none of the exit codes these tests expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs the tool with `arguments`; `userData` is XDG_DATA_HOME when given.
Run RunTool(const QStringList& arguments, const QString& userData = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only this variable is changed, in a copy of the environment. Without `userData` the child
    // inherits the test's own environment as it is.
    if (!userData.isEmpty()) environment.insert("XDG_DATA_HOME", userData);
    process.setProcessEnvironment(environment);
    process.start(SOLVENTSUITE_PATH, arguments);
    // The limit is 60,000 ms. On a timeout the early return destroys `process`, and QProcess kills
    // a child that is still running.
    if (!process.waitForStarted() || !process.waitForFinished(60000)) return {};
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is reported as -1
    // too. Both streams are read after the child has ended, so they are complete.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Repeats the option before each setting: {"m1=1", "m2=2"} becomes --set m1=1 --set m2=2.
QStringList Sets(const QStringList& settings)
{
    QStringList arguments;
    for (const QString& setting : settings) arguments << "--set" << setting;
    return arguments;
}

/// A folder for XDG_DATA_HOME whose user file holds `bytes`.
void WriteUserFile(const QTemporaryDir& home, const QByteArray& bytes)
{
    // QFile::open creates a file but no folders, so the path has to exist first. The file is
    // closed when this helper returns, so a tool started afterwards reads all the bytes.
    QVERIFY(QDir(home.path()).mkpath("solvent-polymer-calculators"));
    QFile file(home.filePath("solvent-polymer-calculators/properties.toml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Acetone and methanol as the data give them, typed: Poling's Antoine sets,
// M from the formula, the CRC's densities.
const QStringList kAcetoneMethanolTyped = {
    "antoine_a1=7.09350", "antoine_b1=1197.01", "antoine_c1=228.060", "m1=58.080", "rho1=0.7845",
    "antoine_a2=8.07787", "antoine_b2=1580.08", "antoine_c2=239.500", "m2=32.042", "rho2=0.7914"};

// The worked examples' values of keys that named solvents and pairs leave
// unfilled, given so that a named run may use them: boilmix's χ's, filmdry's
// pair and its solvent's free-volume set and ΔHv, and ρp.
const QStringList kWorkedChis = Sets({"chi13=0.354", "chi23=0.34", "chi12=1.0"});
const QStringList kWorkedPair = Sets({"chi=0.354", "d0=0.000482", "e=0", "m2j=163.6"});
const QStringList kWorkedSolvent = Sets({"latent_heat=360", "v1_star=0.917", "k11_gamma=0.00145",
                                         "k21_minus_tg1=-86.32"});
const QStringList kWorkedRhoP = Sets({"rho_p=1.0"});

// A user's file of rows that leave keys unfilled, whatever the shipped data
// hold: a solvent with no free-volume set and no ΔHv, a polymer with no
// density, and toluene's pair with it that has no χ (the numbers only show
// the form; the Tb is the one the Antoine set gives).
const QByteArray kIncompleteRows = "format = 1\n[sources]\nmine = \"my notebook\"\n"
                                   "[[solvents]]\nname = \"my solvent\"\nformula = \"C6H10O\"\n"
                                   "density_g_cm3 = 0.95\ndensity_t_c = 20\ndensity_source = \"mine\"\n"
                                   "antoine_a_mmhg = 7.0\nantoine_b_c = 1500\nantoine_c_c = 200\n"
                                   "antoine_source = \"mine\"\nantoine_tmin_c = 20\nantoine_tmax_c = 160\n"
                                   "antoine_range_source = \"mine\"\ntb_c = 164.15\ntb_source = \"mine\"\n"
                                   "[[polymers]]\nname = \"my polymer\"\nv2_star_cm3_g = 0.8\n"
                                   "k12_gamma_cm3_g_k = 5e-4\nk22_minus_tg2_k = -300\n"
                                   "free_volume_source = \"mine\"\n"
                                   "[[pairs]]\nsolvent = \"toluene\"\npolymer = \"my polymer\"\n"
                                   "d0_cm2_s = 4e-4\ne_kcal_mol = 0\nxi = 0.8\nfree_volume_source = \"mine\"\n";

/// The refusal of a named run whose `keys` the data leave unfilled.
QByteArray Unfilled(const QByteArray& keys, const QByteArray& system, const QByteArray& first)
{
    return "solventsuite: the property data have no value of " + keys + " for " + system +
           ", and the worked example's would be used: give " + (keys.contains(' ') ? "each" : "it") +
           " with --set (--set " + first + "=…)\n";
}

}  // namespace

class TestSolventsuiteData : public QObject {
    Q_OBJECT

private slots:
    void namedRowsEqualTypedConstants_data();
    void namedRowsEqualTypedConstants();
    void setOverridesANamedRowWhereverItStands();
    void outsideTheAntoineRangeIsAWarning();
    void unknownNamesAreUsageErrors_data();
    void unknownNamesAreUsageErrors();
    void dataListsEveryValueWithItsSource();
    void dataAsJson();
    void userRowsAreUsed();
    void badUserFileIsNamedOnceAndLeftOut();
    void refusalsNameTheRowsOfTheFiles_data();
    void refusalsNameTheRowsOfTheFiles();
    void namesRefuseKeysTheDataLeaveUnfilled_data();
    void namesRefuseKeysTheDataLeaveUnfilled();
    void documentsRecordTheNames_data();
    void documentsRecordTheNames();
};

void TestSolventsuiteData::namedRowsEqualTypedConstants_data()
{
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("typed");
    const QStringList grid = {"--phi1", "0.1:0.5:0.2", "--phi2", "0.3647:0.3647:1"};
    QTest::newRow("boilmix acetone, methanol")
        << (QStringList{"boilmix", "--solvent1", "acetone", "--solvent2", "methanol"} + kWorkedChis + grid)
        << (QStringList{"boilmix"} + Sets(kAcetoneMethanolTyped) + grid);
    QTest::newRow("boilmix by other names, any case")
        << (QStringList{"boilmix", "--solvent1", "MEK", "--solvent2", "thf"} + kWorkedChis)
        << (QStringList{"boilmix"} + Sets({"antoine_a1=7.01370", "antoine_b1=1232.63", "antoine_c1=218.690",
                                           "m1=72.107", "rho1=0.7999", "antoine_a2=6.99652", "antoine_b2=1203.11",
                                           "antoine_c2=226.355", "m2=72.107", "rho2=0.8833"}));
    // Zielinski and Duda's toluene in poly(vinyl acetate); M2j from ξ 0.82,
    // ρp given as the preset's, whether or not the data have one for PVAc.
    const QStringList rows = {"--t", "30:50:10", "--omega1", "0.1:0.4:0.1"};
    QTest::newRow("freevol toluene/PVAc")
        << (QStringList{"freevol", "--pair", "toluene/PVAc"} + kWorkedRhoP + rows)
        << (QStringList{"freevol"} +
            Sets({"m1=92.141", "v1_star=0.917", "k11_gamma=1.45e-3", "k21_minus_tg1=-86.32", "d0=4.82e-4",
                  "m2j=141.54", "v2_star=0.728", "k12_gamma=4.33e-4", "k22_minus_tg2=-258.2", "chi=0.5", "e=0",
                  "rho_s=0.8623"}) +
            rows);
    // The same in filmdry: the solvent's group, the polymer's and the pair's.
    const QStringList times = {"--times", "0:600:300"};
    QTest::newRow("filmdry toluene in PVAc")
        << (QStringList{"filmdry", "--solvent", "toluene", "--polymer", "PVAc"} + kWorkedRhoP + times)
        << (QStringList{"filmdry"} +
            Sets({"m1=92.141", "rho_s=0.8623", "antoine_a=6.92553", "antoine_b=1327.62", "antoine_c=217.625",
                  "latent_heat=360", "v1_star=0.917", "k11_gamma=1.45e-3", "k21_minus_tg1=-86.32", "v2_star=0.728",
                  "k12_gamma=4.33e-4", "k22_minus_tg2=-258.2", "chi=0.5", "d0=4.82e-4", "e=0", "m2j=141.54"}) +
            times);
}

void TestSolventsuiteData::namedRowsEqualTypedConstants()
{
    QFETCH(QStringList, named);
    QFETCH(QStringList, typed);
    const Run byName = RunTool(named);
    const Run byHand = RunTool(typed);
    QCOMPARE(byName.exitCode, 0);
    QCOMPARE(byName.err, byHand.err);  // nothing, or filmdry's dry time
    // The comparison is byte for byte, so a constant that is off by enough to change one printed
    // digit fails the row.
    QCOMPARE(byName.out, byHand.out);
    // More than one line break means a header and at least one row, so two empty outputs cannot
    // pass as equal.
    QVERIFY(byName.out.count('\n') > 1);
}

// A named row fills its keys before every --set, even one given first.
void TestSolventsuiteData::setOverridesANamedRowWhereverItStands()
{
    const Run named = RunTool(QStringList{"boilmix", "--set", "m1=100", "--solvent1", "acetone", "--solvent2",
                                          "methanol"} + kWorkedChis);
    QStringList typed = kAcetoneMethanolTyped;
    typed.replace(3, "m1=100");
    const Run byHand = RunTool(QStringList{"boilmix"} + Sets(typed));
    QCOMPARE(named.exitCode, 0);
    QCOMPARE(named.out, byHand.out);
    QVERIFY(named.out !=
            RunTool(QStringList{"boilmix", "--solvent1", "acetone", "--solvent2", "methanol"} + kWorkedChis).out);
}

// Acetone with water in a polymer, φ2 0.2: at φ1 0.3 it boils near 83 °C,
// above the 77.50 °C where Poling's acetone set ends, and is computed all
// the same, with a warning; at φ1 0.5, near 76 °C, it is within the range.
void TestSolventsuiteData::outsideTheAntoineRangeIsAWarning()
{
    const Run run = RunTool(QStringList{"boilmix", "--solvent1", "acetone", "--solvent2", "water", "--phi1",
                                        "0.3:0.5:0.2", "--phi2", "0.2:0.2:1", "--digits", "4"} + kWorkedChis);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    const QList<QByteArray> low = lines[1].split(',');
    QCOMPARE(low.size(), 7);
    QVERIFY2(low[3].toDouble() > 77.5, lines[1]);
    QVERIFY2(low[6].startsWith("warning: " + low[3]) &&
                 low[6].endsWith(" °C is above the range of acetone's Antoine constants (-25.77 to 77.50 °C)"),
             lines[1]);
    QVERIFY2(lines[2].endsWith(','), lines[2]);  // within both ranges: no status
}

void TestSolventsuiteData::unknownNamesAreUsageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // The message is compared whole, so the suggestions, their order and the final line break are
    // all fixed. One near name gives one suggestion.
    QTest::newRow("typo") << QStringList{"boilmix", "--solvent1", "tolune"}
                          << QByteArray("solventsuite: --solvent1: No solvent is named \"tolune\" in the property "
                                        "data; did you mean \"toluene\"?\n");
    // "xylene" is no name by itself but is part of two, and both are offered.
    QTest::newRow("part of names") << QStringList{"boilmix", "--solvent2", "xylene"}
                                   << QByteArray("solventsuite: --solvent2: No solvent is named \"xylene\" in the "
                                                 "property data; did you mean \"o-xylene\" or \"p-xylene\"?\n");
    // The solvent half is known, so the message is about the polymer alone. Nothing is suggested
    // for "PS", and the sentence ends after "data".
    QTest::newRow("pair's polymer") << QStringList{"freevol", "--pair", "toluene/PS"}
                                    << QByteArray("solventsuite: --pair: No polymer is named \"PS\" in the property "
                                                  "data.\n");
    QTest::newRow("filmdry's polymer") << QStringList{"filmdry", "--polymer", "PS"}
                                       << QByteArray("solventsuite: --polymer: No polymer is named \"PS\" in the "
                                                     "property data.\n");
    // Toluene is a known solvent, yet --pair refuses it because the slash and the polymer are
    // missing.
    QTest::newRow("pair without slash") << QStringList{"freevol", "--pair", "toluene"}
                                        << QByteArray("solventsuite: --pair: \"toluene\" is not a pair: name it "
                                                      "SOLVENT/POLYMER.\n");
}

void TestSolventsuiteData::unknownNamesAreUsageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run run = RunTool(arguments);
    // A name that is not known ends the run with exit code 1 and no table, where a user file that
    // cannot be read gives `data` exit code 2.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, message);
    QVERIFY(run.out.isEmpty());
}

void TestSolventsuiteData::dataListsEveryValueWithItsSource()
{
    const Run run = RunTool({"data"});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.first(), "table,name,key,value,unit,source,citation");
    // The citation contains commas and is therefore quoted, as CSV requires.
    QVERIFY(lines.contains("solvents,toluene,antoine_a_mmhg,6.92553,log10 mmHg,poling_2001,\"B. E. Poling, J. M. "
                           "Prausnitz, J. P. O'Connell, The Properties of Gases and Liquids, 5th ed., McGraw-Hill, New "
                           "York, 2001, Appendix A, Antoine constants; converted to mmHg and °C\""));
    // A row that only identifies a substance leaves unit, source and citation empty, hence the
    // three commas at the end.
    QVERIFY(lines.contains("solvents,water,cas,7732-18-5,,,"));
    int values = 0;
    for (const QByteArray& line : lines.mid(1)) {
        // This plain split also cuts quoted citations at their commas. That touches only cells
        // from index 6 on, so the check below asks for more than six cells and not for exactly
        // seven.
        const QList<QByteArray> cells = line.split(',');
        // An empty unit marks a row that needs no source; each row with a unit must have both
        // source and citation.
        if (cells[4].isEmpty()) continue;  // a name, CAS number or formula
        ++values;
        QVERIFY2(!cells[5].isEmpty() && cells.size() > 6 && !cells[6].isEmpty(), line);
    }
    // Keeps the loop from passing without having checked anything, as it would if the list or its
    // unit column came out empty.
    QVERIFY(values > 100);
}

void TestSolventsuiteData::dataAsJson()
{
    const Run run = RunTool({"data", "--json"});
    QCOMPARE(run.exitCode, 0);
    // Output that is no JSON array gives an empty array here, and the test then fails at foundM2j.
    const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
    bool foundM2j = false;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        // The row carries the polymer's full name, though --pair also accepts toluene/PVAc.
        if (row["name"] == "toluene/poly(vinyl acetate)" && row["key"] == "m2j_g_mol") {
            foundM2j = true;
            QCOMPARE(row["value"].toDouble(), 141.54);
            QCOMPARE(row["unit"].toString(), "g/mol");
            // M2j is calculated, so its citation starts with the formula before it names the
            // paper.
            QVERIFY(row["citation"].toString().startsWith("from xi: M1·V1*/(xi·V2*); J. M. Zielinski"));
        }
    }
    QVERIFY(foundM2j);
}

void TestSolventsuiteData::userRowsAreUsed()
{
    QTemporaryDir home;
    WriteUserFile(home, "[sources]\nmine = \"my measurement\"\n"
                        "[[solvents]]\nname = \"acetone\"\nformula = \"C3H6O\"\ndensity_g_cm3 = 0.79\n"
                        "density_t_c = 20\ndensity_source = \"mine\"\n"
                        "antoine_a_mmhg = 7.1\nantoine_b_c = 1200\nantoine_c_c = 228\nantoine_source = \"mine\"\n"
                        "antoine_tmin_c = -20\nantoine_tmax_c = 80\nantoine_range_source = \"mine\"\n"
                        "tb_c = 56.4\ntb_source = \"mine\"\n");
    const Run named =
        RunTool(QStringList{"boilmix", "--solvent1", "acetone", "--solvent2", "methanol"} + kWorkedChis, home.path());
    QStringList typed = kAcetoneMethanolTyped;
    typed.replace(0, "antoine_a1=7.1");
    typed.replace(1, "antoine_b1=1200");
    typed.replace(2, "antoine_c1=228");
    typed.replace(4, "rho1=0.79");
    QCOMPARE(named.exitCode, 0);
    QVERIFY2(named.err.isEmpty(), named.err);
    QCOMPARE(named.out, RunTool(QStringList{"boilmix"} + Sets(typed)).out);
}

void TestSolventsuiteData::badUserFileIsNamedOnceAndLeftOut()
{
    QTemporaryDir home;
    WriteUserFile(home, "[[solvents]]\nname = acetone\n");
    const QByteArray message = "solventsuite: " + home.filePath("solvent-polymer-calculators/properties.toml").toUtf8() +
                               ":2:8: ";
    const Run named =
        RunTool(QStringList{"boilmix", "--solvent1", "acetone", "--solvent2", "methanol"} + kWorkedChis, home.path());
    QCOMPARE(named.exitCode, 0);
    QVERIFY2(named.err.startsWith(message) && named.err.endsWith(" (your rows there are left out)\n"), named.err);
    QCOMPARE(named.err.count('\n'), 1);
    QCOMPARE(named.out, RunTool(QStringList{"boilmix"} + Sets(kAcetoneMethanolTyped)).out);
    const Run listed = RunTool({"data"}, home.path());
    QCOMPARE(listed.exitCode, 2);
    QVERIFY2(listed.err.startsWith(message), listed.err);
    QCOMPARE(listed.out, RunTool({"data"}).out);
}

void TestSolventsuiteData::refusalsNameTheRowsOfTheFiles_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // %1 the user's file, %2 the shipped one; "line N" any line
    // A solvent whose Antoine C of 55 °C filmdry refuses for a film that
    // starts at -60 °C, where C + T would reach 0 (the numbers only show
    // the form; its Tb is the one these constants give).
    const QByteArray lowC = "format = 1\n[sources]\nmine = \"my notebook\"\n"
                            "[[solvents]]\nname = \"low C\"\nformula = \"C6H10O\"\n"
                            "density_g_cm3 = 0.95\ndensity_t_c = 20\ndensity_source = \"mine\"\n"
                            "antoine_a_mmhg = 7.0\nantoine_b_c = 1500\nantoine_c_c = 55\nantoine_source = \"mine\"\n"
                            "antoine_tmin_c = 20\nantoine_tmax_c = 160\nantoine_range_source = \"mine\"\n"
                            "tb_c = 309.15\ntb_source = \"mine\"\n";
    const QStringList coldFilm =
        QStringList{"filmdry", "--solvent", "low c", "--set", "t_film=-60"} + kWorkedSolvent + kWorkedPair;
    QTest::newRow("a user's value")
        << lowC << coldFilm << 2
        << "antoine_c must be greater than 60 (it is 55) (antoine_c from row 'low C' of %1, line 4)";
    QTest::newRow("a user's value replaced by --set")
        << lowC << (coldFilm + QStringList{"--set", "antoine_c=55"}) << 2
        << "antoine_c must be greater than 60 (it is 55)";
    QTest::newRow("a shipped value")
        << QByteArray() << QStringList{"filmdry", "--solvent", "toluene", "--set", "t_film=-250"} + kWorkedPair << 2
        << "antoine_c must be greater than 250 (it is 217.625) (antoine_c from row 'toluene' of %2, line N)";
    QTest::newRow("a name twice in the user's file")
        << lowC + "[[solvents]]\nname = \"LOW C\"\nformula = \"H2O\"\ndensity_g_cm3 = 1\ndensity_t_c = 20\n"
                  "density_source = \"mine\"\n"
        << QStringList{"boilmix", "--solvent1", "acetone", "--solvent2", "methanol"} + kWorkedChis << 0
        << "%1:19:1: \"LOW C\" names two solvents, this one and the one at %1:4:1. (your rows there are left out)";
}

void TestSolventsuiteData::refusalsNameTheRowsOfTheFiles()
{
    QFETCH(QByteArray, user);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir home;
    if (!user.isEmpty()) WriteUserFile(home, user);
    const QString userFile = home.filePath("solvent-polymer-calculators/properties.toml");
    // The shipped file is in $SOLVENTSUITE_DATA (ctest sets it), else beside the tool.
    const QString dataFolder = qEnvironmentVariable("SOLVENTSUITE_DATA");
    const QString beside = QFileInfo(SOLVENTSUITE_PATH).absolutePath() + "/../share/solvent-polymer-calculators";
    const QString shipped = QDir::cleanPath(dataFolder.isEmpty() ? beside : dataFolder) + "/properties.toml";
    const Run run = RunTool(arguments, home.path());
    QCOMPARE(run.exitCode, exitCode);
    QString err = QString::fromUtf8(run.err);
    if (message.contains("line N)")) err.replace(QRegularExpression("line \\d+\\)"), "line N)");
    QCOMPARE(err, "solventsuite: " + message.replace("%1", userFile).replace("%2", shipped) + "\n");
}

void TestSolventsuiteData::namesRefuseKeysTheDataLeaveUnfilled_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("refusal");  // empty: the run goes ahead
    const QStringList film = {"filmdry", "--solvent", "my solvent", "--polymer", "my polymer"};
    const QByteArray filmSystem = "my solvent in my polymer";
    QTest::newRow("filmdry: solvent, polymer and pair")
        << film
        << Unfilled("latent_heat, v1_star, k11_gamma, k21_minus_tg1, rho_p, chi, d0, e and m2j", filmSystem,
                    "latent_heat");
    QTest::newRow("filmdry: a solvent alone leaves the pair's keys")
        << QStringList{"filmdry", "--solvent", "my solvent"}
        << Unfilled("latent_heat, v1_star, k11_gamma, k21_minus_tg1, chi, d0, e and m2j", "my solvent", "latent_heat");
    QTest::newRow("filmdry: a polymer alone leaves the pair's keys")
        << QStringList{"filmdry", "--polymer", "my polymer"} << Unfilled("rho_p, chi, d0, e and m2j", "my polymer", "rho_p");
    QTest::newRow("filmdry: --set and --sweep give keys")
        << film + Sets({"latent_heat=360", "v1_star=0.917"}) + QStringList{"--sweep", "chi=0.3:0.4:0.1"}
        << Unfilled("k11_gamma, k21_minus_tg1, rho_p, d0, e and m2j", filmSystem, "k11_gamma");
    const QStringList allButE = kWorkedSolvent + kWorkedRhoP + Sets({"chi=0.354", "d0=0.000482", "m2j=163.6"});
    QTest::newRow("filmdry: one key left") << film + allButE << Unfilled("e", filmSystem, "e");
    QTest::newRow("filmdry: a refused document is not written")
        << film + allButE + QStringList{"--write-document", "never.filmdry"} << Unfilled("e", filmSystem, "e");
    QTest::newRow("filmdry: every key given") << film + allButE + Sets({"e=0", "t_end=60"}) << QByteArray();
    QTest::newRow("boilmix: solvent 1") << QStringList{"boilmix", "--solvent1", "my solvent"}
                                        << Unfilled("chi13 and chi12", "my solvent", "chi13");
    QTest::newRow("boilmix: both solvents")
        << QStringList{"boilmix", "--solvent1", "my solvent", "--solvent2", "methanol"}
        << Unfilled("chi13, chi12 and chi23", "my solvent and methanol", "chi13");
    QTest::newRow("boilmix: solvent 2, chi23 given")
        << QStringList{"boilmix", "--solvent2", "my solvent", "--set", "chi23=0.4"}
        << Unfilled("chi12", "my solvent", "chi12");
    QTest::newRow("boilmix: the χ's given")
        << QStringList{"boilmix", "--solvent1", "my solvent", "--solvent2", "methanol"} + kWorkedChis << QByteArray();
    QTest::newRow("freevol: pair") << QStringList{"freevol", "--pair", "toluene/my polymer"}
                                   << Unfilled("rho_p and chi", "toluene/my polymer", "rho_p");
    QTest::newRow("freevol: the rest given")
        << QStringList{"freevol", "--pair", "toluene/my polymer"} + kWorkedRhoP + Sets({"chi=0.4"}) << QByteArray();
}

// Once a name is chosen, a key of its group that the data do not fill would
// keep the worked example's value: the run is refused unless it is given.
void TestSolventsuiteData::namesRefuseKeysTheDataLeaveUnfilled()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, refusal);
    QTemporaryDir home;
    WriteUserFile(home, kIncompleteRows);
    for (QString& argument : arguments)
        if (argument.endsWith(".filmdry")) argument = home.filePath(argument);
    const Run run = RunTool(arguments, home.path());
    if (refusal.isEmpty()) {
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains("no value of"), run.err);
        QVERIFY(!run.out.isEmpty());
        return;
    }
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, refusal);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(home.filePath("never.filmdry")));
}

void TestSolventsuiteData::documentsRecordTheNames_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");  // in the document written
    // Every key of the worked example's document counts as given.
    QTest::newRow("filmdry over a document")
        << QStringList{"filmdry", "--document", "WORKED", "--solvent", "MY SOLVENT", "--polymer", "my polymer"}
        << QStringList{"solvent_name = \"my solvent\"", "polymer_name = \"my polymer\"", "antoine_c = 200"};
    QTest::newRow("boilmix") << QStringList{"boilmix", "--solvent1", "my solvent", "--solvent2", "Methanol"} + kWorkedChis
                             << QStringList{"solvent1_name = \"my solvent\"", "solvent2_name = \"methanol\""};
    QTest::newRow("freevol") << QStringList{"freevol", "--pair", "toluene/my polymer"} + kWorkedRhoP +
                                    Sets({"chi=0.4"})
                             << QStringList{"pair_name = \"toluene/my polymer\"", "v2_star = 0.8"};
}

void TestSolventsuiteData::documentsRecordTheNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QTemporaryDir home;
    WriteUserFile(home, kIncompleteRows);
    const QString program = arguments.first();
    const QString worked = home.filePath("worked." + program);
    QCOMPARE(RunTool({program, "--write-document", worked}).exitCode, 0);
    arguments.replaceInStrings("WORKED", worked);
    const QString named = home.filePath("named." + program);
    const Run written = RunTool(arguments + QStringList{"--write-document", named}, home.path());
    QVERIFY2(written.exitCode == 0, written.err);
    QFile file(named);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : lines)
        QVERIFY2(text.contains(QRegularExpression("^" + QRegularExpression::escape(line) + " +#",
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(line + " not in\n" + text));
    // Read back without the names, they stay: what the document holds is the user's.
    const QString again = home.filePath("again." + program);
    QCOMPARE(RunTool({program, "--document", named, "--write-document", again}).exitCode, 0);
    QFile reread(again);
    QVERIFY(reread.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(reread.readAll()), text);
}

// Provides a QCoreApplication without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TestSolventsuiteData)
#include "test_solventsuite_data.moc"

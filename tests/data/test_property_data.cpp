// The shipped property file against its schema and a physical fact per row,
// the user's file over it, and the lookups by name.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "data_files.h"
#include "property_data.h"

using namespace suite::data;

namespace {

// The path is set by the build. It is also the file name that Parse puts before line and column in
// its messages, which is why some expected messages below are built from the same macro.
const std::string kShipped = SHIPPED_PROPERTIES;

// A file that can't be read gives an empty text, which then fails the tests that look for rows in
// it.
std::string ReadShipped()
{
    QFile file(QString::fromStdString(kShipped));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// The checks return from this helper only: a failed write marks the running test as failed, but
// the caller goes on to its next line.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// The message Combine(shipped, `user`) refuses `user` with; empty when it is used.
QString UserFault(const QByteArray& user)
{
    // Faults of syntax come from Parse and faults of schema or of names from either step; both
    // arrive as DataError. "user.toml" is just the name the messages carry, as no such file is
    // written.
    try {
        Combine(Parse(ReadShipped(), kShipped), Parse(user.toStdString(), "user.toml"));
    } catch (const DataError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

// A complete solvent row of the user's own, for the faults to break.
const QByteArray kUserSolvent = "[sources]\n"
                                "mine = \"my own measurements\"\n"
                                "[[solvents]]\n"
                                "name = \"cyclohexanone\"\n"
                                "cas = \"108-94-1\"\n"
                                "formula = \"C6H10O\"\n"
                                "density_g_cm3 = 0.9478\n"
                                "density_t_c = 20\n"
                                "density_source = \"mine\"\n";

}  // namespace

// The tests go from the shipped rows and their physical checks, through the faults a user's file
// can have and the way it is laid over the shipped one, to lookups, range warnings and the places
// of the files. Most load the shipped file afresh, so no test depends on what another left behind;
// the last one changes the process's environment and puts the values back.
class TestPropertyData : public QObject {
    Q_OBJECT

private slots:
    void shippedFileHoldsTheCitedRows_data();
    void shippedFileHoldsTheCitedRows();
    void everyValueHasAUnitAndACitedSource();
    void citedValuesKeepTheirSources_data();
    void citedValuesKeepTheirSources();
    void antoineSetsGiveTheirBoilingPoint_data();
    void antoineSetsGiveTheirBoilingPoint();
    void molarMassFromTheFormula_data();
    void molarMassFromTheFormula();
    void schemaFaults_data();
    void schemaFaults();
    void userRowsReplaceAndAdd();
    void badUserFileLeavesTheShippedData_data();
    void badUserFileLeavesTheShippedData();
    void unknownNamesListTheNearOnes_data();
    void unknownNamesListTheNearOnes();
    void antoineRange_data();
    void antoineRange();
    void chiRange_data();
    void chiRange();
    void filesAreFoundWhereTheEnvironmentSays();
};

// The names are the rows' main names, since the test compares them with the name of the row found.
// A short name such as "PS" would be found but fail that comparison.
void TestPropertyData::shippedFileHoldsTheCitedRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    for (const char* solvent : {"toluene", "tetrahydrofuran", "2-butanone", "acetone", "methanol", "ethanol",
                                "ethyl acetate", "o-xylene", "p-xylene", "water", "chloroform", "n-butyl acetate",
                                "4-methyl-2-pentanone", "toluene (boilmix worked example)",
                                "tetrahydrofuran (boilmix worked example)"})
        QTest::newRow(solvent) << "solvent" << solvent;
    for (const char* polymer : {"poly(vinyl acetate)", "polystyrene", "polystyrene (freevol worked example)"})
        QTest::newRow(polymer) << "polymer" << polymer;
    for (const char* pair : {"toluene/poly(vinyl acetate)", "toluene/polystyrene", "chloroform/polystyrene",
                             "toluene/polystyrene (freevol worked example)", "water/poly(vinyl acetate)"})
        QTest::newRow(pair) << "pair" << pair;
}

void TestPropertyData::shippedFileHoldsTheCitedRows()
{
    QFETCH(QString, table);
    QFETCH(QString, name);
    const PropertyData data = LoadFiles(kShipped, "").data;
    const std::string wanted = name.toStdString();
    // The table column picks the lookup; whatever is neither "solvent" nor "polymer" is looked up
    // as a pair. A name that is not in the data throws DataError, which fails the row.
    const Row& row = table == "solvent"   ? FindSolvent(data, wanted)
                     : table == "polymer" ? FindPolymer(data, wanted)
                                          : FindPair(data, wanted);
    QCOMPARE(QString::fromStdString(row.name), name);
}

// Every number has a unit and a source that [sources] cites; M is computed.
void TestPropertyData::everyValueHasAUnitAndACitedSource()
{
    const PropertyData data = LoadFiles(kShipped, "").data;
    // Pointers, because a braced list of the vectors themselves would copy the three tables.
    for (const std::vector<Row>* rows : {&data.solvents, &data.polymers, &data.pairs}) {
        for (const Row& row : *rows) {
            for (const auto& [key, value] : row.values) {
                // Names the row and the key in a failure, as one test function walks through all
                // the values.
                const QByteArray where = QByteArray::fromStdString(row.name + " " + key);
                QVERIFY2(!UnitOf(key).empty(), where);
                // The source must be present before at() reads its text in the next check.
                QVERIFY2(data.sources.contains(value.source), where);
                QVERIFY2(!data.sources.at(value.source).empty(), where);
            }
        }
    }
    // The file gives a formula and no molar mass; the computed value still carries a source, that
    // of the atomic weights.
    QCOMPARE(FindSolvent(data, "toluene").Find("m_g_mol")->source, std::string("iupac_atomic_weights"));
}

// The rows read from the published tables, found by any of their names, each
// value with the source it was read in.
void TestPropertyData::citedValuesKeepTheirSources_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("source");
    // The short names must lead to the same rows as the long ones: "PS" here and "polystyrene" in
    // the next row both reach polystyrene. In a pair each side may be a short name, as in
    // "chloroform/PS".
    QTest::newRow("PS's Tg") << "polymer" << "PS" << "tg_k" << 373.0 << "bicerano_1996";
    QTest::newRow("polystyrene's V2*") << "polymer" << "polystyrene" << "v2_star_cm3_g" << 0.85 << "zielinski_duda_1992";
    QTest::newRow("PVAc's density") << "polymer" << "PVAc" << "density_g_cm3" << 1.19 << "bicerano_1996";
    QTest::newRow("PVAc's Tg") << "polymer" << "PVAc" << "tg_k" << 301.0 << "bicerano_1996";
    QTest::newRow("chloroform's V1*") << "solvent" << "chloroform" << "v1_star_cm3_g" << 0.51 << "zielinski_duda_1992";
    QTest::newRow("chloroform/PS D0") << "pair" << "chloroform/PS" << "d0_cm2_s" << 5.49e-4 << "zielinski_duda_1992";
    QTest::newRow("chloroform/PS M2j") << "pair" << "chloroform/PS" << "m2j_g_mol" << 163.6 << "zielinski_duda_1992";
    QTest::newRow("chloroform/PS chi") << "pair" << "chloroform/PS" << "chi" << 0.13 << "orwoll_arnold_75";
    QTest::newRow("toluene/PS xi") << "pair" << "toluene/PS" << "xi" << 0.58 << "zielinski_duda_1992";
    QTest::newRow("toluene/PS chi") << "pair" << "toluene/PS" << "chi" << 0.40 << "orwoll_arnold_21";
    // The ends of a chi range are values with a source like the rest, here the source of the chi
    // they belong to.
    QTest::newRow("toluene/PS chi from phi2") << "pair" << "toluene/PS" << "chi_phi2_min" << 0.2 << "orwoll_arnold_21";
    QTest::newRow("worked example's chi")
        << "pair" << "toluene/polystyrene (freevol worked example)" << "chi" << 0.354 << "freevol_worked_example";
    QTest::newRow("toluene/PVAc chi") << "pair" << "toluene/PVAc" << "chi" << 0.5 << "polykin_tutorial";
    QTest::newRow("ethyl acetate/PS from") << "pair" << "ethyl acetate/PS" << "chi_tmin_c" << 27.0 << "orwoll_arnold_84";
    QTest::newRow("ethyl acetate/PS to") << "pair" << "ethyl acetate/PS" << "chi_tmax_c" << 49.0 << "orwoll_arnold_84";
    QTest::newRow("water/PVAc chi") << "pair" << "water/PVAc" << "chi" << 2.5 << "orwoll_arnold_101";
}

void TestPropertyData::citedValuesKeepTheirSources()
{
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, source);
    const PropertyData data = LoadFiles(kShipped, "").data;
    const std::string wanted = name.toStdString();
    const Row& row = table == "solvent"   ? FindSolvent(data, wanted)
                     : table == "polymer" ? FindPolymer(data, wanted)
                                          : FindPair(data, wanted);
    // Null when the row lacks the key, so it is checked before it is read.
    const Value* found = row.Find(key.toStdString());
    QVERIFY2(found != nullptr, qPrintable(key));
    // For doubles QCOMPARE allows a relative difference of about 1E-12, so this asks for the cited
    // number itself and not for one near it.
    QCOMPARE(found->value, value);
    QCOMPARE(QString::fromStdString(found->source), source);
    QVERIFY(!data.sources.at(found->source).empty());
}

// Read without Combine, which would refuse the file on the first set that
// misses: here each row fails on its own.
void TestPropertyData::antoineSetsGiveTheirBoilingPoint_data()
{
    QTest::addColumn<double>("A");
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("Tb");
    // The rows come from the file, so a solvent added there with Antoine constants is tested
    // without a change here.
    const PropertyData data = Parse(ReadShipped(), kShipped);
    for (const Row& solvent : data.solvents) {
        // A solvent without Antoine constants is valid and simply gets no test row.
        if (const Value* A = solvent.Find("antoine_a_mmhg")) {
            QTest::newRow(solvent.name.c_str()) << A->value << solvent.Find("antoine_b_c")->value
                                                << solvent.Find("antoine_c_c")->value << solvent.Find("tb_c")->value;
        }
    }
}

void TestPropertyData::antoineSetsGiveTheirBoilingPoint()
{
    QFETCH(double, A);
    QFETCH(double, B);
    QFETCH(double, C);
    QFETCH(double, Tb);
    // 760 mmHg = 10^(A − B/(C + T)) at the normal boiling point T [°C].
    const double T = B / (A - std::log10(760.0)) - C;
    QVERIFY2(std::fabs(T - Tb) < 1.0, qPrintable(QString("gives %1 °C against %2 °C").arg(T).arg(Tb)));
}

void TestPropertyData::molarMassFromTheFormula_data()
{
    QTest::addColumn<QString>("name");
    // M is compared as text, so the three decimals shown are part of what is tested.
    QTest::addColumn<QString>("M");
    // 7·12.011 + 8·1.008; 2·1.008 + 15.999; 12.011 + 1.008 + 3·35.45
    QTest::newRow("toluene") << "toluene" << "92.141";
    QTest::newRow("water") << "water" << "18.015";
    QTest::newRow("chloroform") << "chloroform" << "119.369";
    // 6·12.011 + 12·1.008 + 15.999, found by the solvent's other name.
    QTest::newRow("MIBK") << "MIBK" << "100.161";
}

void TestPropertyData::molarMassFromTheFormula()
{
    QFETCH(QString, name);
    QFETCH(QString, M);
    const PropertyData data = LoadFiles(kShipped, "").data;
    QCOMPARE(QString::fromStdString(FindSolvent(data, name.toStdString()).Find("m_g_mol")->text), M);
}

void TestPropertyData::schemaFaults_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("message");
    // Works on a copy, so each row breaks the complete solvent in one place. A `from` that does
    // not occur changes nothing; the text is then accepted and the row fails for want of a fault.
    const auto replace = [](const char* from, const char* to) { return QByteArray(kUserSolvent).replace(from, to); };
    QTest::newRow("density without its source")
        << replace("density_source = \"mine\"\n", "")
        << "user.toml:3:1: This solvent has density values but no \"density_source\".";
    QTest::newRow("a source not cited")
        << replace("density_source = \"mine\"", "density_source = \"yours\"")
        << "user.toml:9:1: \"yours\" is not a source in [sources].";
    QTest::newRow("an empty source")
        << replace("density_source = \"mine\"", "density_source = \"\"")
        << "user.toml:9:18: \"density_source\" must be the key of a source in [sources].";
    // The reverse of a value without its source: a source key whose value is absent is refused
    // too, in column 13, where its text begins.
    QTest::newRow("a source of nothing")
        << kUserSolvent + "tb_source = \"mine\"\n" << "user.toml:10:13: \"tb_source\" names the source of no value.";
    // Unit mistakes are caught by the limits of each key: 0.9478 g/cm3 entered in kg/m3 is 947.8,
    // far above 3.
    QTest::newRow("density in kg/m3")
        << replace("0.9478", "947.8")
        << "user.toml:7:17: \"density_g_cm3\" = 947.8 is outside 0.5 to 3 g/cm3: check its unit.";
    QTest::newRow("no formula") << replace("formula = \"C6H10O\"\n", "")
                                << "user.toml:3:1: This solvent has no \"formula\".";
    QTest::newRow("no density") << QByteArray("[[solvents]]\nname = \"x\"\nformula = \"H2O\"\n")
                                << "user.toml:1:1: This solvent has no density values.";
    // The formula is read element by element, so "Xe" is one unknown symbol and not an X followed
    // by something else.
    QTest::newRow("unknown element") << replace("C6H10O", "C6H10Xe")
                                     << "user.toml:6:1: The formula \"C6H10Xe\" has \"Xe\", an element without an "
                                        "atomic weight here.";
    QTest::newRow("a misspelt key") << replace("density_t_c", "densty_t_c")
                                    << "user.toml:8:1: \"densty_t_c\" is not a key of a solvent.";
    // The check digit is the sum of the other digits, weighted 1, 2, 3 and so on from the right,
    // modulo 10. For 108-94: 4·1 + 9·2 + 8·3 + 0·4 + 1·5 = 51, so it must be 1 and not 2.
    QTest::newRow("CAS check digit") << replace("108-94-1", "108-94-2")
                                     << "user.toml:5:7: \"108-94-2\" is not a CAS number: its check digit or its "
                                        "form is wrong.";
    // Range and boiling point are complete here, so that the missing C is the one fault left to
    // report.
    QTest::newRow("Antoine set without C")
        << kUserSolvent + "antoine_a_mmhg = 7.1\nantoine_b_c = 1500\nantoine_source = \"mine\"\n"
                          "antoine_tmin_c = 20\nantoine_tmax_c = 150\nantoine_range_source = \"mine\"\n"
                          "tb_c = 155.6\ntb_source = \"mine\"\n"
        << "user.toml:3:1: This solvent has antoine values but no \"antoine_c_c\".";
    QTest::newRow("Antoine set without its range")
        << kUserSolvent + "antoine_a_mmhg = 7.1\nantoine_b_c = 1500\nantoine_c_c = 200\nantoine_source = \"mine\"\n"
                          "tb_c = 155.6\ntb_source = \"mine\"\n"
        << "user.toml:3:1: This solvent has antoine values but no antoine_range values.";
    // Poling's toluene with C left in kelvin, and with A left for pascals.
    QTest::newRow("Antoine C in K")
        << kUserSolvent + "antoine_a_mmhg = 6.92553\nantoine_b_c = 1327.62\nantoine_c_c = -55.525\n"
                          "antoine_source = \"mine\"\nantoine_tmin_c = 13.29\nantoine_tmax_c = 136.46\n"
                          "antoine_range_source = \"mine\"\ntb_c = 110.63\ntb_source = \"mine\"\n"
        << "user.toml:12:15: \"antoine_c_c\" = -55.525 is outside 50 to 400 °C: check its unit.";
    QTest::newRow("Antoine A for Pa")
        << kUserSolvent + "antoine_a_mmhg = 9.05043\nantoine_b_c = 1327.62\nantoine_c_c = 217.625\n"
                          "antoine_source = \"mine\"\nantoine_tmin_c = 13.29\nantoine_tmax_c = 136.46\n"
                          "antoine_range_source = \"mine\"\ntb_c = 110.63\ntb_source = \"mine\"\n"
        << "user.toml:10:1: These Antoine constants give a normal boiling point of -2.44 °C, not the row's 110.63 "
           "°C: check their units (log10 of mmHg, °C).";
    // The two ends of the range are swapped; each lies within the limits for a temperature, so
    // only comparing them shows the fault.
    QTest::newRow("range upside down")
        << kUserSolvent + "antoine_a_mmhg = 6.92553\nantoine_b_c = 1327.62\nantoine_c_c = 217.625\n"
                          "antoine_source = \"mine\"\nantoine_tmin_c = 136.46\nantoine_tmax_c = 13.29\n"
                          "antoine_range_source = \"mine\"\ntb_c = 110.63\ntb_source = \"mine\"\n"
        << "user.toml:3:1: This solvent's Antoine range ends before it begins.";
    // This text has no [sources] of its own: a user's row may cite a source of the shipped file,
    // and its pair may join a shipped solvent and a shipped polymer.
    QTest::newRow("pair with M2j and xi")
        << QByteArray("[[pairs]]\nsolvent = \"toluene\"\npolymer = \"PVAc\"\nd0_cm2_s = 1e-3\ne_kcal_mol = 0\n"
                      "m2j_g_mol = 100\nxi = 0.5\nfree_volume_source = \"zielinski_duda_1992\"\n")
        << "user.toml:1:1: This pair's free-volume set needs either \"m2j_g_mol\" or \"xi\", not both.";
    const QByteArray kChiPair = "[[pairs]]\nsolvent = \"toluene\"\npolymer = \"PVAc\"\nchi = 0.4\n"
                                "chi_source = \"zielinski_duda_1992\"\n";
    // The four keys of a chi range come together or not at all; here the two for phi2 are missing.
    QTest::newRow("chi range without its phi2")
        << kChiPair + "chi_tmin_c = 20\nchi_tmax_c = 30\n"
        << "user.toml:1:1: This pair's chi range needs \"chi_tmin_c\", \"chi_tmax_c\", \"chi_phi2_min\" and "
           "\"chi_phi2_max\", or none of them.";
    QTest::newRow("chi range upside down")
        << kChiPair + "chi_tmin_c = 30\nchi_tmax_c = 20\nchi_phi2_min = 0\nchi_phi2_max = 1\n"
        << "user.toml:1:1: This pair's chi range of temperatures ends before it begins.";
    // The temperatures are both 20 and bring no fault: a range may be a single point, and only an
    // end below its beginning is refused.
    QTest::newRow("chi range of phi2 upside down")
        << kChiPair + "chi_tmin_c = 20\nchi_tmax_c = 20\nchi_phi2_min = 0.6\nchi_phi2_max = 0.2\n"
        << "user.toml:1:1: This pair's chi range of phi2 ends before it begins.";
    QTest::newRow("phi2 in percent")
        << kChiPair + "chi_tmin_c = 20\nchi_tmax_c = 20\nchi_phi2_min = 20\nchi_phi2_max = 60\n"
        << "user.toml:8:16: \"chi_phi2_min\" = 20 is outside 0 to 1 -: check its unit.";
    // The range keys and the source already make a set of chi values, so chi itself is what is
    // missing.
    QTest::newRow("a range without chi")
        << QByteArray("[[pairs]]\nsolvent = \"toluene\"\npolymer = \"PVAc\"\nchi_tmin_c = 20\nchi_tmax_c = 20\n"
                      "chi_phi2_min = 0\nchi_phi2_max = 1\nchi_source = \"zielinski_duda_1992\"\n")
        << "user.toml:1:1: This pair has chi values but no \"chi\".";
    // Meant as -20 °C, which would be 253.15 K and within the limits; as a number of kelvins it is
    // refused.
    QTest::newRow("Tg in °C")
        << QByteArray("[[polymers]]\nname = \"p\"\ntg_k = -20\ntg_source = \"zielinski_duda_1992\"\n")
        << "user.toml:3:8: \"tg_k\" = -20 is outside 50 to 800 K: check its unit.";
    // Reported at the solvent's line and not at the head of the pair, with the same suggestion
    // that a lookup by name gives.
    QTest::newRow("pair of an unknown solvent")
        << QByteArray("[[pairs]]\nsolvent = \"tolune\"\npolymer = \"PVAc\"\nchi = 0.4\nchi_source = \"zielinski_duda_1992\"\n")
        << "user.toml:2:1: No solvent is named \"tolune\" in the property data; did you mean \"toluene\"?";
    // The place reported is the solvent's row in the shipped file, since the values are missing
    // there. schemaFaults fills in %1, so the test does not depend on where that row stands. The
    // message names the pair by its rows' main names, although the text says "PVAc".
    QTest::newRow("pair of a solvent without free volume")
        << QByteArray("[[pairs]]\nsolvent = \"water\"\npolymer = \"PVAc\"\nd0_cm2_s = 1e-3\ne_kcal_mol = 0\nxi = 0.5\n"
                      "free_volume_source = \"zielinski_duda_1992\"\n")
        << QString(SHIPPED_PROPERTIES ":%1: \"water\" has no free-volume values, which the pair "
                   "water/poly(vinyl acetate) at user.toml:1:1 needs.");
    // The user's solvent has a new main name, so it replaces no shipped row, yet it claims a name
    // that one already has. Were it accepted, a lookup of "MEK" would have two answers.
    QTest::newRow("a name twice")
        << kUserSolvent + "other_names = [\"MEK\"]\n"
        << QString("user.toml:3:1: \"MEK\" names two solvents, this one and the one at " SHIPPED_PROPERTIES ":%1.");
    // Within one file a name is matched as a lookup matches it: case
    // ignored, other names too, a pair by its members' names.
    const QByteArray kSecondSolvent = "[[solvents]]\nname = \"CYCLOHEXANONE\"\nformula = \"C6H10O\"\n"
                                      "density_g_cm3 = 0.95\ndensity_t_c = 20\ndensity_source = \"mine\"\n";
    QTest::newRow("a solvent twice, in another case")
        << kUserSolvent + kSecondSolvent
        << "user.toml:10:1: \"CYCLOHEXANONE\" names two solvents, this one and the one at user.toml:3:1.";
    QTest::newRow("a solvent named by another's other name")
        << kUserSolvent + "other_names = [\"anone\"]\n" + QByteArray(kSecondSolvent).replace("CYCLOHEXANONE", "Anone")
        << "user.toml:11:1: \"Anone\" names two solvents, this one and the one at user.toml:3:1.";
    // The second of the three is reported, against the first; reading on to the third would change
    // nothing for the user, who has to mend the file first.
    QTest::newRow("a polymer three times")
        << QByteArray("[[polymers]]\nname = \"dupe\"\n[[polymers]]\nname = \"dupe\"\n[[polymers]]\nname = \"DUPE\"\n")
        << "user.toml:3:1: \"dupe\" names two polymers, this one and the one at user.toml:1:1.";
    // Both pairs resolve to the same solvent and polymer, so they clash although neither "PVAc"
    // nor "TOLUENE" is spelt alike in the two.
    QTest::newRow("a pair twice, by other names")
        << QByteArray("[[pairs]]\nsolvent = \"toluene\"\npolymer = \"PVAc\"\nchi = 0.4\n"
                      "chi_source = \"zielinski_duda_1992\"\n"
                      "[[pairs]]\nsolvent = \"TOLUENE\"\npolymer = \"poly(vinyl acetate)\"\nchi = 0.45\n"
                      "chi_source = \"zielinski_duda_1992\"\n")
        << "user.toml:6:1: \"toluene/poly(vinyl acetate)\" names two pairs, this one and the one at user.toml:1:1.";
    // A pair is looked up as SOLVENT/POLYMER, so a slash within a name would leave it unclear
    // where to divide.
    QTest::newRow("a slash in a name") << replace("cyclohexanone", "a/b")
                                       << "user.toml:4:8: \"name\" must not hold \"/\", which parts a pair's solvent "
                                          "and polymer.";
    QTest::newRow("format 2") << QByteArray("format = 2\n")
                              << "user.toml:1:10: \"format\" must be 1, the only format of property files.";
    // The wording after the place is the TOML parser's own; the test compares only how the message
    // begins, so further detail may follow.
    QTest::newRow("syntax") << QByteArray("[sources]\nmine = \n")
                            << "user.toml:2:8: Error while parsing key-value pair";
    // The parser quotes the line end it met. It is shown as the two characters \n, which keeps the
    // message on one line.
    QTest::newRow("syntax quoting a line end") << QByteArray("format = t\n")
                                               << "user.toml:1:11: Error while parsing boolean: expected 'true', saw "
                                                  "'t\\n'";
    // 0xE9 is é in Latin-1, but in UTF-8 it opens a sequence of three bytes, which the quote after
    // it breaks. The column is that of the byte: 8 characters up to the opening quote, 3 for
    // "caf", then 12.
    QTest::newRow("not UTF-8") << QByteArray("[sources]\nmine = \"caf\xe9\"\n")
                               << "user.toml:2:12: The file is not UTF-8 text: the bytes here do not form a character.";
}

void TestPropertyData::schemaFaults()
{
    QFETCH(QByteArray, user);
    QFETCH(QString, message);
    // A place in the shipped file is the row's, wherever it is today.
    if (message.contains("%1")) {
        // Place() gives file, line and column joined by colons. section(':', 1) drops the part
        // before the first colon, leaving for example "41:1" to put in for %1.
        const PropertyData shipped = Parse(ReadShipped(), kShipped);
        const auto combined = Combine(shipped);
        // Two rows have a %1: the one whose message speaks of water needs that solvent's place,
        // the other the place of the solvent known as "MEK". A third such row would need its own
        // case here.
        const std::string place = FindSolvent(combined, message.contains("water") ? "water" : "MEK").Place();
        message = message.arg(QString::fromStdString(place).section(':', 1));
    }
    const QString fault = UserFault(user);
    // An accepted text gives an empty fault, which can't start with the expected message, so a
    // fault that goes unnoticed fails as well.
    QVERIFY2(fault.startsWith(message), qPrintable(fault));
}

// One file does three things: it adds cyclohexanone, replaces the shipped toluene and replaces the
// pair toluene/PVAc.
void TestPropertyData::userRowsReplaceAndAdd()
{
    QTemporaryDir folder;
    const QString user = folder.filePath("properties.toml");
    // The user's toluene brings free-volume values because its row replaces the shipped one
    // entirely: shipped pairs such as toluene/polystyrene rest on them, and without them the file
    // would be refused, as schemaFaults shows for water.
    WriteFile(user, kUserSolvent + "[[solvents]]\nname = \"Toluene\"\nformula = \"C7H8\"\ndensity_g_cm3 = 0.87\ndensity_t_c = 25\n"
                                   "density_source = \"mine\"\n"
                                   "v1_star_cm3_g = 0.9\nk11_gamma_cm3_g_k = 1.5e-3\nk21_minus_tg1_k = -90\n"
                                   "free_volume_source = \"mine\"\n"
                                   "[[pairs]]\nsolvent = \"toluene\"\npolymer = \"PVAc\"\nchi = 0.45\n"
                                   "chi_source = \"mine\"\n");
    const LoadedData loaded = LoadFiles(kShipped, user.toStdString());
    // A refused file would leave the shipped rows in place and make the checks below fail for a
    // less obvious reason, so its message is shown first.
    QVERIFY2(loaded.userFileError.empty(), loaded.userFileError.c_str());
    const Row& toluene = FindSolvent(loaded.data, "toluene");
    // Case is ignored when the rows are matched, but the name kept is the one the user wrote.
    QCOMPARE(toluene.name, std::string("Toluene"));
    QCOMPARE(toluene.Find("density_g_cm3")->text, std::string("0.87"));
    QVERIFY(toluene.Find("antoine_a_mmhg") == nullptr);  // the whole row is the user's
    // 6·12.011 + 10·1.008 + 15.999: the molar mass is computed for a user's row as for a shipped
    // one.
    QCOMPARE(FindSolvent(loaded.data, "cyclohexanone").Find("m_g_mol")->text, std::string("98.145"));
    const Row& pair = FindPair(loaded.data, "TOLUENE/poly(vinyl acetate)");
    QCOMPARE(pair.Find("chi")->text, std::string("0.45"));
    // The user's pair has only chi; the shipped pair's other values are not merged into it.
    QVERIFY(pair.Find("d0_cm2_s") == nullptr);
    // The same number of pairs as shipped: the user's pair took the place of the old one and was
    // not added beside it.
    QCOMPARE(loaded.data.pairs.size(), LoadFiles(kShipped, "").data.pairs.size());
}

// %1 stands for the path of the user's file, which lies in a temporary folder and is known only
// when the test runs.
void TestPropertyData::badUserFileLeavesTheShippedData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("syntax") << QByteArray("[[solvents]]\nname = \"x\"\nformula = C7H8\n")
                            << "%1:3:11: Error while parsing value: could not determine value type";
    // The solvent before the bad key is complete and would be accepted alone, so this row shows
    // that one fault keeps out the entire file.
    QTest::newRow("schema") << kUserSolvent + "density_g_cm3x = 1\n" << "%1:10:1: \"density_g_cm3x\" is not a key of a solvent.";
}

void TestPropertyData::badUserFileLeavesTheShippedData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString user = folder.filePath("properties.toml");
    WriteFile(user, bytes);
    // A fault in the user's file is returned in userFileError and not thrown, so the caller still
    // has data to work with.
    const LoadedData loaded = LoadFiles(kShipped, user.toStdString());
    const QString error = QString::fromStdString(loaded.userFileError);
    QVERIFY2(error.startsWith(message.arg(user)), qPrintable(error));
    QVERIFY(!error.contains('\n'));
    const LoadedData shipped = LoadFiles(kShipped, "");
    // Equal counts mean that cyclohexanone did not slip in from the refused file.
    QCOMPARE(loaded.data.solvents.size(), shipped.data.solvents.size());
    QCOMPARE(FindSolvent(loaded.data, "toluene").Find("antoine_a_mmhg")->text, std::string("6.92553"));
}

// A near name may be a misspelling or hold the text as a part; where several are near they are
// joined by "or".
void TestPropertyData::unknownNamesListTheNearOnes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("a typo") << "tolune" << "No solvent is named \"tolune\" in the property data; did you mean \"toluene\"?";
    QTest::newRow("a part of two names")
        << "xylene" << "No solvent is named \"xylene\" in the property data; did you mean \"o-xylene\" or \"p-xylene\"?";
    // The text is close to a solvent's other name, but the suggestion gives the row's main name.
    QTest::newRow("another name's typo")
        << "MIBKK" << "No solvent is named \"MIBKK\" in the property data; did you mean \"4-methyl-2-pentanone\"?";
    QTest::newRow("nothing near") << "benzophenone" << "No solvent is named \"benzophenone\" in the property data.";
    // The two sides of a pair are looked up before the pair itself, so a misspelt polymer is
    // reported as a polymer.
    QTest::newRow("pair's polymer")
        << "toluene/polystyren"
        << "No polymer is named \"polystyren\" in the property data; did you mean \"polystyrene\" or \"polystyrene "
           "(freevol worked example)\"?";
    // Both sides are known here and only their combination is missing. The message spells out the
    // main names, so "PS" has become "polystyrene".
    QTest::newRow("pair not in the data") << "methanol/PS" << "No pair is named \"methanol/polystyrene\" in the property data";
    QTest::newRow("pair without slash") << "toluene" << "\"toluene\" is not a pair: name it SOLVENT/POLYMER.";
}

void TestPropertyData::unknownNamesListTheNearOnes()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const PropertyData data = LoadFiles(kShipped, "").data;
    QString error;
    try {
        // The row's tag chooses the lookup: a row for a pair must have a tag that starts with
        // "pair", and another row must not.
        if (QString(QTest::currentDataTag()).startsWith("pair"))
            FindPair(data, name.toStdString());
        else
            FindSolvent(data, name.toStdString());
    } catch (const DataError& e) {
        error = QString::fromStdString(e.what());
    }
    // When nothing is thrown the error stays empty and the comparison fails.
    QVERIFY2(error.startsWith(message), qPrintable(error));
}

// In °C the range is 286.44 - 273.15 = 13.29 to 409.61 - 273.15 = 136.46. The upper end itself
// counts as inside.
void TestPropertyData::antoineRange_data()
{
    QTest::addColumn<double>("T");
    QTest::addColumn<QString>("warning");
    // Poling's toluene: 286.44 to 409.61 K.
    QTest::newRow("inside") << 72.68 << "";
    QTest::newRow("at the top") << 136.46 << "";
    QTest::newRow("above") << 150.2 << "150.20 °C is above the range of toluene's Antoine constants (13.29 to 136.46 °C)";
    QTest::newRow("below") << 0.0 << "0.00 °C is below the range of toluene's Antoine constants (13.29 to 136.46 °C)";
}

void TestPropertyData::antoineRange()
{
    QFETCH(double, T);
    QFETCH(QString, warning);
    const PropertyData data = LoadFiles(kShipped, "").data;
    // The row is found by its three constants and not by name, which serves a caller who has only
    // the numbers.
    const Row* toluene = FindByAntoine(data, 6.92553, 1327.62, 217.625);
    QVERIFY(toluene != nullptr);
    QCOMPARE(QString::fromStdString(AntoineRangeWarning(*toluene, T)), warning);
    QCOMPARE(FindByAntoine(data, 6.95464, 1344.8, 219.482)->name, std::string("toluene (boilmix worked example)"));
    // 219.483 differs from the worked example's C by 0.001 and finds nothing: a constant that was
    // altered no longer belongs to the row, and neither does its range.
    QVERIFY(FindByAntoine(data, 6.95464, 1344.8, 219.483) == nullptr);
}

// Temperature and phi2 are judged separately, and the ends of a range count as inside. Where the
// temperature range is a single point, the message names it once, as "22 °C", and a temperature
// above or below it brings a warning.
void TestPropertyData::chiRange_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("phi2");
    QTest::addColumn<QString>("warning");
    // Orwoll and Arnold's toluene/polystyrene: 22 °C, φ2 0.2 to 0.6.
    const QString ps = "toluene/PS";
    QTest::newRow("inside") << ps << 22.0 << 0.4 << "";
    QTest::newRow("at the bottom of phi2") << ps << 22.0 << 0.2 << "";
    QTest::newRow("at the top of phi2") << ps << 22.0 << 0.6 << "";
    QTest::newRow("warmer") << ps << 50.0 << 0.4 << "50.00 °C is above the range of toluene/polystyrene's chi (22 °C)";
    QTest::newRow("colder") << ps << 0.0 << 0.4 << "0.00 °C is below the range of toluene/polystyrene's chi (22 °C)";
    QTest::newRow("drier") << ps << 22.0 << 0.9
                           << "phi2 0.9000 is above the range of toluene/polystyrene's chi (phi2 0.2 to 0.6)";
    // When both are outside, the two warnings are joined by a semicolon, the temperature's first.
    QTest::newRow("both") << ps << 80.0 << 0.1
                          << "80.00 °C is above the range of toluene/polystyrene's chi (22 °C); phi2 0.1000 is below "
                             "the range of toluene/polystyrene's chi (phi2 0.2 to 0.6)";
    // 27 to 49 °C at φ2 = 0.
    QTest::newRow("within a range of T") << "ethyl acetate/PS" << 30.0 << 0.0 << "";
    QTest::newRow("above a range of T")
        << "ethyl acetate/PS" << 50.0 << 0.0 << "50.00 °C is above the range of ethyl acetate/polystyrene's chi (27 to 49 °C)";
    // A pair that states no range gives no warning, however far the conditions lie from those its
    // chi was found at.
    QTest::newRow("no range") << "toluene/polystyrene (freevol worked example)" << 80.0 << 0.9 << "";
}

void TestPropertyData::chiRange()
{
    QFETCH(QString, pair);
    QFETCH(double, T);
    QFETCH(double, phi2);
    QFETCH(QString, warning);
    const PropertyData data = LoadFiles(kShipped, "").data;
    QCOMPARE(QString::fromStdString(ChiRangeWarning(FindPair(data, pair.toStdString()), T, phi2)), warning);
}

void TestPropertyData::filesAreFoundWhereTheEnvironmentSays()
{
    // The environment belongs to the whole process, so the values are kept here and put back at
    // the end of the test.
    const QByteArray data = qgetenv("SOLVENTSUITE_DATA");
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    const QByteArray home = qgetenv("HOME");
    qputenv("SOLVENTSUITE_DATA", "/opt/data");
    QCOMPARE(ShippedDataFile(), std::string("/opt/data/properties.toml"));
    // With the variable gone, the lookup falls back to the folder beside the program.
    qunsetenv("SOLVENTSUITE_DATA");
    // Beside the program, as installed: <prefix>/bin and <prefix>/share.
    const QString beside = QDir(QCoreApplication::applicationDirPath() + "/../share/solvent-polymer-calculators")
                               .absoluteFilePath("properties.toml");
    // cleanPath folds "bin/../share" into "share", the form in which the path is returned.
    QCOMPARE(QString::fromStdString(ShippedDataFile()), QDir::cleanPath(beside));
    qputenv("XDG_DATA_HOME", "/x/data");
    QCOMPARE(UserDataFile(), std::string("/x/data/solvent-polymer-calculators/properties.toml"));
    // The XDG rules have a relative path ignored, so the folder falls back to .local/share under
    // HOME.
    qputenv("XDG_DATA_HOME", "relative");
    qputenv("HOME", "/home/me");
    QCOMPARE(UserDataFile(), std::string("/home/me/.local/share/solvent-polymer-calculators/properties.toml"));
    qputenv("SOLVENTSUITE_DATA", data);
    qputenv("XDG_DATA_HOME", xdg);
    qputenv("HOME", home);
}

// Makes a QCoreApplication, which applicationDirPath needs, but no GUI. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPropertyData)
#include "test_property_data.moc"

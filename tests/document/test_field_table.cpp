// The field tables: the schema and presets derived from them, and each
// program's table free of a field listed twice or an array split in two.

#include <QSet>
#include <QTest>
#include <stdexcept>

#include "boilmix_document.h"
#include "field_table.h"
#include "freevol_document.h"
#include "phimix_document.h"

using suite::document::FieldSpec;
using suite::document::FieldTable;

namespace {

// A name that matches neither test falls through to phimix, so a new row in programTables_data
// needs its own branch here, or it would check phimix's table under another label.
const FieldTable& TableOf(const QString& program)
{
    if (program == "boilmix") return boilmix::Fields();
    if (program == "freevol") return freevol::Fields();
    return phimix::Fields();
}

}  // namespace

class TestFieldTable : public QObject {
    Q_OBJECT

private slots:
    void derivesSchemaAndPresets();
    void resultsStayOutOfTheDocument();
    void programTables_data();
    void programTables();
};

void TestFieldTable::derivesSchemaAndPresets()
{
    // The two omega rows are neighbours and carry the trailing cell flag, which is what lets them
    // fold into one key with two cells.
    static constexpr FieldSpec kFields[] = {
        {"t", "[°C]", false, "EditT", "50.0"},
        {"omega", "[-]", false, "EditA", "0.1", true},
        {"omega", "[-]", false, "EditB", "0.2", true},
        {"m", "[g/mol]", true, "EditM", "92.13"},
    };
    static constexpr suite::document::KeySpec kUnshown[] = {{"name", 0, "[a name]", false}};
    const FieldTable table("demo", "Demo document", kFields, kUnshown);
    const suite::document::Schema& schema = table.DocumentSchema();
    QCOMPARE(schema.program, "demo");
    // Five rows and one unshown key make four keys: name, t, omega and m. The unshown key comes
    // first, so each row's key sits one place further on than the rows alone suggest.
    QCOMPARE(schema.keys.size(), std::size_t{4});
    QCOMPARE(schema.keys[0].path, "name");
    QCOMPARE(schema.keys[1].cells, 0);
    QCOMPARE(schema.keys[2].path, "omega");
    QCOMPARE(schema.keys[2].cells, 2);
    QVERIFY(schema.keys[3].fixed);
    QCOMPARE(schema.keys[3].unit, "[g/mol]");
    QCOMPARE(table.Presets().at("omega"), (std::vector<std::string>{"0.1", "0.2"}));
    QCOMPARE(table.Presets().at("m"), std::vector<std::string>{"92.13"});
    QVERIFY(!table.Presets().contains("name"));
    QCOMPARE(table.FieldNames("omega"), (std::vector<std::string_view>{"EditA", "EditB"}));
    QCOMPARE(table.FieldName("t"), "EditT");
    // FieldName answers only for a key with exactly one field, so the two fields of omega throw
    // just as an unknown key does. FieldNames gives an empty list instead of throwing.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.FieldName("omega"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.FieldName("x"));
    QVERIFY(table.FieldNames("x").empty());
    QVERIFY(table.FieldNames("name").empty());
}

void TestFieldTable::resultsStayOutOfTheDocument()
{
    // The result rows stand between the inputs, and share a key without being neighbours, to show
    // that they neither shift the input keys nor split them: m must still come second.
    static constexpr FieldSpec kFields[] = {
        suite::document::InputField("t", "[°C]", false, "EditT", "50.0"),
        suite::document::ResultCell("d", "[cm2/s]", "EditD1", "D, Row 1"),
        suite::document::InputField("m", "[g/mol]", true, "EditM", "92.13"),
        suite::document::ResultCell("d", "[cm2/s]", "EditD2", "D, Row 2"),
    };
    const FieldTable table("demo", "Demo document", kFields);
    QCOMPARE(table.DocumentSchema().keys.size(), std::size_t{2});
    QCOMPARE(table.DocumentSchema().keys[1].path, "m");
    QVERIFY(!table.Presets().contains("d"));
    QCOMPARE(int(table.Fields().size()), 2);
    QCOMPARE(int(table.Results().size()), 2);
    QCOMPARE(table.Results()[1].field, "EditD2");
    QVERIFY(table.FieldNames("d").empty());  // the names of inputs only
}

void TestFieldTable::programTables_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("fields");   // the window's input fields
    QTest::addColumn<int>("unshown");  // keys with no field: the names chosen from the property data
    QTest::newRow("boilmix") << "boilmix" << 15 << 2;
    QTest::newRow("freevol") << "freevol" << 26 << 1;  // 14 parameters, 12 weight fractions
    QTest::newRow("phimix") << "phimix" << 5 << 0;
}

void TestFieldTable::programTables()
{
    QFETCH(QString, program);
    QFETCH(int, fields);
    QFETCH(int, unshown);
    const FieldTable& table = TableOf(program);
    QCOMPARE(int(table.Fields().size()), fields);
    QSet<QString> names, keys;
    QString previousKey;
    for (const FieldSpec& field : table.Fields()) {
        const QString name = QString::fromUtf8(field.field);
        const QString key = QString::fromUtf8(field.key);
        QVERIFY2(!names.contains(name), qPrintable(name + " listed twice"));
        names << name;
        // A key's rows follow one another: a key seen before reappears only as the next cell.
        QVERIFY2(key == previousKey || !keys.contains(key), qPrintable(key + " split in two"));
        // Neighbours may share a key only as cells. The rows omega, t, omega fail the check before
        // this one, while t, t without the cell flag fails here.
        QVERIFY2(key != previousKey || field.cell, qPrintable(key + " listed twice"));
        keys << key;
        previousKey = key;
        QVERIFY2(!field.preset.empty(), qPrintable(name + " has no preset"));
    }
    // The set drops repeated keys, so it counts an array once. For freevol, 26 fields give 14
    // single keys and one array, 15 in all, and the unshown name makes 16.
    QCOMPARE(int(table.DocumentSchema().keys.size()), keys.size() + unshown);
}

QTEST_APPLESS_MAIN(TestFieldTable)
#include "test_field_table.moc"

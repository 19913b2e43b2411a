// The binding of a form to its field table: a field the form lacks is refused
// when the form is built, inputs are read and results written by key, and a
// display carries its result in its accessible name.

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "calc_error.h"
#include "field_table.h"
#include "form_binding.h"
#include "window_builder.h"

using suite::ControlKind;
using suite::FormBinding;
using suite::document::FieldSpec;
using suite::document::FieldTable;
using suite::document::InputCell;
using suite::document::InputField;
using suite::document::ResultCell;
using suite::document::ResultField;

namespace {

// A form of two inputs (one of two cells), two result fields and a display.
const suite::ControlSpec kControls[] = {
    {"EditT", ControlKind::Edit, nullptr, 0, 0, 60, 20, "", 12},
    {"EditA", ControlKind::Edit, nullptr, 0, 20, 60, 20, "", 12},
    {"EditB", ControlKind::Edit, nullptr, 0, 40, 60, 20, "", 12},
    {"EditD1", ControlKind::Edit, nullptr, 60, 20, 60, 20, "", 12},
    {"EditD2", ControlKind::Edit, nullptr, 60, 40, 60, 20, "", 12},
    {"Label1", ControlKind::DisplayLabel, nullptr, 0, 60, 60, 20, "", 12},
};

constexpr FieldSpec kFields[] = {
    InputField("t", "[°C]", false, "EditT", "50.0", "T"),
    InputCell("omega", "[-]", false, "EditA", "0.1", "ω, Row 1"),
    InputCell("omega", "[-]", false, "EditB", "0.2", "ω, Row 2"),
    ResultCell("d", "[cm2/s]", "EditD1", "D, Row 1"),
    ResultCell("d", "[cm2/s]", "EditD2", "D, Row 2"),
    ResultField("p", "[mmHg]", "Label1", "Pressure"),
};

const FieldTable& Table()
{
    static const FieldTable table("demo", "Demo document", kFields);
    return table;
}

struct Form {
    QWidget window;
    suite::WindowBuilder controls{&window};
    Form() { controls.AddAll(kControls); }
    QLineEdit* Edit(const char* name) const { return controls.Find<QLineEdit>(name); }
    QLabel* Display() const { return controls.Find<QLabel>("Label1"); }
};

}  // namespace

class TestFormBinding : public QObject {
    Q_OBJECT

private slots:
    void refusesAFieldTheFormLacks_data();
    void refusesAFieldTheFormLacks();
    void readsInputsByKey();
    void writesAndEmptiesResultsByKey();
    void emptiesInputsButThoseKept();
};

void TestFormBinding::refusesAFieldTheFormLacks_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("input without its field") << "input" << "EditX" << "the form has no input field EditX for x";
    QTest::newRow("result without its field") << "result" << "EditX" << "the form has no result field EditX for x";
    // A display shows a result; an input must be typed in.
    QTest::newRow("input on a display") << "input" << "Label1" << "the form has no input field Label1 for x";
}

void TestFormBinding::refusesAFieldTheFormLacks()
{
    QFETCH(QString, role);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const std::string name = field.toStdString();
    const FieldSpec spec = role == "input" ? InputField("x", "[-]", false, name, "1.0") : ResultField("x", "[-]", name, "X");
    const FieldSpec fields[] = {kFields[0], spec};
    const FieldTable table("demo", "Demo document", fields);
    Form form;
    try {
        FormBinding binding(form.controls, table);
        QFAIL("the binding took a table with a field the form lacks");
    } catch (const std::logic_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

void TestFormBinding::readsInputsByKey()
{
    Form form;
    const FormBinding binding(form.controls, Table());
    form.Edit("EditT")->setText("1e3");
    QCOMPARE(binding.Number("t"), 1000.0);
    QCOMPARE(binding.Inputs("omega"), (QList<QLineEdit*>{form.Edit("EditA"), form.Edit("EditB")}));
    QVERIFY(binding.Inputs("x").isEmpty());
    QCOMPARE(form.Edit("EditB")->accessibleName(), "ω, Row 2");

    // The text is read under the strict grammar and quoted when it fails.
    form.Edit("EditT")->setText("50,0");
    try {
        binding.Number("t");
        QFAIL("'50,0' was read as a number");
    } catch (const suite::CalcError& e) {
        QCOMPARE(e.kind(), suite::ErrorKind::Conversion);
        QCOMPARE(e.data().text, "50,0");
    }
    // An array's cells have no plain field, and a result is no input.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, binding.Input("omega"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, binding.Input("p"));
}

void TestFormBinding::writesAndEmptiesResultsByKey()
{
    Form form;
    const FormBinding binding(form.controls, Table());
    QCOMPARE(form.Display()->accessibleName(), "Pressure");
    binding.Write("d", "2.0E-7", 1);
    binding.Write("p", "760.0");
    QCOMPARE(form.Edit("EditD1")->text(), "");
    QCOMPARE(form.Edit("EditD2")->text(), "2.0E-7");
    QCOMPARE(form.Display()->text(), "760.0");
    // A screen reader reads the result with its heading.
    QCOMPARE(form.Display()->accessibleName(), "Pressure: 760.0");
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, binding.Write("d", "1", 2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, binding.Write("t", "1"));

    binding.EmptyResults();
    QCOMPARE(form.Edit("EditD2")->text(), "");
    QCOMPARE(form.Display()->text(), "");
    QCOMPARE(form.Display()->accessibleName(), "Pressure");
    // Emptied as by the user's Delete: Undo brings the result back.
    form.Edit("EditD2")->undo();
    QCOMPARE(form.Edit("EditD2")->text(), "2.0E-7");
}

void TestFormBinding::emptiesInputsButThoseKept()
{
    Form form;
    const FormBinding binding(form.controls, Table());
    for (const char* name : {"EditT", "EditA", "EditB"}) form.Edit(name)->setText("1.0");
    binding.Write("d", "3.0", 0);
    binding.EmptyInputs({"t"});
    QCOMPARE(form.Edit("EditT")->text(), "1.0");
    QCOMPARE(form.Edit("EditA")->text(), "");
    QCOMPARE(form.Edit("EditB")->text(), "");
    QCOMPARE(form.Edit("EditD1")->text(), "3.0");  // a result is not an input
}

QTEST_MAIN(TestFormBinding)
#include "test_form_binding.moc"

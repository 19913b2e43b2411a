#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "box_messages.h"
#include "field_input.h"
#include "modal_answer.h"
#include "window_fixture.h"
#include "freevol_form.h"

// Fault drills on the freevol window: every fault OK can meet gives one
// error box; the rows before the fault show their new results, the rest keep
// theirs, no input changes, and the window then computes the worked example
// again. Odd and very long texts in any field give a clear box or a normal
// result.

using freevol::FreevolForm;
using suite::testing::ModalSeen;
using suite::testing::kDivide;
using suite::testing::kInvalid;
using suite::testing::kOverflow;
using suite::testing::NotANumber;

namespace {

/// The parameter fields in the order OK reads them: M1, V1*, K11/γ,
/// K21−Tg1, D0, M2j, V2*, K12/γ, K22−Tg2, χ, ρs, ρp, T, E.
const QStringList kParameters{"Edit37", "Edit38", "Edit39", "Edit40", "Edit41", "Edit42", "Edit43",
                              "Edit44", "Edit45", "Edit48", "Edit9",  "Edit10", "Edit11", "Edit36"};
/// Rows 1-12: weight fractions and their results.
const QStringList kFractions{"Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29",
                             "Edit30", "Edit31", "Edit32", "Edit33", "Edit34", "Edit35"};
const QStringList kResults{"Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17",
                           "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23"};

/// The outputs of the presets at 50 °C (see the window test).
const QStringList kWorkedExample{
    "1.064E-19", "1.095E-11", "2.540E-09", "3.186E-08", "1.298E-07", "3.036E-07",
    "5.165E-07", "7.170E-07", "8.642E-07", "9.369E-07", "8.615E-07", "5.937E-07",
};

/// What an earlier click left in the results, typed over by hand.
const QString kKept = "kept";


/// The worked example in rows before `firstKept` (1-based), `kept` from it on.
QStringList Shown(int firstKept, const QStringList& kept)
{
    return kWorkedExample.mid(0, firstKept - 1) + kept.mid(firstKept - 1);
}

}  // namespace

class TestFreevolFaultDrills : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void okFaults_data();
    void okFaults();
    void oddInput_data();
    void oddInput();

private:
    QLineEdit* Field(const QString& name) const { return form_->findChild<QLineEdit*>(name); }
    QStringList Texts(const QStringList& names) const { return suite::testing::FieldTexts(form_.get(), names); }
    void Put(const QString& name, const QString& text) { suite::testing::PutText(Field(name), text); }
    /// Enter in `name`, which presses OK; returns the boxes answered.
    QList<ModalSeen> EnterIn(const QString& name) { return suite::testing::PressEnterIn(Field(name), form_.get()); }
    void VerifyWorkedExample();

    std::unique_ptr<FreevolForm> form_;
    QStringList presets_;  ///< kParameters + kFractions
};

/// The presets back in every input, OK computes the worked example.
void TestFreevolFaultDrills::VerifyWorkedExample()
{
    const QStringList inputs = kParameters + kFractions;
    for (int i = 0; i < inputs.size(); ++i)
        if (Field(inputs[i])->text() != presets_[i]) Put(inputs[i], presets_[i]);
    const QList<ModalSeen> seen = EnterIn("Edit24");
    QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
    QCOMPARE(Texts(kResults), kWorkedExample);
}

void TestFreevolFaultDrills::initTestCase() { suite::testing::StartProgram("freevol"); }

void TestFreevolFaultDrills::init()
{
    suite::testing::OpenFresh(form_);
    presets_ = Texts(kParameters + kFractions);
}

void TestFreevolFaultDrills::cleanup() { suite::testing::CloseChecked(form_); }

void TestFreevolFaultDrills::okFaults_data()
{
    QTest::addColumn<QStringList>("edits");  // "field=text", put in this order
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("firstKeptRow");  // rows before it show new results

    // The parameters are read in a fixed order, all before any row: with
    // this one and every later one bad, the box names this one.
    for (qsizetype first = 0; first < kParameters.size(); ++first) {
        QStringList edits;
        for (qsizetype i = first; i < kParameters.size(); ++i) edits << kParameters[i] + "=" + kParameters[i] + "?";
        QTest::addRow("parameter %s is the first text read that is no number", qPrintable(kParameters[first]))
            << edits << NotANumber(kParameters[first] + "?") << 1;
    }
    // Rows in order, across both columns: the rows before a bad one are done.
    for (int row = 1; row <= kFractions.size(); ++row)
        QTest::addRow("row %d no number", row) << QStringList{kFractions[row - 1] + "=x"} << NotANumber("x") << row;

    // ξ = M1·V1*/(M2j·V2*), derived before the first row.
    QTest::newRow("M2j of 0") << QStringList{"Edit42=0"} << kDivide << 1;
    QTest::newRow("M1 and M2j of 0") << QStringList{"Edit37=0", "Edit42=0"} << kInvalid << 1;
    // E/(R·TK) at TK = 0: 0/0 for the preset E of 0, else a division by zero.
    QTest::newRow("T of -273") << QStringList{"Edit11=-273"} << kInvalid << 1;
    QTest::newRow("T of -273 with E of 1") << QStringList{"Edit36=1", "Edit11=-273"} << kDivide << 1;
    // exp(1e5/(0.001987·323)) is beyond the double range.
    QTest::newRow("E far below 0") << QStringList{"Edit36=-100000"} << kOverflow << 1;
    QTest::newRow("solvent density of 0") << QStringList{"Edit9=0"} << kDivide << 1;
    // Rows 1-3 have no fraction and need no model; row 4 divides by ρp.
    QTest::newRow("polymer density of 0 from row 4")
        << QStringList{"Edit10=0", "Edit24=", "Edit25=0", "Edit26=-1"} << kDivide << 4;
}

void TestFreevolFaultDrills::okFaults()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    QFETCH(int, firstKeptRow);

    for (const QString& name : kResults) Put(name, kKept);
    for (const QString& edit : edits) Put(edit.section('=', 0, 0), edit.section('=', 1));
    const QStringList inputs = Texts(kParameters + kFractions);

    suite::testing::VerifyOneBox(EnterIn("Edit30"), "Freevol", message, QMessageBox::Critical);
    if (QTest::currentTestFailed()) return;
    // Rows without a fraction show nothing; the others the worked example.
    QStringList shown = Shown(firstKeptRow, QStringList(kResults.size(), kKept));
    for (int row = 1; row < firstKeptRow; ++row)
        if (Field(kFractions[row - 1])->text() != presets_[kParameters.size() + row - 1]) shown[row - 1] = "";
    QCOMPARE(Texts(kResults), shown);
    QCOMPARE(Texts(kParameters + kFractions), inputs);

    VerifyWorkedExample();
}

void TestFreevolFaultDrills::oddInput_data()
{
    // Trailing zeros: the same number, so the same results.
    suite::testing::AddOddInputRows('0');
}

void TestFreevolFaultDrills::oddInput()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(bool, afterPreset);

    for (const QString& name : QStringList{"Edit11"} + kFractions + kResults) {
        QLineEdit* field = Field(name);
        const QString before = field->text();
        const QString entered = afterPreset ? (before + text).left(100000) : text;
        suite::testing::EnterWhole(field, entered, pasted);
        const QString held = field->text();
        const QStringList results = Texts(kResults);

        const QList<ModalSeen> seen = EnterIn(name);
        // A result field's text is never read; an input's odd text is no number.
        if (kResults.contains(name) || afterPreset) {
            QVERIFY2(seen.isEmpty(), qPrintable(name + ": " + seen.value(0).text.left(80)));
            QCOMPARE(Texts(kResults), kWorkedExample);
        } else {
            suite::testing::VerifyOneBox(seen, "Freevol", NotANumber(held), QMessageBox::Critical);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(Texts(kResults), Shown(qMax(1, int(kFractions.indexOf(name)) + 1), results));
            QCOMPARE(field->text(), held);
        }
        Put(name, before);
    }
    VerifyWorkedExample();
}

QTEST_MAIN(TestFreevolFaultDrills)
#include "test_freevol_fault_drills.moc"

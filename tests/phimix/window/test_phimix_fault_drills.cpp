#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "phimix_form.h"
#include "box_messages.h"
#include "field_input.h"
#include "modal_answer.h"
#include "window_fixture.h"

// Fault drills on the phimix window: every fault OK can meet gives one
// error box, leaves every field as it was, and the window then computes the
// worked example again; odd and very long texts in any field give a clear
// box or a normal result.

using phimix::PhimixForm;
using suite::testing::ModalSeen;
using suite::testing::kInvalid;
using suite::testing::kOverflow;
using suite::testing::NotANumber;

namespace {

/// The inputs in the order OK reads them: c1, c2, rho1, rho2, rhop.
const QStringList kInputs{"Edit1", "Edit2", "Edit4", "Edit5", "Edit6"};
/// The results cp, w1, w2, wp, phi1, phi2, phip.
const QStringList kResults{"Edit3", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};
/// The fields a user can type into.
const QStringList kEditable{"Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};

/// The presets worked by hand (see the window test).
const QStringList kWorkedExample{"0.2837", "0.3468", "0.3468", "0.3065", "0.3733", "0.3648", "0.2620"};

/// What an earlier click left in the results, typed over by hand.
const QString kKept = "kept";

}  // namespace

class TestPhimixFaultDrills : public QObject {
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

    std::unique_ptr<PhimixForm> form_;
    QStringList presets_;
};

/// The presets back in every input, OK computes the worked example.
void TestPhimixFaultDrills::VerifyWorkedExample()
{
    for (int i = 0; i < kInputs.size(); ++i)
        if (Field(kInputs[i])->text() != presets_[i]) Put(kInputs[i], presets_[i]);
    const QList<ModalSeen> seen = EnterIn("Edit4");
    QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
    QCOMPARE(Texts(kResults), kWorkedExample);
}

void TestPhimixFaultDrills::initTestCase() { suite::testing::StartProgram("phimix"); }

void TestPhimixFaultDrills::init()
{
    suite::testing::OpenFresh(form_);
    presets_ = Texts(kInputs);
}

void TestPhimixFaultDrills::cleanup() { suite::testing::CloseChecked(form_); }

void TestPhimixFaultDrills::okFaults_data()
{
    QTest::addColumn<QStringList>("edits");  // "field=text", put in this order
    QTest::addColumn<QString>("message");

    // The inputs are read in a fixed order: with this one and every later one
    // bad, the box names this one.
    for (qsizetype first = 0; first < kInputs.size(); ++first) {
        QStringList edits;
        for (qsizetype i = first; i < kInputs.size(); ++i) edits << kInputs[i] + "=" + kInputs[i] + "?";
        QTest::addRow("%s is the first text read that is no number", qPrintable(kInputs[first]))
            << edits << NotANumber(kInputs[first] + "?");
    }
    // 0.321 / 1e-310 is beyond the double range.
    QTest::newRow("solvent 1 volume overflows") << QStringList{"Edit4=1e-310"} << kOverflow;
    QTest::newRow("solvent 2 volume overflows") << QStringList{"Edit5=-1e-310"} << kOverflow;
    QTest::newRow("no solvent 1 at a density of 0: 0/0") << QStringList{"Edit1=0", "Edit4=0"}
                                                          << kInvalid;
}

void TestPhimixFaultDrills::okFaults()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, message);

    for (const QString& name : kResults) Put(name, kKept);
    for (const QString& edit : edits) Put(edit.section('=', 0, 0), edit.section('=', 1));
    const QStringList inputs = Texts(kInputs);

    suite::testing::VerifyOneBox(EnterIn("Edit6"), "Phimix", message, QMessageBox::Critical);
    if (QTest::currentTestFailed()) return;
    // A failed click writes no result and touches no input.
    QCOMPARE(Texts(kResults), QStringList(kResults.size(), kKept));
    QCOMPARE(Texts(kInputs), inputs);

    VerifyWorkedExample();
}

void TestPhimixFaultDrills::oddInput_data()
{
    // Trailing zeros: the same number, so the same results.
    suite::testing::AddOddInputRows('0');
    QTest::newRow("digits around U+0000 pasted") << "0.8" + QString(QChar(0)) + "6" << true << false;
}

void TestPhimixFaultDrills::oddInput()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(bool, afterPreset);

    for (const QString& name : kEditable) {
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
            suite::testing::VerifyOneBox(seen, "Phimix", NotANumber(held), QMessageBox::Critical);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(Texts(kResults), results);
            QCOMPARE(field->text(), held);
        }
        Put(name, before);
    }
    VerifyWorkedExample();
}

QTEST_MAIN(TestPhimixFaultDrills)
#include "test_phimix_fault_drills.moc"

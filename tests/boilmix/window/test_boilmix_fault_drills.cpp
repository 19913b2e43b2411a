#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "boilmix_document.h"
#include "boilmix_form.h"
#include "bubble_row.h"
#include "box_messages.h"
#include "field_input.h"
#include "modal_answer.h"
#include "window_fixture.h"

// Fault drills on the boilmix window: every fault a handler can meet gives
// one error box and changes only what it may (OK: the polymer fraction and
// the inputs read before the fault; a fraction field: nothing but the
// fractions that converted), and the window then computes the worked example
// again. Odd and very long texts in any field give a clear box or a normal
// result.

using boilmix::BubbleState;
using suite::testing::AnswerModals;
using suite::testing::ModalSeen;
using suite::testing::kDivide;
using suite::testing::kInvalid;
using suite::testing::kOverflow;
using suite::testing::NotANumber;

namespace {

/// The fields OK reads, in its order, with their presets and where each one goes.
struct ReadField {
    QString name;
    QString preset;
    double BubbleState::*member;
};
QList<ReadField> ReadByOk()
{
    QList<ReadField> fields;
    for (const auto& [key, member] : boilmix::kParameterKeys) {
        fields.append({QString::fromUtf8(boilmix::Fields().FieldName(key)),
                       QString::fromStdString(boilmix::PresetTexts().find(key)->second.front()), member});
    }
    return fields;
}
const QList<ReadField> kReadByOk = ReadByOk();
const QStringList kInputs{"Edit1", "Edit2", "Edit3", "Edit4",  "Edit5",  "Edit6",  "Edit7", "Edit8",
                          "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15"};
const QStringList kEditable{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit14", "Edit15"};
const QStringList kDisplays{"Label5", "Label19", "Label20", "Label21"};

/// phi3, T, p1 and p2 of the presets (see the window test).
const QStringList kWorkedExample{"0.2621", "72.68", "124.4", "635.5"};
/// The results with 0.4 in Edit1, shown before each drill (see the window test).
const QStringList kEarlierResults{"72.75", "128.4", "631.6"};

const QString kNeverReaches = "No bubble temperature found: the total pressure does not reach 760 mmHg.";
const QString kStalls = "No bubble temperature found: the search did not converge.";

}  // namespace

class TestBoilmixFaultDrills : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fractionChangeFaults_data();
    void fractionChangeFaults();
    void okFaults_data();
    void okFaults();
    void oddInput_data();
    void oddInput();

private:
    QLineEdit* Field(const QString& name) const { return form_->findChild<QLineEdit*>(name); }
    QStringList Texts(const QStringList& names) const;
    /// Replaces a field's text, answering any box: typed over a selection
    /// when the user can edit it, set directly in a fixed field.
    QList<ModalSeen> Put(const QString& name, const QString& text);
    /// Enter in `name`, which presses OK; returns the boxes answered.
    QList<ModalSeen> EnterIn(const QString& name) { return suite::testing::PressEnterIn(Field(name), form_.get()); }
    /// Checks that `seen` is one error box of the window saying `text`.
    static void VerifyOneErrorBox(const QList<ModalSeen>& seen, const QString& text)
    {
        suite::testing::VerifyOneBox(seen, "Boilmix", text, QMessageBox::Critical);
    }
    /// OK with 0.4 in Edit1, so that the results differ from the worked example.
    void ShowEarlierResults();
    void VerifyWorkedExample();

    std::unique_ptr<boilmix::BoilmixForm> form_;
    QStringList presets_;  ///< of kInputs
};

QStringList TestBoilmixFaultDrills::Texts(const QStringList& names) const
{
    QStringList texts;
    for (const QString& name : names) {
        if (auto* label = form_->findChild<QLabel*>(name))
            texts << label->text();
        else
            texts << Field(name)->text();
    }
    return texts;
}

QList<ModalSeen> TestBoilmixFaultDrills::Put(const QString& name, const QString& text)
{
    QLineEdit* field = Field(name);
    if (!field->isEnabled()) {
        field->setText(text);
        return {};
    }
    // Typed over the selection, so a fraction field changes once per key
    // and passes through no empty text.
    const QList<ModalSeen> seen = AnswerModals([&] { suite::testing::TypeOver(field, text); });
    if (!seen.isEmpty() && !suite::testing::Reactivate(form_.get())) qWarning("window not active again");
    return seen;
}

void TestBoilmixFaultDrills::ShowEarlierResults()
{
    QVERIFY(Put("Edit1", "0.4").isEmpty());
    QVERIFY(EnterIn("Edit1").isEmpty());
    QCOMPARE(Texts(kDisplays).mid(1), kEarlierResults);
    QVERIFY(Put("Edit1", presets_[0]).isEmpty());
}

/// The presets back in every input, OK computes the worked example.
void TestBoilmixFaultDrills::VerifyWorkedExample()
{
    for (int i = 0; i < kInputs.size(); ++i) {
        if (Field(kInputs[i])->text() != presets_[i]) Put(kInputs[i], presets_[i]);
    }
    const QList<ModalSeen> seen = EnterIn("Edit3");
    QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
    QCOMPARE(Texts(kDisplays), kWorkedExample);
}

void TestBoilmixFaultDrills::initTestCase() { suite::testing::StartProgram("boilmix"); }

void TestBoilmixFaultDrills::init()
{
    suite::testing::OpenFresh(form_);
    presets_ = Texts(kInputs);
}

void TestBoilmixFaultDrills::cleanup() { suite::testing::CloseChecked(form_); }

void TestBoilmixFaultDrills::fractionChangeFaults_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");  // typed over the selection in one key
    QTest::addColumn<double>("phi1");
    QTest::addColumn<double>("phi2");

    // Texts the fraction conversion refuses: the fractions held stay.
    QTest::newRow("Edit1 beyond the double range") << "Edit1" << "1e400" << 0.3732 << 0.3647;
    QTest::newRow("Edit2 beyond the double range") << "Edit2" << "1e400" << 0.3732 << 0.3647;
    QTest::newRow("Edit1 with a comma") << "Edit1" << "0,4" << 0.3732 << 0.3647;
    QTest::newRow("Edit2 a lone point") << "Edit2" << "." << 0.3732 << 0.3647;
}

void TestBoilmixFaultDrills::fractionChangeFaults()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(double, phi1);
    QFETCH(double, phi2);

    ShowEarlierResults();
    if (QTest::currentTestFailed()) return;
    const QStringList displays = Texts(kDisplays);
    const QStringList others = Texts(kInputs.mid(2));

    // Pasted, so the whole text arrives as one change.
    const QList<ModalSeen> seen = AnswerModals([&] { suite::testing::EnterWhole(Field(field), text, true); });
    QVERIFY(suite::testing::Reactivate(form_.get()));
    VerifyOneErrorBox(seen, NotANumber(text));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Field(field)->text(), text);
    QCOMPARE(form_->State().phi1, phi1);
    QCOMPARE(form_->State().phi2, phi2);
    // A change shows nothing and reads no other field.
    QCOMPARE(Texts(kDisplays), displays);
    QCOMPARE(Texts(kInputs.mid(2)), others);

    VerifyWorkedExample();
}

void TestBoilmixFaultDrills::okFaults_data()
{
    QTest::addColumn<QStringList>("edits");  // "field=text", put in this order
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("label5");  // phi3 as OK shows it first
    QTest::addColumn<int>("firstBad");    // index in kReadByOk, -1: not judged

    // The inputs are read in a fixed order: with this one and every later one
    // bad, the box names this one, and only the ones before it are stored.
    // Those get new numbers (their presets with one more digit), so that a
    // field stored is told from one left as it was.
    for (qsizetype first = 0; first < kReadByOk.size(); ++first) {
        QStringList edits;
        for (qsizetype i = 0; i < first; ++i) edits << kReadByOk[i].name + "=" + kReadByOk[i].preset + "1";
        for (qsizetype i = first; i < kReadByOk.size(); ++i) edits << kReadByOk[i].name + "=" + kReadByOk[i].name + "?";
        QTest::addRow("%s is the first text read that is no number", qPrintable(kReadByOk[first].name))
            << edits << NotANumber(kReadByOk[first].name + "?") << "0.2621" << int(first);
    }

    QTest::newRow("density of solvent 1 is 0") << QStringList{"Edit14=0"} << kDivide << "0.2621" << -1;
    QTest::newRow("0 g/mol at 0 g/cm3") << QStringList{"Edit12=0", "Edit14=0"} << kInvalid << "0.2621" << -1;
    // 80 + C1 = 0 at the first grid point.
    QTest::newRow("Antoine C of -80") << QStringList{"Edit10=-80"} << kDivide << "0.2621" << -1;
    QTest::newRow("activity term overflows") << QStringList{"Edit3=1e4"} << kOverflow << "0.2621" << -1;
    QTest::newRow("vapour pressure overflows") << QStringList{"Edit7=400"} << kOverflow << "0.2621" << -1;
    // Solvent 1 stays above 760 mmHg down to the walk's lower bound.
    QTest::newRow("walk reaches its lower bound") << QStringList{"Edit6=5", "Edit8=1"} << kNeverReaches << "0.2621"
                                                 << -1;
    // Pure solvent 1 from 100 mmHg at 80 °C to 10^30 at 90 °C: false
    // position lands on 80 °C again and again until its step bound.
    QTest::newRow("false position stalls")
        << QStringList{"Edit1=1", "Edit2=0", "Edit6=32.8", "Edit8=30.8", "Edit10=-79"} << kStalls << "0.0000" << -1;
}

void TestBoilmixFaultDrills::okFaults()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    QFETCH(QString, label5);
    QFETCH(int, firstBad);

    ShowEarlierResults();
    if (QTest::currentTestFailed()) return;
    for (const QString& edit : edits) QVERIFY(Put(edit.section('=', 0, 0), edit.section('=', 1)).isEmpty());
    const QStringList inputs = Texts(kInputs);
    const BubbleState before = form_->State();

    VerifyOneErrorBox(EnterIn("Edit3"), message);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Texts(kDisplays), QStringList{label5} + kEarlierResults);
    QCOMPARE(Texts(kInputs), inputs);
    for (int i = 0; firstBad >= 0 && i < kReadByOk.size(); ++i) {
        const auto member = kReadByOk[i].member;
        const double stored = form_->State().*member;
        const double expected = i < firstBad ? Field(kReadByOk[i].name)->text().toDouble() : before.*member;
        QVERIFY2(stored == expected, qPrintable(kReadByOk[i].name + ": " + QString::number(stored)));
    }

    VerifyWorkedExample();
}

void TestBoilmixFaultDrills::oddInput_data()
{
    // Trailing zeros: the same number, so the same results.
    suite::testing::AddOddInputRows('0');
}

void TestBoilmixFaultDrills::oddInput()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(bool, afterPreset);

    for (const QString& name : kEditable) {
        QLineEdit* field = Field(name);
        const QString before = field->text();
        const QString entered = afterPreset ? (before + text).left(100000) : text;
        const QStringList displays = Texts(kDisplays);
        const QList<ModalSeen> whileEntering =
            AnswerModals([&] { suite::testing::EnterWhole(field, entered, pasted); });
        QVERIFY(suite::testing::Reactivate(form_.get()));
        const QString held = field->text();
        const QList<ModalSeen> onOk = EnterIn(name);

        const bool fraction = name == "Edit1" || name == "Edit2";
        if (afterPreset) {
            QVERIFY2(whileEntering.isEmpty() && onOk.isEmpty(), qPrintable(name));
            QCOMPARE(Texts(kDisplays), kWorkedExample);
        } else if (fraction) {
            // The box comes at once; OK computes with the fractions held.
            VerifyOneErrorBox(whileEntering, NotANumber(held));
            QVERIFY2(onOk.isEmpty(), qPrintable(name + ": " + onOk.value(0).text.left(80)));
            QCOMPARE(Texts(kDisplays), kWorkedExample);
        } else {
            QVERIFY(whileEntering.isEmpty());
            VerifyOneErrorBox(onOk, NotANumber(held));
            QCOMPARE(Texts(kDisplays), QStringList{"0.2621"} + displays.mid(1));
        }
        if (QTest::currentTestFailed()) return;
        QCOMPARE(field->text(), held);
        QVERIFY(Put(name, before).isEmpty());
    }
    VerifyWorkedExample();
}

QTEST_MAIN(TestBoilmixFaultDrills)
#include "test_boilmix_fault_drills.moc"

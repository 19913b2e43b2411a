/*
 * Drives a real BoilmixForm with simulated keys and clicks and checks what the user would see:
 * label texts, focus, message boxes and visibility. init() builds a fresh form for each data row
 * and cleanup() destroys it, so no typed text or held fraction passes from one row to the next.
 * Input runs inside AnswerModals, mostly through Type() and ClickOk(), so that a modal box cannot
 * block the test. The boxes it returns go to VerifyBoxes(), and Displays() gives the result texts
 * to compare with kWorkedExample or with a row's own list.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "boilmix_form.h"
#include "modal_answer.h"
#include "suite_fonts.h"

using suite::testing::AnswerModals;
using suite::testing::ModalSeen;

namespace {

// The worked example of the default texts, computed independently from the
// formulas: phi3 = 1 - (0.3732 + 0.3647), bubble temperature 72.6835 °C,
// partial pressures 124.435 and 635.520 mmHg.
const QStringList kWorkedExample{"0.2621", "72.68", "124.4", "635.5"};

// arg() puts the rejected text in place of %1, so an emptied field gives a message starting with
// two adjacent quotes. The texts are compared exactly, full stop included.
const QString kNotANumber = "'%1' は浮動小数点数ではありません.";

}  // namespace

class BoilmixWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void tabOrder();
    void computes_data();
    void computes();
    void fractionFields_data();
    void fractionFields();
    void failures_data();
    void failures();
    void closes_data();
    void closes();

private:
    // Searches the form's descendants by object name and type. qFatal ends the whole run when
    // nothing matches, so callers use the pointer without a null check; the form keeps ownership.
    template <class T>
    T* Find(const QString& name) const
    {
        T* control = form_->findChild<T*>(name);
        if (!control) qFatal("no control %s", qPrintable(name));
        return control;
    }

    /// The texts of Label5, Label19, Label20 and Label21.
    QStringList Displays() const;
    /// Replaces a field's whole text by key presses: select all, then type it
    /// (or Delete for an empty text), answering any box; returns the boxes.
    QList<ModalSeen> Type(const QString& field, const QString& text);
    /// Clicks OK, answering any box; returns the boxes.
    QList<ModalSeen> ClickOk();
    /// Checks the boxes seen: none, or exactly one error box with this text.
    void VerifyBoxes(const QList<ModalSeen>& seen, const QString& expectedText);

    // Null before init() and after cleanup(), so Find() and the helpers built on it may run only
    // between the two.
    std::unique_ptr<boilmix::BoilmixForm> form_;
};

QStringList BoilmixWindowTest::Displays() const
{
    // The order matters: failures() takes the first text as the fraction and mid(1) as the
    // temperature and the two pressures.
    return {Find<QLabel>("Label5")->text(), Find<QLabel>("Label19")->text(), Find<QLabel>("Label20")->text(),
            Find<QLabel>("Label21")->text()};
}

QList<ModalSeen> BoilmixWindowTest::Type(const QString& field, const QString& text)
{
    auto* edit = Find<QLineEdit>(field);
    // After select all, the first character replaces the old text and the rest are appended: "0.4"
    // makes the field hold "0", "0." and "0.4" in turn. The one call covers all these keys, so a
    // box raised by any of them lands in the list.
    const QList<ModalSeen> seen = AnswerModals([&] {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // keyClicks with an empty text would press nothing and leave the old text selected but in
        // place.
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QTest::keyClicks(edit, text);
        }
    });
    // An answered box may have taken the activation from the form, and later focus checks need it
    // back. A failure here only warns, and the boxes are still returned.
    if (!suite::testing::Reactivate(form_.get())) qWarning("window not active again");
    return seen;
}

QList<ModalSeen> BoilmixWindowTest::ClickOk()
{
    const QList<ModalSeen> seen =
        AnswerModals([&] { QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton); });
    if (!suite::testing::Reactivate(form_.get())) qWarning("window not active again");
    return seen;
}

// A failing QCOMPARE returns from this function only: the test is marked as failed, but the
// calling test runs on to its next statement.
void BoilmixWindowTest::VerifyBoxes(const QList<ModalSeen>& seen, const QString& expectedText)
{
    if (expectedText.isEmpty()) {
        // The description may be evaluated even when the check passes; value(0) then gives a
        // default ModalSeen, where seen[0] would be out of range.
        QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
        return;
    }
    // Has to come first, since a failure returns before seen[0] is read.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, QString("Boilmix"));
    QCOMPARE(seen[0].text, expectedText);
    QCOMPARE(seen[0].icon, int(QMessageBox::Critical));
}

void BoilmixWindowTest::initTestCase()
{
    QCoreApplication::setApplicationName("boilmix");
    // Runs once before the first init(), so the substitutions are in place before a form is built.
    suite::InstallFontSubstitutions();
}

void BoilmixWindowTest::init()
{
    form_ = std::make_unique<boilmix::BoilmixForm>();
    form_->show();
    // Without an active window QApplication::focusWidget() is null, and the tab and focus tests
    // rely on it. A failure here skips the test function.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void BoilmixWindowTest::cleanup()
{
    // The form goes first and takes its child controls along, so a window still visible
    // afterwards, such as a forgotten box, is a leftover.
    form_.reset();
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable("left open: " + widget->windowTitle()));
}

void BoilmixWindowTest::startState()
{
    // The fractions are held from the default texts before any key is pressed.
    QCOMPARE(form_->State().phi1, 0.3732);
    QCOMPARE(form_->State().phi2, 0.3647);
    QCOMPARE(Displays(), QStringList({"", "", "", ""}));
    QCOMPARE(form_->windowTitle(), QString("Boilmix"));
    QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Edit1"));

    // Compares the window with its frame to the screen area outside task bars. manhattanLength()
    // adds both distances, so an offset of (1, -1) gives 2 and passes, while (2, 1) gives 3 and
    // fails.
    const QPoint offset = form_->frameGeometry().center() - form_->screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, "not centred on the screen");
}

void BoilmixWindowTest::tabOrder()
{
    // Disabled fields, panels and labels never take the focus; Tab wraps.
    const QStringList expected{"Edit2", "Edit3",   "Edit4",   "Edit5", "Edit14",
                               "Edit15", "BitBtn1", "BitBtn2", "Edit1"};
    QStringList visited;
    // A new window has its focus on Edit1, so eight Tabs visit the other controls and the ninth
    // comes back to Edit1.
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    // The focus is on Edit1 again here, so one step back must wrap to the last control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn2"));
}

void BoilmixWindowTest::computes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("displays");

    // A key of 0 tells computes() to click the control; an empty field name tells it to type
    // nothing.
    const int click = 0;
    QTest::newRow("OK clicked") << "" << "" << "BitBtn1" << click << kWorkedExample;
    QTest::newRow("Enter on OK") << "" << "" << "BitBtn1" << int(Qt::Key_Return) << kWorkedExample;
    for (const char* field : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit14", "Edit15"})
        QTest::addRow("Enter in %s", field) << "" << "" << field << int(Qt::Key_Return) << kWorkedExample;
    // The keypad key has a code of its own, Key_Enter, apart from the main key's Key_Return.
    QTest::newRow("keypad Enter in Edit3") << "" << "" << "Edit3" << int(Qt::Key_Enter) << kWorkedExample;
    // 1 - (0.4 + 0.3647) = 0.2353; T = 72.7486 °C, p1 = 128.392, p2 = 631.563 mmHg,
    // computed independently.
    QTest::newRow("Edit1 typed 0.4")
        << "Edit1" << "0.4" << "BitBtn1" << click << QStringList{"0.2353", "72.75", "128.4", "631.6"};
}

void BoilmixWindowTest::computes()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, pressedOn);
    QFETCH(int, key);
    QFETCH(QStringList, displays);

    // Typing must stay silent even for the passing texts "0" and "0." on the way to "0.4".
    if (!field.isEmpty()) VerifyBoxes(Type(field, text), {});
    auto* target = Find<QWidget>(pressedOn);
    const QList<ModalSeen> seen = AnswerModals([&] {
        if (key == 0) {
            QTest::mouseClick(target, Qt::LeftButton);
        } else {
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
        }
    });
    VerifyBoxes(seen, {});
    QCOMPARE(Displays(), displays);
}

void BoilmixWindowTest::fractionFields_data()
{
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("secondField");
    QTest::addColumn<QString>("secondText");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("phi1");
    QTest::addColumn<double>("phi2");

    // A change of either field reads Edit1, then Edit2: a bad Edit1 stops both,
    // a bad Edit2 still lets phi1 through.
    QTest::newRow("Edit1 bad: Edit2's new text is not taken")
        << "Edit1" << "z" << "Edit2" << "5" << kNotANumber.arg("z") << 0.3732 << 0.3647;
    // Typing y re-reads 0.3732 from Edit1 and then fails on Edit2; typing 5 stores 5.0 and fails
    // on the same y again, so phi2 stays at 0.3647.
    QTest::newRow("Edit2 bad: Edit1's new text is taken")
        << "Edit2" << "y" << "Edit1" << "5" << kNotANumber.arg("y") << 5.0 << 0.3647;
}

void BoilmixWindowTest::fractionFields()
{
    QFETCH(QString, firstField);
    QFETCH(QString, firstText);
    QFETCH(QString, secondField);
    QFETCH(QString, secondText);
    QFETCH(QString, box);
    QFETCH(double, phi1);
    QFETCH(double, phi2);

    // Both steps expect the same box, because the bad text is still in its field during the
    // second. The rows use one-character texts, so each step changes its field once and gives one
    // box.
    VerifyBoxes(Type(firstField, firstText), box);
    VerifyBoxes(Type(secondField, secondText), box);
    QCOMPARE(form_->State().phi1, phi1);
    QCOMPARE(form_->State().phi2, phi2);
    QCOMPARE(Find<QLineEdit>(firstField)->text(), firstText);
}

void BoilmixWindowTest::failures_data()
{
    QTest::addColumn<QStringList>("edits");  // "field=text", typed in order
    QTest::addColumn<QString>("boxWhileTyping");
    QTest::addColumn<QString>("boxOnOk");
    QTest::addColumn<QString>("label5");
    QTest::addColumn<bool>("resultsKept");

    // Nothing is reported while typing; OK raises the box. By then Label5 has its new value, and
    // the other three labels keep the earlier results.
    QTest::newRow("Edit14 not a number")
        << QStringList{"Edit14=x"} << "" << kNotANumber.arg("x") << "0.2621" << true;
    QTest::newRow("density of 0") << QStringList{"Edit15=0"} << "" << "0 による浮動小数点数除算." << "0.2621" << true;
    // The box comes at once; phi1 keeps 0.3732 and OK computes with it.
    QTest::newRow("Edit1 emptied") << QStringList{"Edit1="} << kNotANumber.arg("") << "" << "0.2621" << false;
    QTest::newRow("Edit2 not a number") << QStringList{"Edit2=y"} << kNotANumber.arg("y") << "" << "0.2621" << false;
    // No solvent: the total pressure stays 0 up to the walk's 1000 °C bound.
    QTest::newRow("no solvent at all")
        << QStringList{"Edit1=0", "Edit2=0"} << ""
        << "No bubble temperature found: the total pressure does not reach 760 mmHg." << "1.0000" << true;
}

void BoilmixWindowTest::failures()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, boxWhileTyping);
    QFETCH(QString, boxOnOk);
    QFETCH(QString, label5);
    QFETCH(bool, resultsKept);

    // Earlier results that differ from the worked example.
    VerifyBoxes(Type("Edit1", "0.4"), {});
    // With 0.4 the lower three labels show 72.75, 128.4 and 631.6, so kept results can be told
    // from recomputed ones, which would read 72.68, 124.4 and 635.5.
    VerifyBoxes(ClickOk(), {});
    const QStringList earlier = Displays();
    QVERIFY(earlier.mid(1) != kWorkedExample.mid(1));
    // The default fraction is back, but without OK the labels still show the earlier results.
    VerifyBoxes(Type("Edit1", "0.3732"), {});

    QMap<QString, QString> defaults;
    for (const QString& edit : edits) {
        const QString field = edit.section('=', 0, 0);
        // Saved before typing, for the restoring below. A row must name a field once only, or the
        // second save would overwrite the default with the edited text.
        defaults[field] = Find<QLineEdit>(field)->text();
        // section('=', 1) takes all after the first sign, so "Edit1=" gives an empty text and
        // Type() presses Delete.
        VerifyBoxes(Type(field, edit.section('=', 1)), boxWhileTyping);
    }
    VerifyBoxes(ClickOk(), boxOnOk);
    // Checked apart from the rest because Label5 changes even when OK fails: it showed 0.2353
    // after the first OK and must now show the row's value.
    QCOMPARE(Displays().first(), label5);
    QCOMPARE(Displays().mid(1), resultsKept ? earlier.mid(1) : kWorkedExample.mid(1));

    // The window goes on working.
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) VerifyBoxes(Type(it.key(), it.value()), {});
    VerifyBoxes(ClickOk(), {});
    QCOMPARE(Displays(), kWorkedExample);
}

void BoilmixWindowTest::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close button clicked") << "click";
    QTest::newRow("Alt+C") << "alt";
    QTest::newRow("Enter on Close") << "enter";
    QTest::newRow("title bar close box") << "box";
}

void BoilmixWindowTest::closes()
{
    QFETCH(QString, how);
    auto* close = Find<QPushButton>("BitBtn2");
    const QList<ModalSeen> seen = AnswerModals([&] {
        if (how == "click") {
            QTest::mouseClick(close, Qt::LeftButton);
        } else if (how == "alt") {
            // Sent to the window and not to the button, so the shortcut itself has to find the
            // button.
            QTest::keyClick(form_.get(), Qt::Key_C, Qt::AltModifier);
        } else if (how == "enter") {
            close->setFocus();
            QTest::keyClick(close, Qt::Key_Return);
        } else {
            form_->close();
        }
        // Waits with the event loop running, still inside AnswerModals, so a box raised on closing
        // is recorded and fails the check below. The form must only hide, since form_ still owns
        // it and is read here.
        QTRY_VERIFY(!form_->isVisible());
    });
    VerifyBoxes(seen, {});
}

QTEST_MAIN(BoilmixWindowTest)
#include "test_boilmix_window.moc"

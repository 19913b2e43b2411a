/*
 * Drives the real window with simulated mouse and keyboard input and checks what its fields,
 * focus, colours and error boxes show. Each test function, and each of its data rows, gets a fresh
 * form from init, which cleanup deletes again, so no typed text or result passes between them.
 * Tests fill the density fields, trigger a run by click or key, then read all seven result fields
 * as one list of texts and compare it with values worked out by hand. Expected numbers are strings
 * with four decimals, so the formatting is tested along with the arithmetic.
 */
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "phimix_form.h"
#include "modal_answer.h"
#include "suite_fonts.h"

using phimix::PhimixForm;

namespace {

/// The result fields in the order cp, w1, w2, wp, φ1, φ2, φp.
const char* const kResultFields[] = {"Edit3", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};

/// The program's presets (densities 0.86, 0.88, 1.083 and both concentrations
/// 0.321), worked by hand: V1 = 0.37326, V2 = 0.36477, cp = 0.28372,
/// m = 0.92572, so w1 = w2 = 0.34676, wp = 0.30648, φp = 0.26197.
const QStringList kWorkedExample = {"0.2837", "0.3468", "0.3468", "0.3065", "0.3733", "0.3648", "0.2620"};

/// The colour of a control's text as drawn: of all pixels, the one furthest
/// from the most common one (the background).
QColor InkColour(QWidget* control)
{
    const QImage image = control->grab().toImage();
    // Counts every pixel by exact colour. Antialiased text adds many in-between shades, but each
    // is rarer than the background and closer to it than the full text colour.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    // With 900 white, 60 grey and 40 black pixels, white is taken as background and black, at
    // distance 765, as ink. A control whose text covers more area than its background would swap
    // the two.
    const QColor background(std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                                 return a.second < b.second;
                             })->first);
    QColor ink = background;
    // Starting at 0 means an evenly coloured control, such as an empty field without a frame,
    // returns its background colour.
    int furthest = 0;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it) {
        const QColor colour(*it);
        const int distance = qAbs(colour.red() - background.red()) + qAbs(colour.green() - background.green()) +
                             qAbs(colour.blue() - background.blue());
        if (distance > furthest) {
            furthest = distance;
            ink = colour;
        }
    }
    return ink;
}

}  // namespace

class TestPhimixWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before all tests, and init and cleanup around each test
    // function and each data row.
    void initTestCase();
    void init();
    void cleanup();

    void opensWithPresets();
    void tabOrderSkipsFixedFields();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // both names must change together.
    void textColours_data();
    void textColours();
    void results_data();
    void results();
    void everyRunOverwritesTypedResults();
    void enterRuns_data();
    void enterRuns();
    void failures_data();
    void failures();
    void closeEndsTheWindow_data();
    void closeEndsTheWindow();

private:
    template <class T = QLineEdit>
    T* Control(const char* name) const;
    // Returns whether the field holds exactly the text afterwards. The caller wraps it in QVERIFY,
    // because that macro returns only from the function it stands in and so must sit in the test
    // itself.
    bool Type(const char* field, const QString& text);
    void ClickOk();
    QStringList Results() const;

    // Owned by the test: created in init, deleted in cleanup, and null outside a test.
    PhimixForm* form_ = nullptr;
};

template <class T>
T* TestPhimixWindow::Control(const char* name) const
{
    T* control = form_->findChild<T*>(name);
    // Ends the whole program, not just the current test, so callers can use the returned pointer
    // without a check. The lookup needs both the object name and the type T to match.
    if (!control) qFatal("the window has no control %s", name);
    return control;
}

bool TestPhimixWindow::Type(const char* field, const QString& text)
{
    QLineEdit* edit = Control(field);
    QTest::mouseClick(edit, Qt::LeftButton);
    // Select all and delete first, since typed keys would otherwise be inserted into the old text.
    // With an empty text no further keys follow and the field stays cleared.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    return edit->text() == text;
}

void TestPhimixWindow::ClickOk()
{
    QTest::mouseClick(Control<QPushButton>("BitBtn1"), Qt::LeftButton);
}

QStringList TestPhimixWindow::Results() const
{
    QStringList texts;
    for (const char* name : kResultFields) texts << Control(name)->text();
    return texts;
}

void TestPhimixWindow::initTestCase()
{
    QCoreApplication::setApplicationName("phimix");
    // Done before init builds the first form, so each form is created with the substitutions
    // already in place.
    suite::InstallFontSubstitutions();
}

void TestPhimixWindow::init()
{
    form_ = new PhimixForm;
    form_->show();
    // Key clicks and focus checks depend on an active window, so no test starts before it is.
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void TestPhimixWindow::cleanup()
{
    // The form must go before the loop below, which would otherwise report it as a window left
    // open. What remains visible then is a stray window, such as an unanswered message box.
    delete form_;
    form_ = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible(), qPrintable("left open: " + window->windowTitle()));
    }
}

void TestPhimixWindow::opensWithPresets()
{
    QCOMPARE(form_->windowTitle(), QString("Phimix"));
    // Outer 456 x 269 less the frame.
    QCOMPARE(form_->size(), QSize(440, 231));
    const QRect screen = form_->screen()->availableGeometry();
    // One pixel of slack, because the centre of a rectangle with an even side falls between two
    // pixels and is rounded.
    QVERIFY(qAbs(form_->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form_->frameGeometry().center().y() - screen.center().y()) <= 1);

    const struct {
        const char* name;
        const char* text;
        bool enabled;
    } inputs[] = {
        {"Edit1", "0.321", false}, {"Edit2", "0.321", false}, {"Edit4", "0.86", true},
        {"Edit5", "0.88", true},   {"Edit6", "1.083", true},
    };
    for (const auto& input : inputs) {
        QCOMPARE(Control(input.name)->text(), QString(input.text));
        QCOMPARE(Control(input.name)->isEnabled(), input.enabled);
    }
    // The window computes nothing on opening. Later tests rely on this: filled results prove that
    // a run took place.
    QCOMPARE(Results(), QStringList(7, QString()));
    QCOMPARE(QApplication::focusWidget(), Control("Edit3"));
}

void TestPhimixWindow::tabOrderSkipsFixedFields()
{
    // Starts after Edit3, which has the focus on opening, and ends there, so twelve Tabs cover the
    // full circle. Edit1 and Edit2 are disabled and must not appear.
    const QStringList expected = {"Edit4",  "Edit5",  "Edit6",   "Edit7",   "Edit8", "Edit9",
                                  "Edit10", "Edit11", "Edit12", "BitBtn1", "BitBtn2", "Edit3"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void TestPhimixWindow::textColours_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("column heading in blue") << "Label1" << QColor(0, 0, 255);
    QTest::newRow("row heading in the text colour") << "Label7" << QColor(0, 0, 0);
    QTest::newRow("density in the text colour") << "Edit6" << QColor(0, 0, 0);
    QTest::newRow("result in green") << "Edit9" << QColor(0, 128, 0);
}

void TestPhimixWindow::textColours()
{
    QFETCH(QString, control);
    QFETCH(QColor, expected);

    // Result fields are empty until a run, so Edit9 would have no text to take a colour from.
    ClickOk();
    const QColor ink = InkColour(form_->findChild<QWidget*>(control));
    const int difference = qAbs(ink.red() - expected.red()) + qAbs(ink.green() - expected.green()) +
                           qAbs(ink.blue() - expected.blue());
    // Allows for font smoothing: ink of (20, 140, 20) against green (0, 128, 0) differs by 20 + 12
    // + 20 = 52 and passes, while black differs by 128 and fails.
    QVERIFY2(difference <= 60, qPrintable(ink.name() + " drawn, " + expected.name() + " expected"));
}

void TestPhimixWindow::results_data()
{
    QTest::addColumn<QString>("rho1");
    QTest::addColumn<QString>("rho2");
    QTest::addColumn<QString>("rhop");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("worked example") << "0.86" << "0.88" << "1.083" << kWorkedExample;
    // Solvent densities 0.5 and 0.5: V1 = V2 = 0.642, so the solvents alone
    // overfill the volume and the polymer comes out negative. Worked by hand:
    // cp = (1 - 1.284)·1.083 = -0.307572, m = 0.334428, S = 1.
    QTest::newRow("solvents overfill the volume")
        << "0.5" << "0.5" << "1.083"
        << QStringList{"-0.3076", "0.9598", "0.9598", "-0.9197", "0.6420", "0.6420", "-0.2840"};
    // Number text with blanks, a sign and an exponent is read like any other.
    QTest::newRow("density texts in other forms") << " 8.6E-1" << "+.88 " << "1083e-3" << kWorkedExample;
}

void TestPhimixWindow::results()
{
    QFETCH(QString, rho1);
    QFETCH(QString, rho2);
    QFETCH(QString, rhop);
    QFETCH(QStringList, expected);

    QVERIFY(Type("Edit4", rho1));
    QVERIFY(Type("Edit5", rho2));
    QVERIFY(Type("Edit6", rhop));
    ClickOk();
    QCOMPARE(Results(), expected);
    // Nothing carries over from one run to the next.
    ClickOk();
    QCOMPARE(Results(), expected);
}

void TestPhimixWindow::everyRunOverwritesTypedResults()
{
    // The result fields accept typing. Text that is no number shows that a run replaces their
    // content and does not take it as input.
    for (const char* name : kResultFields) QVERIFY(Type(name, "typed"));
    ClickOk();
    QCOMPARE(Results(), kWorkedExample);
}

void TestPhimixWindow::enterRuns_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    QTest::newRow("Return in a density field") << "Edit5" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in a result field") << "Edit12" << int(Qt::Key_Enter);
    QTest::newRow("Return on the OK button") << "BitBtn1" << int(Qt::Key_Return);
}

void TestPhimixWindow::enterRuns()
{
    QFETCH(QString, focus);
    QFETCH(int, key);

    QWidget* target = form_->findChild<QWidget*>(focus);
    target->setFocus();
    // Focus may only arrive once events are processed, so this waits for it before sending the
    // key.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // Qt marks keys from the numeric pad with a modifier, so the keypad Enter is sent with it.
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(Results(), kWorkedExample);
}

void TestPhimixWindow::failures_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // The error box appends "." to a message that ends after "." in sort order.
    QTest::newRow("solvent 1 density not a number") << "Edit4" << "0.86g" << "'0.86g' は浮動小数点数ではありません.";
    QTest::newRow("polymer density empty") << "Edit6" << "" << "'' は浮動小数点数ではありません.";
    // The solvent volume is 0.321 divided by the density, so a zero density is a plain division by
    // zero, unlike the 0/0 of the last row.
    QTest::newRow("solvent 1 density 0") << "Edit4" << "0" << "0 による浮動小数点数除算.";
    QTest::newRow("solvent 2 density 0") << "Edit5" << "0.0" << "0 による浮動小数点数除算.";
    // cp = (1 - V)·0 = 0, and the polymer volume cp/ρp is 0/0.
    QTest::newRow("polymer density 0") << "Edit6" << "0" << "不正な浮動小数点数演算命令.";
}

void TestPhimixWindow::failures()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    // Kept in a variable because Control and Type take a plain char pointer, which must stay valid
    // through the whole test.
    const QByteArray name = field.toLatin1();
    const QString preset = Control(name)->text();
    // Fills the results first, so that the check after the failed run can tell untouched fields
    // from cleared or partly written ones.
    ClickOk();
    QCOMPARE(Results(), kWorkedExample);

    QVERIFY(Type(name, text));
    const auto boxes = suite::testing::AnswerModals([&] { ClickOk(); });
    // Also guards the indexing below, as the test ends here if no box appeared.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QString("Phimix"));
    QCOMPARE(boxes[0].text, message);
    QCOMPARE(boxes[0].icon, int(QMessageBox::Critical));
    // The failed run wrote nothing.
    QCOMPARE(Results(), kWorkedExample);

    // The window goes on: with the preset back it computes the worked example.
    QVERIFY(suite::testing::Reactivate(form_));
    // Clears the old results, which equal the expected ones, so the final comparison passes only
    // if the new run wrote them.
    for (const char* result : kResultFields) QVERIFY(Type(result, ""));
    QVERIFY(Type(name, preset));
    ClickOk();
    QCOMPARE(Results(), kWorkedExample);
}

void TestPhimixWindow::closeEndsTheWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click on Close") << "click";
    QTest::newRow("Alt+C") << "alt";
    QTest::newRow("Return on the Close button") << "return";
}

void TestPhimixWindow::closeEndsTheWindow()
{
    QFETCH(QString, how);
    auto* close = Control<QPushButton>("BitBtn2");
    if (how == "click") {
        QTest::mouseClick(close, Qt::LeftButton);
    } else if (how == "alt") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    } else {
        // Return must act on the focused Close button here, although in other places it starts a
        // run.
        close->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), close);
        QTest::keyClick(close, Qt::Key_Return);
    }
    // Closing must only hide the form, since it is still read here and deleted later by cleanup.
    // The empty results below show that no run happened on the way.
    QTRY_VERIFY(!form_->isVisible());
    QCOMPARE(Results(), QStringList(7, QString()));
}

// Supplies main with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestPhimixWindow)
#include "test_phimix_window.moc"

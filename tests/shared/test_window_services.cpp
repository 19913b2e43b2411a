/*
 * Exercises the services that the programs' windows share: error and message boxes, the default
 * button, fonts, colours and the application's set-up. Box tests run their code inside
 * AnswerModals, which returns a record of each box shown, so a modal box does not stall the run.
 * Box titles come from the application name, which is therefore set before the first test and
 * restored by the test that changes it. Real widgets are built, so the main macro creates a
 * QApplication.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include "calc_error.h"
#include "default_button.h"
#include "handler_guard.h"
#include "message_boxes.h"
#include "modal_answer.h"
#include "number_text.h"
#include "suite_application.h"
#include "suite_fonts.h"
#include "window_builder.h"

using suite::testing::AnswerModals;

class TestWindowServices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void errorBoxText_data();
    void errorBoxText();
    void guardShowsOneErrorBox();
    void guardLetsSuccessPass();
    void guardShowsTextWithNulWhole();
    void messageBoxHasNoIcon();
    void enterClicksDefaultButton();
    void faceResolvesToIpaGothic();
    void labelsKeepTheirColourOnButtonFace();
    void programsHaveTheirWindowIcon_data();
    void programsHaveTheirWindowIcon();
};

void TestWindowServices::initTestCase()
{
    // The box tests expect the title "Transfit", which is this name with its first letter raised.
    QCoreApplication::setApplicationName("transfit");
    suite::InstallFontSubstitutions();
}

// Runs after each test function and each table row, so a box left open is blamed on the test that
// opened it.
void TestWindowServices::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWindowServices::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese text gets a period") << "'' は浮動小数点数ではありません"
                                                 << "'' は浮動小数点数ではありません.";
    QTest::newRow("letter gets a period") << "I/O error" << "I/O error.";
    // The expected texts follow character order: '!' is 0x21, below the period's 0x2E, and gets
    // nothing added, while letters and Japanese characters lie above it and get a period.
    QTest::newRow("exclamation mark sorts before it") << "This case can not be solved!"
                                                     << "This case can not be solved!";
    QTest::newRow("period is kept single") << "did not converge." << "did not converge.";
    QTest::newRow("empty stays empty") << "" << "";
}

void TestWindowServices::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(suite::ErrorBoxText(message), shown);
}

void TestWindowServices::guardShowsOneErrorBox()
{
    bool after = false;
    const auto seen = AnswerModals([&] {
        suite::RunGuarded(nullptr, [] { suite::ThrowDivideByZero(); });
        // Reached only if RunGuarded swallows the exception after showing the box, so that the
        // caller carries on.
        after = true;
    });
    QVERIFY(after);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, "Transfit");
    QCOMPARE(seen[0].text, "0 による浮動小数点数除算.");
    QCOMPARE(seen[0].icon, int(QMessageBox::Critical));
}

void TestWindowServices::guardLetsSuccessPass()
{
    int runs = 0;
    const auto seen = AnswerModals([&] { suite::RunGuarded(nullptr, [&] { ++runs; }); });
    QCOMPARE(runs, 1);
    QVERIFY(seen.isEmpty());
}

// The literal is split because "\06" would be read as a single octal escape. The length 5 is
// passed because a string built from the bare pointer would end at the NUL, after "0.8".
void TestWindowServices::guardShowsTextWithNulWhole()
{
    // A paste can put U+0000 into a field; the box must not end the text there.
    const auto seen = AnswerModals(
        [] { suite::RunGuarded(nullptr, [] { suite::TextToFloat(std::string("0.8\0" "6", 5)); }); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QString("'0.8") + QChar(0) + "6' は浮動小数点数ではありません.");
}

void TestWindowServices::messageBoxHasNoIcon()
{
    const auto seen = AnswerModals([] { suite::ShowMessage(nullptr, "Input data is not correct!"); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, "Transfit");
    QCOMPARE(seen[0].text, "Input data is not correct!");
    QCOMPARE(seen[0].icon, int(QMessageBox::NoIcon));
}

void TestWindowServices::enterClicksDefaultButton()
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* ok = new QPushButton("OK", &window);
    auto* other = new QPushButton("Other", &window);
    other->move(0, 40);
    suite::InstallDefaultButton(&window, ok);
    window.show();
    // Key presses go to the application's focus widget, which is null until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy okClicks(ok, &QPushButton::clicked);
    QSignalSpy otherClicks(other, &QPushButton::clicked);
    field->setFocus();
    // Return and the keypad's Enter are separate key codes; both must click OK while the field has
    // the focus, giving two clicks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(okClicks.size(), 2);
    // A focused button takes Return for itself, so OK's count has to stay at 2.
    other->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(otherClicks.size(), 1);
    QCOMPARE(okClicks.size(), 2);
}

void TestWindowServices::faceResolvesToIpaGothic()
{
    // QFontInfo describes the font actually matched, not the one requested, so this fails if the
    // substitution or the installed font is absent. The size check shows that 12 is taken as
    // pixels.
    const QFontInfo info(suite::GothicFont(12));
    QCOMPARE(info.family(), "IPAPGothic");
    QCOMPARE(info.pixelSize(), 12);
}

void TestWindowServices::labelsKeepTheirColourOnButtonFace()
{
    QWidget window;
    suite::SetUpMainWindow(&window, "Phimix", 456, 269);
    suite::WindowBuilder builder(&window);
    static const suite::ControlSpec kControls[] = {
        {"Label1", suite::ControlKind::Label, nullptr, 10, 10, 0, 0, "Solvent 1", 13, suite::colour::kBlue},
        {"GroupBox1", suite::ControlKind::GroupBox, nullptr, 10, 40, 200, 80, "Input Data", 13, suite::colour::kTeal},
    };
    builder.AddAll(kControls);
    // The size passed in is not the widget's own: 456 × 269 gives 440 × 231, which is 16 narrower
    // and 38 lower.
    QCOMPARE(window.size(), QSize(440, 231));
    QCOMPARE(window.palette().color(QPalette::Window), window.palette().color(QPalette::Button));
    for (const char* name : {"Label1", "GroupBox1"}) {
        QWidget* control = builder.Find<QWidget>(name);
        const QRgb expected = QString(name) == "Label1" ? suite::colour::kBlue : suite::colour::kTeal;
        // Asking the control for its foreground role tests the colour it really draws with, since
        // a label and a group box need not use the same role.
        QCOMPARE(control->palette().color(control->foregroundRole()), QColor(expected));
    }
}

void TestWindowServices::programsHaveTheirWindowIcon_data()
{
    QTest::addColumn<QString>("program");
    for (const char* program : {"transfit", "boilmix", "freevol", "phimix"}) QTest::newRow(program) << program;
}

// Each program's set-up: its icon, its title, and SIGXFSZ ignored, so that a
// file-size limit fails a write (reported, the earlier file kept) instead of
// killing the window.
void TestWindowServices::programsHaveTheirWindowIcon()
{
    QFETCH(QString, program);
    // Each row starts from the default action, so an ignored signal can only come from this row's
    // set-up call and not from the row before.
    std::signal(SIGXFSZ, SIG_DFL);
    suite::SetUpSuiteApplication(*qApp, program);
    struct sigaction action {};
    // With a null new action, sigaction only reads the current one.
    sigaction(SIGXFSZ, nullptr, &action);
    QVERIFY(action.sa_handler == SIG_IGN);
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(suite::ProgramTitle(), program.left(1).toUpper() + program.mid(1));
    // The set-up changed the application name, and tests that run later rely on the first one for
    // their box titles.
    QCoreApplication::setApplicationName("transfit");
}

QTEST_MAIN(TestWindowServices)
#include "test_window_services.moc"

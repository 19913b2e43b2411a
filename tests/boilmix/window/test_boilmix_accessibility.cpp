/*
 * Checks what a screen reader gets from the boilmix window: the names of its fields, displays and
 * buttons, and the name changes announced while a calculation runs. Each test works on a form
 * opened anew by init(), which also empties the reader's record, so the changes a test takes later
 * come from its own key presses. The tests drive the form by keys alone and compare names, labels
 * and announcements. A display is named by its heading while empty, and by heading, colon and text
 * once filled.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "accessibility_checks.h"
#include "field_input.h"
#include "boilmix_form.h"
#include "modal_answer.h"
#include "window_fixture.h"

using suite::testing::AnswerModals;
using suite::testing::ScreenReader;

namespace {

// The polymer fraction and the three results.
const QStringList kDisplays{"Label5", "Label19", "Label20", "Label21"};

}  // namespace

/// The window as a screen reader reads and hears it.
class BoilmixAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { suite::testing::StartProgram("boilmix"); }

    void init()
    {
        suite::testing::OpenFresh(form_);
        // The result is dropped on purpose: one reader serves all tests, and changes heard while
        // the window opened must not count as a test's own.
        reader_.TakeNameChanges();
    }

    void cleanup() { suite::testing::CloseChecked(form_); }

    void names_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("fraction of solvent 1") << "Edit1" << "Volume Frac φ, Solvent 1";
        QTest::newRow("χ with its tag") << "Edit4" << "Interac. Param. χ [χ23], Solvent 2";
        QTest::newRow("χ12 beside the polymer column") << "Edit5" << "Interac. Param. χ [χ12]";
        QTest::newRow("fixed Antoine C") << "Edit11" << "Antoine Param. C, Solvent 2";
        QTest::newRow("density") << "Edit14" << "Specific Weight ρ (g/cm3), Solvent 1";
        // No OK has been pressed on the fresh form, so this display is empty and its name is the
        // bare heading, with no colon after it.
        QTest::newRow("empty polymer fraction") << "Label5" << "Volume Frac φ, Polymer";
        QTest::newRow("empty temperature") << "Label19" << "Bubbling Temp. (℃)";
        QTest::newRow("empty pressure 2") << "Label21" << "Pressure (mmHg), Solvent 2";
        QTest::newRow("OK") << "BitBtn1" << "OK";
        QTest::newRow("Close") << "BitBtn2" << "Close";
    }

    void names()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(ScreenReader::NameOf(form_.get(), control), name);
    }

    void everyFieldAndButtonHasANameOfItsOwn()
    {
        suite::testing::VerifyFieldsAndButtonsNamed(form_.get());
    }

    // Enter in a field runs the calculation; each display then says its
    // heading and its new text, and the change is announced.
    void resultsAreAnnounced()
    {
        QTest::keyClick(form_->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);

        const auto heard = reader_.TakeNameChanges();
        // Paired with kDisplays by index, so both lists must keep the same order: headings[1]
        // belongs to Label19 and gives "Bubbling Temp. (℃): 72.68" with the presets.
        const QStringList headings{"Volume Frac φ, Polymer", "Bubbling Temp. (℃)", "Pressure (mmHg), Solvent 1",
                                   "Pressure (mmHg), Solvent 2"};
        for (int i = 0; i < kDisplays.size(); ++i) {
            const QString shown = form_->findChild<QLabel*>(kDisplays[i])->text();
            QVERIFY(!shown.isEmpty());
            const QString expected = headings[i] + ": " + shown;
            QCOMPARE(ScreenReader::NameOf(form_.get(), kDisplays[i]), expected);
            // Other objects may announce changes too, and the order is not judged; one matching
            // announcement for the display is enough.
            const bool announced = std::any_of(heard.begin(), heard.end(), [&](const auto& announcement) {
                return announcement.object == kDisplays[i] && announcement.text == expected;
            });
            QVERIFY2(announced, qPrintable(expected));
        }
    }

    // A calculation that fails after the polymer fraction keeps the earlier
    // results, and announces none.
    void failedCalculationAnnouncesOnlyThePolymerFraction()
    {
        auto* density = form_->findChild<QLineEdit*>("Edit14");
        suite::testing::TypeOver(density, "x");
        // Typing the "x" may have changed names as well; emptying the record here leaves only what
        // Enter causes.
        reader_.TakeNameChanges();

        const auto boxes = AnswerModals([&] { QTest::keyClick(density, Qt::Key_Return); });

        QCOMPARE(boxes.size(), 1);
        QStringList announced;  // of the displays; the error box announces itself
        for (const auto& announcement : reader_.TakeNameChanges()) {
            if (kDisplays.contains(announcement.object)) announced << announcement.object;
        }
        // Comparing whole lists also fails if Label5 is announced twice. Label19 then still has
        // its bare heading, as this form never had a result.
        QCOMPARE(announced, QStringList{"Label5"});
        QCOMPARE(ScreenReader::NameOf(form_.get(), "Label19"), QString("Bubbling Temp. (℃)"));
    }

private:
    ScreenReader reader_;
    std::unique_ptr<boilmix::BoilmixForm> form_;
};

QTEST_MAIN(BoilmixAccessibilityTest)
#include "test_boilmix_accessibility.moc"

// boilmix's Edit > Solvent 1 and Solvent 2 from the property data: the same
// results as the constants typed by hand, the document's change, the
// warning beside a result outside an Antoine range, and a bad user file.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "boilmix_main_window.h"
#include "field_input.h"
#include "main_window_steps.h"
#include "window_fixture.h"

using namespace suite::testing;

namespace {

// Displays() returns its texts in this order, so index 1 is the temperature.
const QStringList kDisplays = {"Label5", "Label19", "Label20", "Label21"};
// The five fields of solvent 1, then the five of solvent 2. The list below is paired with this one
// by index: Edit6 takes 7.09350 and Edit7 takes 8.07787.
const QStringList kFilled = {"Edit6", "Edit8", "Edit10", "Edit12", "Edit14",
                             "Edit7", "Edit9", "Edit11", "Edit13", "Edit15"};
// Acetone and methanol as the data give them: Poling's Antoine sets, M from
// the formula with IUPAC's atomic weights, the CRC's densities.
const QStringList kAcetoneMethanol = {"7.09350", "1197.01", "228.060", "58.080", "0.7845",
                                      "8.07787", "1580.08", "239.500", "32.042", "0.7914"};

}  // namespace

// Each test starts from a fresh main window whose two solvent submenus are already filled, chooses
// solvents by keys as a user does, and judges the fields, displays, title or tool tips that
// follow.
class TestBoilmixNamedSolvents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartProgram("boilmix"); }
    void init()
    {
        OpenFreshMainWindow(window_, boilmix::MakeMainWindow);
        // The submenus fill after the window opens, so a test that chose at once could find no
        // solvent there.
        WaitForDataMenu(window_.get(), "Solvent &1");
        WaitForDataMenu(window_.get(), "Solvent &2");
    }
    void cleanup()
    {
        // A test may leave a changed document, and closing then asks about it; Discard lets the
        // window go before CloseChecked.
        WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
        CloseChecked(window_);
    }

    // Computes twice with the same fractions, first with constants put in by the menu, then with
    // the same texts typed, and expects equal displays.
    void namedSolventsEqualTypedConstants()
    {
        ChooseFromSubmenu(window_.get(), Qt::Key_E, Qt::Key_1, "acetone");
        ChooseFromSubmenu(window_.get(), Qt::Key_E, Qt::Key_2, "methanol");
        // Choosing a solvent turns Unlock on by itself; the test has not touched it.
        QVERIFY(window_->Commands().unlock->isChecked());
        QCOMPARE(FieldTexts(window_.get(), kFilled), kAcetoneMethanol);
        QVERIFY(PressEnterIn(Field("Edit1"), window_.get()).isEmpty());
        const QStringList named = Displays();
        // Two rows of empty displays would also compare equal below, so the first calculation must
        // have shown a temperature.
        QVERIFY(!named[1].isEmpty());

        // A new document drops the chosen solvents, so the second results can come only from the
        // typed constants.
        WithAnswers(window_.get(), Pressing(QMessageBox::Discard),
                    [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
        // Edit6 to Edit13 are fixed until Unlock is on.
        ToggleUnlock(window_.get());
        for (qsizetype i = 0; i < kFilled.size(); ++i) PutText(Field(kFilled[i]), kAcetoneMethanol[i]);
        QVERIFY(PressEnterIn(Field("Edit1"), window_.get()).isEmpty());
        QCOMPARE(Displays(), named);
    }

    void choosingChangesTheDocument()
    {
        QTemporaryDir folder;
        QVERIFY(SaveAsByKeys(window_.get(), folder.filePath("mine.boilmix")).isEmpty());
        // Saving first gives a title without a star, so the star seen below comes from the choice
        // of water alone.
        QVERIFY(!window_->windowTitle().contains('*'));
        ChooseFromSubmenu(window_.get(), Qt::Key_E, Qt::Key_2, "water");
        QVERIFY2(window_->windowTitle().startsWith("mine.boilmix* — "), qPrintable(window_->windowTitle()));
    }

    // Acetone with water, φ2 0.2: at φ1 0.3 it boils near 83 °C, above the
    // 77.50 °C where Poling's acetone set ends; at φ1 0.5 near 76 °C.
    void resultOutsideAnAntoineRangeSaysSo()
    {
        ChooseFromSubmenu(window_.get(), Qt::Key_E, Qt::Key_1, "acetone");
        ChooseFromSubmenu(window_.get(), Qt::Key_E, Qt::Key_2, "water");
        // The polymer takes the rest: 1 - 0.3 - 0.2 = 0.5 here, and 0.3 once φ1 is 0.5. Less
        // polymer brings the boiling point down into acetone's range.
        TypeOver(Field("Edit1"), "0.3");
        TypeOver(Field("Edit2"), "0.2");
        QVERIFY(PressEnterIn(Field("Edit1"), window_.get()).isEmpty());
        auto* temperature = window_->findChild<QLabel*>("Label19");
        // Built from the temperature as displayed, so the warning must quote the same digits. The
        // exact comparison also shows that water adds no warning of its own.
        const QString warning = temperature->text() + " °C is above the range of acetone's Antoine constants "
                                                      "(-25.77 to 77.50 °C)";
        QCOMPARE(temperature->toolTip(), warning);
        QCOMPARE(temperature->accessibleDescription(), warning);
        // The pressure of solvent 1 rests on the same Antoine constants, so it carries the same
        // warning.
        QCOMPARE(window_->findChild<QLabel*>("Label20")->toolTip(), warning);

        TypeOver(Field("Edit1"), "0.5");
        QVERIFY(PressEnterIn(Field("Edit1"), window_.get()).isEmpty());
        // Makes sure this case really lies inside the range; the empty tool tip then shows that a
        // new result clears the earlier warning.
        QVERIFY(temperature->text().toDouble() < 77.5);
        QCOMPARE(temperature->toolTip(), QString());
    }

    void badUserFileIsShownOnceAndLeftOut()
    {
        // The window from init() was opened before the bad file existed, so it is closed and a
        // second one opened with the changed data folder.
        WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
        CloseChecked(window_);
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath("solvent-polymer-calculators"));
        const QString path = home.filePath("solvent-polymer-calculators/properties.toml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A TOML string needs quotes, so the bare word acetone is a syntax error.
        file.write("[[solvents]]\nname = acetone\n");
        file.close();
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        const QList<ModalSeen> seen = AnswerModals([&] {
            OpenFreshMainWindow(window_, boilmix::MakeMainWindow);
            // The box opens as the menus fill, and is answered before they are seen filled.
            WaitForDataMenu(window_.get(), "Solvent &1");
        });
        // Put back before the checks, since a failing QVERIFY leaves the function at once and
        // would keep the changed folder for whatever runs next.
        qputenv("XDG_DATA_HOME", before);
        QVERIFY(Reactivate(window_.get()));
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].text.startsWith(path + ":2:8: "), qPrintable(seen[0].text));
        // Only the bad file is left out: acetone from the program's own data can still be chosen
        // and fills in its usual constants.
        ChooseFromSubmenu(window_.get(), Qt::Key_E, Qt::Key_1, "acetone");
        QCOMPARE(Field("Edit6")->text(), QString("7.09350"));
    }

private:
    QLineEdit* Field(const QString& name) const { return window_->findChild<QLineEdit*>(name); }
    QStringList Displays() const
    {
        QStringList texts;
        for (const QString& name : kDisplays) texts << window_->findChild<QLabel*>(name)->text();
        return texts;
    }

    std::unique_ptr<suite::ProgramWindow> window_;
};

QTEST_MAIN(TestBoilmixNamedSolvents)
#include "test_boilmix_named_solvents.moc"

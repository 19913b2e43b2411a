// The transfit main window: Unlock with its arrow keys and Enter, a count,
// Dconst and ωg of the user's own, set 2, the worked example as a document.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "field_input.h"
#include "main_window_steps.h"
#include "transfit_document.h"
#include "transfit_main_window.h"
#include "window_fixture.h"
#include "window_under_test.h"

using namespace suite::testing;

namespace {

// The macro is a string literal that the compiler joins with the file name. The example is shared,
// so a test that saves works on a copy, as saveWritesWhereDocumentCameFrom does.
const QString kExample = SUITE_EXAMPLES_DIR "/worked-example.transfit";

// Returns an empty array for a file that can't be opened, just as for an empty one, so a caller
// expecting a difference must first check that there are bytes. Relative names resolve against the
// current folder, which init() sets.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Tests drive a real window through keys and clicks, then read back its fields and the report
// files. Fields go by object name: Edit1-40 hold ω, Edit41-80 the D values of set 1, Edit81-120
// those of set 2.
class TestTransfitMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartProgram("transfit"); }
    // Each test in a fresh current folder, where the reports land.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        // Kept so that cleanup() can leave the temporary folder before the next init() replaces,
        // and so deletes, it.
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_->path());
        OpenFreshMainWindow(window_, transfit::MakeMainWindow);
        // A report is refused until the shown folder has answered; pressing OK 1 sooner would
        // bring an error box instead of Finish.
        QVERIFY(transfit::testing::WindowUnderTest::FolderSettled(*window_));
    }
    void cleanup()
    {
        // Discard stands ready as the answer, so a question about a test's unsaved edits can't
        // block the run.
        WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
        CloseChecked(window_);
        QDir::setCurrent(previous_);
    }

    void unlockedCountIsStopBeforeFirstCell()
    {
        QVERIFY(!Field("Edit121")->isEnabled());
        Field("Edit1")->setFocus();
        PressKey(window_.get(), Qt::Key_Up);  // locked: stays
        QCOMPARE(QApplication::focusWidget(), Field("Edit1"));

        ToggleUnlock(window_.get());
        for (const char* name : {"Edit121", "Edit123", "Edit124", "Edit125", "Edit126"})
            QVERIFY2(Field(name)->isEnabled(), name);
        Field("Edit1")->setFocus();
        PressKey(window_.get(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), Field("Edit121"));
        PressKey(window_.get(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Field("Edit1"));
        // The arrow keys pass through the count at both ends: Down from the last cell, Edit120,
        // reaches Edit121, and Down again reaches Edit1.
        Field("Edit120")->setFocus();
        PressKey(window_.get(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Field("Edit121"));
        // Tab parts from the arrow keys here: after the count it goes on to BitBtn2, not to Edit1.
        VerifyTabOrder(window_.get(), {"Edit120", "Edit121", "BitBtn2"});
        VerifyTabOrder(window_.get(), {"Edit122", "BitBtn4", "Edit123", "Edit124", "Edit125", "Edit126", "Edit1"});
    }

    void enterInUnlockedFieldPressesOk1()
    {
        ToggleUnlock(window_.get());
        const QList<ModalSeen> seen = PressEnterIn(Field("Edit124"), window_.get());
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QString("Finish"));
        QVERIFY(QFile::exists("result_1.txt"));
    }

    // Rows 1-15 of the presets, from an independent calculation.
    void pinnedCaseCount15()
    {
        ToggleUnlock(window_.get());
        // The presets fill 29 rows; rows 16-29 keep their texts but no longer count.
        PutText(Field("Edit121"), "15");
        QCOMPARE(PressEnterIn(Field("Edit121"), window_.get()).size(), 1);  // Finish
        const QString report = QString::fromLatin1(FileBytes("result_1.txt"));
        const QStringList coefficients = {"-8.29408E+02", "-2.93757E+04", "-4.44953E+05", "-3.36259E+06",
                                          "-1.34133E+07", "-2.69787E+07", "-2.15932E+07"};
        for (int i = 0; i < coefficients.size(); ++i) {
            // For i = 0 this gives "F5" padded to seven characters, then "=  -8.29408E+02"; the
            // last line is F11.
            const QString line = QString("F%1").arg(i + 5).leftJustified(7) + "=  " + coefficients[i];
            QVERIFY2(report.contains(line), qPrintable(line));
        }
        // The blanks and the CR LF are part of the match, so this pins column widths and line
        // ending as well as the numbers.
        QVERIFY(report.contains("      0.050              1.0640E-19         7.3121E-20             -0.86\r\n"));
    }

    // Set 2 holding set 1's D column, Dconst and ωg gives set 1's numbers.
    void ok2EvaluatesSet2()
    {
        // Set 1 is evaluated from the untouched presets, so result_1.txt is the reference for the
        // comparison at the end.
        QCOMPARE(PressEnterIn(Field("Edit1"), window_.get()).size(), 1);
        ToggleUnlock(window_.get());
        for (int row = 1; row <= 40; ++row) {
            // Row 29, for example, copies Edit69 to Edit109; empty cells are skipped.
            const QString d = Field(QString("Edit%1").arg(40 + row))->text();
            if (!d.isEmpty()) PutText(Field(QString("Edit%1").arg(80 + row)), d);
        }
        // These two literals repeat set 1's presets and must change along with them.
        PutText(Field("Edit125"), "7.99E-7");
        PutText(Field("Edit126"), "0.415");
        const QList<ModalSeen> seen =
            AnswerModals([&] { QTest::mouseClick(window_->findChild<QPushButton*>("BitBtn4"), Qt::LeftButton); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QString("Finish"));
        QVERIFY(Reactivate(window_.get()));
        QCOMPARE(FileBytes("result_2.txt"), FileBytes("result_1.txt"));
    }

    // Set 2 fits with its own ωg: set 1's, even no number, does not reach
    // set 2's report, and set 2's moves it. Set 2 holds set 1's D column and
    // Dconst, so its report is the worked example's when its ωg is 0.415.
    void ok2ReadsItsOwnOmegaG_data()
    {
        QTest::addColumn<QString>("set1OmegaG");
        QTest::addColumn<QString>("set2OmegaG");
        QTest::addColumn<bool>("workedExample");

        QTest::newRow("set 1's ωg no number") << "x" << "0.415" << true;
        QTest::newRow("set 1's ωg another") << "0.45" << "0.415" << true;
        // The rows above would also pass if OK 2 used a fixed 0.415; this one shows that Edit126
        // is really read.
        QTest::newRow("set 2's ωg another") << "0.415" << "0.45" << false;
    }
    void ok2ReadsItsOwnOmegaG()
    {
        QFETCH(QString, set1OmegaG);
        QFETCH(QString, set2OmegaG);
        QFETCH(bool, workedExample);

        ToggleUnlock(window_.get());
        for (int row = 1; row <= 40; ++row) {
            const QString d = Field(QString("Edit%1").arg(40 + row))->text();
            if (!d.isEmpty()) PutText(Field(QString("Edit%1").arg(80 + row)), d);
        }
        PutText(Field("Edit125"), Field("Edit123")->text());
        PutText(Field("Edit124"), set1OmegaG);
        PutText(Field("Edit126"), set2OmegaG);
        auto* ok2 = window_->findChild<QPushButton*>("BitBtn4");
        // Space presses the focused button, so this covers OK 2 from the keyboard, where
        // ok2EvaluatesSet2 clicks it.
        const QList<ModalSeen> seen = AnswerModals([&] {
            ok2->setFocus();
            QTest::keyClick(ok2, Qt::Key_Space);
        });
        QVERIFY(Reactivate(window_.get()));
        VerifyOneBox(seen, "Finish", "", 0);
        const QByteArray report = FileBytes("result_2.txt");
        // Without this check a missing report would count as "differs" and satisfy the last data
        // row.
        QVERIFY(!report.isEmpty());
        QCOMPARE(report == FileBytes(TRANSFIT_PRESET_REPORT), workedExample);
    }

    void workedExampleOpensToPresets()
    {
        // A changed cell makes the comparison below fail unless opening really replaces the texts.
        PutText(Field("Edit5"), "0.9");
        QVERIFY(OpenByKeys(window_.get(), kExample).isEmpty());
        QCOMPARE(ShownTexts(*window_), transfit::PresetTexts());
        QVERIFY(!window_->Commands().unlock->isChecked());
        QCOMPARE(PressEnterIn(Field("Edit5"), window_.get()).size(), 1);
        QCOMPARE(FileBytes("result_1.txt"), FileBytes(TRANSFIT_PRESET_REPORT));
    }

    // Started with a relative path: the folder list changes the current
    // folder, and Save still writes where the document came from.
    void saveWritesWhereDocumentCameFrom()
    {
        QVERIFY(QFile::copy(kExample, "mine.transfit"));
        // QFile::copy carries permissions over, so a read-only example would give a copy that Save
        // can't write.
        QFile("mine.transfit").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        window_ = transfit::MakeMainWindow();
        window_->OpenAtStart("mine.transfit");
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QVERIFY(transfit::testing::WindowUnderTest::FolderSettled(*window_));
        // Taken before the current folder changes, since the same relative name would afterwards
        // point into "elsewhere".
        const QString path = QDir::current().absoluteFilePath("mine.transfit");
        QCOMPARE(window_->Session().Path(), path);
        QVERIFY(QDir().mkdir("elsewhere"));
        QDir::setCurrent("elsewhere");
        PutText(Field("Edit122"), "other.txt");
        PressKey(window_.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(FileBytes(path).contains("save_file_name = \"other.txt\""));
        // Relative to "elsewhere" now: Save must not have left a second document there.
        QVERIFY(!QFile::exists("mine.transfit"));
    }

    void roundTripKeepsEveryText() { VerifyRoundTrip(window_.get(), folder_->filePath("odd.transfit")); }

private:
    QLineEdit* Field(const QString& name) const { return window_->findChild<QLineEdit*>(name); }

    std::unique_ptr<QTemporaryDir> folder_;
    QString previous_;
    // Declared after folder_, so it is destroyed first and the window never outlives its folder.
    std::unique_ptr<suite::ProgramWindow> window_;
};

QTEST_MAIN(TestTransfitMainWindow)
#include "test_transfit_main_window.moc"

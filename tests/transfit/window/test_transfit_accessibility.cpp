#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include "finished_dialog.h"
#include "clear_data_dialog.h"
#include "accessibility_checks.h"
#include "suite_fonts.h"
#include "window_under_test.h"

using suite::testing::ScreenReader;
using transfit::testing::WindowUnderTest;

/// The main window and its dialogs as a screen reader reads them.
class TestTransfitAccessibility : public transfit::testing::WindowTest {
    Q_OBJECT

private:
    ScreenReader reader_;

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("first cell") << "Edit1" << "Row 1, Weight Frac (shifted)";
        QTest::newRow("set 1, row 12") << "Edit52" << "Row 12, Diffusion Coeff (1)";
        QTest::newRow("last cell") << "Edit120" << "Row 40, Diffusion Coeff (2)";
        QTest::newRow("count, disabled") << "Edit121" << "Number of Data Set";
        QTest::newRow("ωg of set 1") << "Edit124" << "ωg (1)";
        QTest::newRow("Dconst of set 2") << "Edit125" << "Dconst (2)";
        QTest::newRow("file name") << "Edit122" << "Save File Name";
        QTest::newRow("folder list") << "DirectoryListBox1" << "Folder for Saving";
        QTest::newRow("file list") << "FileListBox1" << "Files, Folder for Saving";
        QTest::newRow("OK 2") << "BitBtn4" << "OK 2";
        QTest::newRow("Clear Data(&R)") << "BitBtn3" << "Clear Data";
        QTest::newRow("Close(&C)") << "BitBtn2" << "Close";
    }

    // Read through the accessibility tree from the window, through the
    // scrolled area that holds the grid.
    void names()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(ScreenReader::NameOf(&window_->Form(), control), name);
    }

    // A drop-down list says its current entry as its name; the heading of the
    // folder chain labels it.
    void driveBoxIsLabelled()
    {
        QCOMPARE(ScreenReader::LabelOf(&window_->Form(), "DriveComboBox1"), QString("Folder for Saving"));
    }

    void everyControlHasANameOfItsOwn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "main";
        QTest::newRow("Clear Input Data?") << "clear";
        QTest::newRow("Finish") << "finish";
    }

    void everyControlHasANameOfItsOwn()
    {
        QFETCH(QString, window);
        QWidget* form = window == "main"    ? static_cast<QWidget*>(&window_->Form())
                        : window == "clear" ? static_cast<QWidget*>(&window_->Form().ClearQuestion())
                                            : static_cast<QWidget*>(&window_->Form().FinishNotice());
        const QList<QAccessible::Role> operated{QAccessible::EditableText, QAccessible::Button, QAccessible::ComboBox,
                                                QAccessible::List, QAccessible::Tree};
        QStringList names;
        suite::testing::VerifyOwnNames(form, operated, true, names);
        if (QTest::currentTestFailed()) return;
        // All of them were reached through the tree.
        qsizetype controls = 0;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (widget->window() != form) continue;  // the main window's dialogs
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget)
                || qobject_cast<QComboBox*>(widget) || qobject_cast<QListWidget*>(widget)
                || qobject_cast<QTreeWidget*>(widget)) {
                ++controls;
            }
        }
        QCOMPARE(names.size(), controls);
    }

    // Cells filled by a paste announce their new texts.
    void pastedCellsAreAnnounced()
    {
        QApplication::clipboard()->setText("0.5\t2E-9\n0.6\t3E-9\n");
        auto* cell = window_->Find<QLineEdit>("Edit30");
        cell->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), cell);
        reader_.TakeTextChanges();

        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);

        QStringList heard;
        for (const auto& announcement : reader_.TakeTextChanges()) heard << announcement.object + "=" + announcement.text;
        QCOMPARE(heard, (QStringList{"Edit30=0.5", "Edit70=2E-9", "Edit31=0.6", "Edit71=3E-9"}));
    }
};

QTEST_MAIN(TestTransfitAccessibility)
#include "test_transfit_accessibility.moc"

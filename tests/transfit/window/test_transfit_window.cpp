/*
 * Drives the real main window through simulated keys and clicks and checks what reaches the disk,
 * the lists and the message boxes. Each test prepares its temporary folder first and only then
 * calls Open(), because the window reads the current folder at that point. Clicks that raise a
 * dialog run inside AnswerModals, whose record of the boxes is then compared. The helpers at the
 * top read the file list and folder tree through the widgets, so the tests see what a user sees.
 */
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include "modal_answer.h"
#include "suite_fonts.h"
#include "window_under_test.h"

using suite::testing::AnswerModals;
using transfit::testing::FocusName;
using transfit::testing::WindowUnderTest;

/// The main window with the evaluation behind it and the folder chain.
class TestTransfitWindow : public transfit::testing::WindowTest {
    Q_OBJECT

private:
    QStringList ListedFiles() const
    {
        QStringList names;
        auto* list = window_->Find<QListWidget>("FileListBox1");
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }

    /// Double-clicks the folder and waits until it is opened or refused.
    void OpenFolder(const QString& path) const
    {
        // The spy must exist before the clicks, and its wait() counts only signals that arrive
        // after it is called, so the choice has to settle from the event loop and not within the
        // double-click itself.
        QSignalSpy settled(&window_->Chain(), &transfit::FolderChain::ChoiceSettled);
        DoubleClickFolder(path);
        QVERIFY(settled.wait(10000));
        QVERIFY(window_->ListsRead());
    }

    // Compares the full path kept in the item's user data, not its label, so the path must match
    // exactly, without a trailing slash. Gives null when the tree has no such folder.
    QTreeWidgetItem* FolderItem(const QString& path) const
    {
        auto* list = window_->Find<QTreeWidget>("DirectoryListBox1");
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == path) return *it;
        }
        return nullptr;
    }

    void DoubleClickFolder(const QString& path) const
    {
        auto* list = window_->Find<QTreeWidget>("DirectoryListBox1");
        QTreeWidgetItem* item = FolderItem(path);
        // A failed check returns from this helper only; the calling test runs on, though it is
        // already marked as failed.
        QVERIFY2(item, qPrintable(path));
        // Item rectangles are in viewport coordinates, so a click on an item scrolled out of view
        // would miss it.
        list->scrollToItem(item);
        // A double-click is a press and release, then a double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    // Takes the tree's current item as the shown folder; there must be one, so call it after the
    // lists are read.
    QString ShownFolder() const
    {
        return window_->Find<QTreeWidget>("DirectoryListBox1")->currentItem()->data(0, Qt::UserRole).toString();
    }

private slots:
    // Replaces the fixture's init(), which would also open the window: here each test can still
    // put files and folders in place first.
    void init() { window_ = std::make_unique<WindowUnderTest>(); }

    // The worked example from start to report: the focus is in Edit1, Enter
    // there runs "OK 1", which writes result_1.txt into the shown folder,
    // shows the Finish dialog and lists the file.
    void enterAtStartWritesPresetReport()
    {
        QVERIFY(window_->Open());
        QCOMPARE(FocusName(), QString("Edit1"));

        // The key goes to whichever widget has the focus, so the check above is what ties this run
        // to Edit1.
        const auto seen = AnswerModals([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });

        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QString("Finish"));
        QFile report(window_->Folder() + "/result_1.txt");
        QVERIFY(report.open(QIODevice::ReadOnly));
        QFile expected(TRANSFIT_PRESET_REPORT);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        // Neither file is opened in text mode, so line endings and encoding have to match byte for
        // byte.
        QCOMPARE(report.readAll(), expected.readAll());
        // The list may be refreshed some time after the dialog closes, hence the repeated check.
        QTRY_VERIFY(ListedFiles().contains("result_1.txt"));
    }

    // Set 2 has no Dconst: the bad number text ends "OK 2" in the error box
    // and nothing is written.
    void ok2WithPresetsShowsConversionError()
    {
        QVERIFY(window_->Open());
        const auto seen = AnswerModals([&] { QTest::mouseClick(window_->Find<QPushButton>("BitBtn4"), Qt::LeftButton); });

        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QString("Transfit"));
        QCOMPARE(seen[0].text, QString("'' は浮動小数点数ではありません."));
        QCOMPARE(seen[0].icon, int(QMessageBox::Critical));
        QVERIFY(QDir(window_->Folder()).entryList(QDir::Files).isEmpty());
        // An empty list proves something only when no reading is still under way.
        QVERIFY(window_->ListsRead());
        QVERIFY(ListedFiles().isEmpty());
    }

    void folderChainShowsCurrentFolderAtStart()
    {
        QDir(window_->Folder()).mkdir("sub");
        // The temporary QFile creates an empty file and closes it at the end of the statement.
        QFile(window_->Folder() + "/data.txt").open(QIODevice::WriteOnly);
        QFile(window_->Folder() + "/.hidden").open(QIODevice::WriteOnly);
        QVERIFY(window_->Open());

        QCOMPARE(window_->Find<QComboBox>("DriveComboBox1")->currentText(),
                 QStorageInfo(window_->Folder()).rootPath());
        QCOMPARE(ShownFolder(), window_->Folder());
        QVERIFY(FolderItem(window_->Folder() + "/sub"));
        QVERIFY(FolderItem("/"));
        // The hidden file is listed too, in sorted order, while "sub" appears only in the folder
        // tree.
        QCOMPARE(ListedFiles(), QStringList({".hidden", "data.txt"}));
    }

    // A double-click opens a folder: the window shows it, the lists
    // follow, and the next report is written and listed there.
    void chosenFolderReceivesNextReport()
    {
        const QString sub = window_->Folder() + "/sub";
        QDir(window_->Folder()).mkdir("sub");
        QVERIFY(window_->Open());

        OpenFolder(sub);
        QCOMPARE(window_->Chain().Folder(), sub);
        QCOMPARE(ShownFolder(), sub);

        const auto seen = AnswerModals([&] { QTest::mouseClick(window_->Find<QPushButton>("BitBtn1"), Qt::LeftButton); });
        QCOMPARE(seen.size(), 1);
        QVERIFY(QFile::exists(sub + "/result_1.txt"));
        // The report must follow the chosen folder, not the one the window started in.
        QVERIFY(!QFile::exists(window_->Folder() + "/result_1.txt"));
        QTRY_COMPARE(ListedFiles(), QStringList("result_1.txt"));

        OpenFolder(window_->Folder());  // and back up the chain
        QCOMPARE(window_->Chain().Folder(), window_->Folder());
        QCOMPARE(ListedFiles(), QStringList());
    }

    void folderThatCannotBeOpenedChangesNothing()
    {
        const QString gone = window_->Folder() + "/gone";
        QDir(window_->Folder()).mkdir("gone");
        QFile(window_->Folder() + "/data.txt").open(QIODevice::WriteOnly);
        QVERIFY(window_->Open());
        // Removed only after the tree has listed it, so there is still an item to double-click but
        // nothing behind it to open.
        QDir(gone).removeRecursively();

        const auto seen = AnswerModals([&] { OpenFolder(gone); });

        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QString("Transfit"));
        QCOMPARE(seen[0].icon, int(QMessageBox::Critical));
        QVERIFY2(seen[0].text.contains(gone), qPrintable(seen[0].text));
        QCOMPARE(window_->Chain().Folder(), window_->Folder());
        QCOMPARE(ShownFolder(), window_->Folder());
        // A refused choice leaves the tree as it was, including the item of the vanished folder.
        QVERIFY(FolderItem(gone));
        QCOMPARE(ListedFiles(), QStringList("data.txt"));
    }

    void closingEndsProgram_data()
    {
        QTest::addColumn<int>("means");
        QTest::newRow("Alt+C") << 0;
        QTest::newRow("Close(&C) clicked") << 1;
        QTest::newRow("window's close box") << 2;
    }

    // The event loop the program runs ends when the window closes.
    void closingEndsProgram()
    {
        QFETCH(int, means);
        QVERIFY(window_->Open());
        transfit::TransfitForm& form = window_->Form();
        // With a zero delay this runs once exec() below is processing events; closing the window
        // earlier would leave no loop to end.
        QTimer::singleShot(0, &form, [&] {
            switch (means) {
            case 0: QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier); break;
            case 1: QTest::mouseClick(window_->Find<QPushButton>("BitBtn2"), Qt::LeftButton); break;
            default: form.close(); break;
            }
        });
        // Turns a hang into a failure: exit code 1 does not match the 0 expected from exec().
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // the window stayed open

        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestTransfitWindow)
#include "test_transfit_window.moc"

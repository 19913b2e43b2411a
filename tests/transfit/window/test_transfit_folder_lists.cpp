#include <QAbstractButton>
#include <QListWidget>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>
#include <sys/stat.h>

#include "folder_chain.h"
#include "modal_answer.h"
#include "window_under_test.h"

using suite::testing::AnswerModals;
using transfit::testing::WindowUnderTest;

/// The folder and file lists as the worker fills them and as they follow
/// what other programs do in the shown folder.
class TestTransfitFolderLists : public transfit::testing::WindowTest {
    Q_OBJECT

private:
    QListWidget* FileList() const { return window_->Find<QListWidget>("FileListBox1"); }

    QStringList ListedFolders() const
    {
        QTreeWidgetItem* shown = window_->Find<QTreeWidget>("DirectoryListBox1")->currentItem();
        QStringList names;
        for (int i = 0; i < shown->childCount(); ++i) names << shown->child(i)->text(0);
        return names;
    }

    void MakeFile(const QString& name) const { QVERIFY(QFile(window_->Folder() + "/" + name).open(QIODevice::WriteOnly)); }

private slots:
    void init() { window_ = std::make_unique<WindowUnderTest>(); }

    // Once read, the lists hold what QDir lists, in its order: by the
    // lower-case name, not numerically; links to folders among the folders,
    // pipes and broken links among the files.
    void listsEndAsQDirListsThem()
    {
        const QDir dir(window_->Folder());
        for (const char* name : {"b.txt", "A.txt", "Zeta", "_x", ".hidden", "10.txt", "9.txt", "ä.txt", "B"})
            MakeFile(name);
        for (const char* name : {"Sub", "alpha", ".hid", "9", "10"}) QVERIFY(dir.mkdir(name));
        QVERIFY(QFile::link(dir.filePath("alpha"), dir.filePath("link-to-folder")));
        QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("broken-link")));
        QCOMPARE(mkfifo(qPrintable(dir.filePath("pipe")), 0600), 0);

        QVERIFY(window_->Open());

        QCOMPARE(window_->Chain().ListedFiles(),
                 dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase));
        QCOMPARE(ListedFolders(), dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                QDir::Name | QDir::IgnoreCase));
        QCOMPARE(FileList()->count(), window_->Chain().ListedFiles().size());  // no placeholder left
    }

    // Before the worker has reported, the file list holds only the
    // placeholder, which cannot be selected and is no file.
    void placeholderStandsInWhileReading()
    {
        MakeFile("data.txt");
        transfit::TransfitForm form;
        auto* files = form.findChild<QListWidget*>("FileListBox1");
        auto* chain = form.findChild<transfit::FolderChain*>();
        QVERIFY(chain->Reading());
        QCOMPARE(files->count(), 1);
        QCOMPARE(files->item(0)->text(), QString("(reading\u2026)"));
        QCOMPARE(files->item(0)->flags(), Qt::NoItemFlags);
        files->selectAll();
        QCOMPARE(files->selectedItems().size(), 0);
        QCOMPARE(chain->ListedFiles(), QStringList());

        QVERIFY(QTest::qWaitFor([&] { return !chain->Reading(); }));
        QCOMPARE(chain->ListedFiles(), QStringList("data.txt"));
        QCOMPARE(files->count(), 1);
    }

    // "OK 1" before the shown folder has answered writes nothing: the
    // writer's own message, no Finish dialog.
    void reportRefusedUntilFolderAnswered()
    {
        transfit::TransfitForm form;
        QVERIFY(!form.findChild<transfit::FolderChain*>()->FolderAnswers());
        const auto seen = AnswerModals([&] { form.findChild<QAbstractButton*>("BitBtn1")->click(); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("Can not write results to file"));
        QVERIFY(!QFile::exists(window_->Folder() + "/result_1.txt"));
    }

    void followsOtherProgramsChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("a file created") << "create c.txt" << QStringList{"a.txt", "b.txt", "c.txt"};
        QTest::newRow("a file renamed") << "rename a.txt" << QStringList{"b.txt", "d.txt"};
        QTest::newRow("a file removed") << "remove b.txt" << QStringList{"a.txt"};
        QTest::newRow("a folder made, no file") << "mkdir c" << QStringList{"a.txt", "b.txt"};
    }

    void followsOtherProgramsChanges()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, listed);
        MakeFile("a.txt");
        MakeFile("b.txt");
        QVERIFY(window_->Open());
        const QDir dir(window_->Folder());
        const QString name = change.section(' ', 1);
        if (change.startsWith("create")) MakeFile(name);
        if (change.startsWith("rename")) QVERIFY(QFile::rename(dir.filePath(name), dir.filePath("d.txt")));
        if (change.startsWith("remove")) QVERIFY(QFile::remove(dir.filePath(name)));
        if (change.startsWith("mkdir")) QVERIFY(dir.mkdir(name));
        MakeFile("zz-last");  // seen after the change: once it is listed, so is the change
        listed << "zz-last";

        QTRY_COMPARE_WITH_TIMEOUT(window_->Chain().ListedFiles(), listed, 10000);
    }

    // Entries that come and go above the first one shown do not move it.
    void firstVisibleEntryStaysInPlace()
    {
        for (int i = 0; i < 100; ++i) MakeFile(QString("f%1").arg(i, 3, 10, QChar('0')));
        QVERIFY(window_->Open());
        QListWidget* files = FileList();
        files->scrollToItem(files->item(50), QAbstractItemView::PositionAtTop);
        QCOMPARE(files->itemAt(0, 0)->text(), QString("f050"));

        MakeFile("a-new");
        QVERIFY(QFile::remove(window_->Folder() + "/f010"));
        MakeFile("f060b");
        QTRY_VERIFY_WITH_TIMEOUT(window_->Chain().ListedFiles().contains("f060b"), 10000);

        QVERIFY(window_->Chain().ListedFiles().contains("a-new"));
        QVERIFY(!window_->Chain().ListedFiles().contains("f010"));
        QCOMPARE(files->itemAt(0, 0)->text(), QString("f050"));
    }

    // A refresh shows the old list, without a placeholder, until the new
    // one is read; the current entry stays current.
    void refreshKeepsOldListUntilRead()
    {
        MakeFile("a.txt");
        MakeFile("b.txt");
        QVERIFY(window_->Open());
        FileList()->setCurrentRow(1);

        window_->Chain().RefreshFiles();
        QVERIFY(window_->Chain().Reading());
        QCOMPARE(FileList()->count(), 2);
        QVERIFY(window_->ListsRead());
        QCOMPARE(window_->Chain().ListedFiles(), QStringList({"a.txt", "b.txt"}));
        QCOMPARE(FileList()->currentItem()->text(), QString("b.txt"));
    }
};

QTEST_MAIN(TestTransfitFolderLists)
#include "test_transfit_folder_lists.moc"

// transfit beside network shares that stop answering: one FUSE file system
// whose statfs never answers, one whose directory reading never answers, and
// one that answers until it dies, each mounted in a mount namespace of this
// test alone. The checks are that things happen, each within a ceiling of
// 10 s, never how long they take.

#include <QAbstractButton>
#include <QComboBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QLineEdit>
#include <QListWidget>

#include <cerrno>
#include <cstring>
#include <memory>

#include "file_system_wait.h"
#include "folder_chain.h"
#include "fuse_mount.h"
#include "helper_pool.h"
#include "main_window_steps.h"
#include "modal_answer.h"
#include "transfit_form.h"
#include "transfit_main_window.h"
#include "window_fixture.h"

using suite::testing::AnswerModals;
using suite::testing::ChildEnvironment;
using suite::testing::FuseMount;
using suite::testing::ModalSeen;

namespace {

constexpr int kCeilingMs = 10000;

/// Gives this process a mount namespace of its own, so that no other test
/// or process sees the file systems mounted here. Returns why not, if not.
QString EnterPrivateMountNamespace()
{
    if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse on this machine: FUSE file systems cannot be mounted";
    if (unshare(CLONE_NEWNS) != 0) return QString("no private mount namespace: %1").arg(std::strerror(errno));
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QString("mounts cannot be made private: %1").arg(std::strerror(errno));
    return {};
}

/// True when no thread of this process waits in the kernel (state D): the
/// waits on a dead share are left to helper processes.
bool NoThreadStuckInKernel()
{
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/self/task/" + task + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        if (end >= 0 && line.mid(end + 2, 1) == "D") return false;
    }
    return true;
}

}  // namespace

class TestTransfitDeadShare : public QObject {
    Q_OBJECT

public:
    explicit TestTransfitDeadShare(QString unavailable) : unavailable_(std::move(unavailable)) {}

private:
    QString unavailable_;
    QTemporaryDir top_;
    QString deadVolume_;  ///< a volume whose statfs never answers
    QString start_;       ///< an ordinary folder the window starts in ...
    QString deadFolder_;  ///< ... holding a folder whose reading never answers
    QString previous_;
    std::unique_ptr<FuseMount> statfsStuck_;
    std::unique_ptr<FuseMount> readdirStuck_;
    std::unique_ptr<transfit::TransfitForm> form_;

    transfit::FolderChain& Chain() const { return *form_->findChild<transfit::FolderChain*>(); }

    /// Opens the window and, unless its folder never answers, waits until its lists are read.
    void OpenWindow(bool folderAnswers = true)
    {
        form_ = std::make_unique<transfit::TransfitForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get(), kCeilingMs));
        if (folderAnswers) QVERIFY(QTest::qWaitFor([&] { return !Chain().Reading(); }, kCeilingMs));
    }

    /// Runs `choose` and waits until the choice is settled; returns the boxes seen.
    QList<suite::testing::ModalSeen> Choose(const std::function<void()>& choose)
    {
        QSignalSpy settled(&Chain(), &transfit::FolderChain::ChoiceSettled);
        return AnswerModals([&] {
            choose();
            QVERIFY(settled.wait(kCeilingMs));
        });
    }

    void ChooseDrive(const QString& root)
    {
        auto* drives = form_->findChild<QComboBox*>("DriveComboBox1");
        const int index = drives->findData(root);
        QVERIFY2(index >= 0, qPrintable(root));
        drives->setCurrentIndex(index);  // as picking it from the drop-down does
        emit drives->activated(index);
    }

    void DoubleClickFolder(const QString& path)
    {
        auto* list = form_->findChild<QTreeWidget*>("DirectoryListBox1");
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() != path) continue;
            list->scrollToItem(*it);
            const QPoint centre = list->visualItemRect(*it).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
            return;
        }
        QFAIL(qPrintable("not listed: " + path));
    }

private slots:
    void initTestCase()
    {
        if (!unavailable_.isEmpty()) QSKIP(qPrintable(unavailable_));
        suite::testing::StartProgram("transfit");
        const QDir top(QDir(top_.path()).canonicalPath());
        deadVolume_ = top.filePath("statfs-stuck");
        start_ = top.filePath("start");
        deadFolder_ = start_ + "/dead";
        QVERIFY(top.mkpath(deadVolume_) && top.mkpath(deadFolder_) && top.mkpath(start_ + "/sub"));
        statfsStuck_ = std::make_unique<FuseMount>(STUCK_FS_PROGRAM, QStringList{"statfs", deadVolume_});
        readdirStuck_ = std::make_unique<FuseMount>(STUCK_FS_PROGRAM, QStringList{"readdir", deadFolder_});
        QVERIFY(statfsStuck_->Mounted() && readdirStuck_->Mounted());
        previous_ = QDir::currentPath();
    }

    void init() { QVERIFY(QDir::setCurrent(start_)); }

    void cleanup()
    {
        QVERIFY(!QApplication::activeModalWidget());
        form_.reset();
        QDir::setCurrent(previous_);
    }

    void cleanupTestCase()
    {
        readdirStuck_.reset();
        statfsStuck_.reset();
    }

    void windowOpensAndMarksDeadVolume()
    {
        OpenWindow();
        auto* drives = form_->findChild<QComboBox*>("DriveComboBox1");
        QTRY_VERIFY_WITH_TIMEOUT(drives->findText(deadVolume_ + " (not responding)") >= 0, kCeilingMs);
    }

    void choosingDeadVolumeGivesBox()
    {
        OpenWindow();
        const auto seen = Choose([&] { ChooseDrive(deadVolume_); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("フォルダ '%1' を開けません.").arg(deadVolume_));
        QCOMPARE(Chain().Folder(), start_);
        QVERIFY(form_->findChild<QComboBox*>("DriveComboBox1")->currentData().toString() != deadVolume_);
    }

    void choosingDeadFolderGivesBox()
    {
        OpenWindow();
        const auto seen = Choose([&] { DoubleClickFolder(deadFolder_); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("フォルダ '%1' を開けません.").arg(deadFolder_));
        QCOMPARE(Chain().Folder(), start_);
    }

    // While the dead volume is asked, the window answers and a folder chosen
    // meanwhile opens; the dead volume's late answer counts no more.
    void anotherChoiceWhileWaiting()
    {
        OpenWindow();
        ChooseDrive(deadVolume_);
        const auto seen = Choose([&] { DoubleClickFolder(start_ + "/sub"); });
        QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
        QCOMPARE(Chain().Folder(), start_ + "/sub");
    }

    // Started in a folder whose reading never answers, the window opens with
    // its lists still reading, and "OK 1" writes nothing there.
    void startingInDeadFolder()
    {
        QVERIFY(QDir::setCurrent(deadFolder_));
        OpenWindow(false);
        QVERIFY(Chain().Reading());
        const auto seen = AnswerModals([&] { form_->findChild<QAbstractButton*>("BitBtn1")->click(); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("Can not write results to file"));
    }

    // The program itself, started in the dead folder with the dead volume
    // mounted, paints its window and quits although threads of it still
    // wait on both.
    // The share answers, is chosen, and dies; then each command that writes
    // or reads there leaves the window answering keys while it waits, gives
    // its box, and lets the program quit on Alt+C.
    void shareThatDiesAfterAnswering_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");  // <share>: the share, <document>: the document on it
        QTest::newRow("OK 1") << "ok1" << "Can not write results to file";
        QTest::newRow("OK 2") << "ok2" << "Can not write results to file";
        QTest::newRow("Ctrl+S") << "save" << "<document>: The folder does not answer. Nothing was written.";
        // Opened as a drop or from the command line: the toolkit's file dialog
        // itself lists and sniffs the files it shows on the window's thread.
        QTest::newRow("Open") << "open" << "<document>: The folder does not answer. Nothing was read.";
        QTest::newRow("choosing the folder") << "choose" << "フォルダ '<share>' を開けません.";
    }

    void shareThatDiesAfterAnswering()
    {
        QFETCH(QString, command);
        QFETCH(QString, box);
        const QString sharePath = start_ + "/share";
        FuseMount share(DYING_FS_PROGRAM, {sharePath});
        QVERIFY(share.Mounted());
        const QString document = sharePath + "/mine.transfit";
        const std::unique_ptr<suite::ProgramWindow> window = transfit::MakeMainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), kCeilingMs));
        auto& chain = *window->findChild<transfit::FolderChain*>();
        QVERIFY(QTest::qWaitFor([&] { return !chain.Reading(); }, kCeilingMs));

        // While the share answers: the document is saved there, the folder chosen.
        if (command == "save" || command == "open") {
            QCOMPARE(suite::testing::SaveAsByKeys(window.get(), document).size(), 0);
        }
        if (command != "choose") {
            const auto seen = AnswerModals([&] {
                QSignalSpy settled(&chain, &transfit::FolderChain::ChoiceSettled);
                auto* list = window->findChild<QTreeWidget*>("DirectoryListBox1");
                for (QTreeWidgetItemIterator it(list); *it; ++it) {
                    if ((*it)->data(0, Qt::UserRole).toString() == sharePath) emit list->itemDoubleClicked(*it, 0);
                }
                QVERIFY(settled.wait(kCeilingMs));
            });
            QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
            QCOMPARE(chain.Folder(), sharePath);
            QVERIFY(QTest::qWaitFor([&] { return !chain.Reading(); }, kCeilingMs));
        }
        if (command == "ok2") {
            for (const auto& [set2, set1] : {std::pair{"Edit125", "Edit123"}, std::pair{"Edit126", "Edit124"}})
                window->findChild<QLineEdit*>(set2)->setText(window->findChild<QLineEdit*>(set1)->text());
            for (int row = 1; row <= 40; ++row) {  // set 2's D column (Edit81 ...) as set 1's (Edit41 ...)
                window->findChild<QLineEdit*>(QString("Edit%1").arg(80 + row))
                    ->setText(window->findChild<QLineEdit*>(QString("Edit%1").arg(40 + row))->text());
            }
        }
        // What the window saw while the share answered stays in the kernel's
        // cache, as a share's client keeps it: the toolkit's file dialog asks
        // for it on the window's thread, before any choice of ours.
        QVERIFY(QFileInfo(sharePath).isDir());
        QVERIFY(suite::testing::Reactivate(window.get()));
        share.Die();

        // A key typed while the command waits is answered.
        auto* field = window->findChild<QLineEdit*>("Edit122");
        bool keyAnsweredWhileWaiting = false;
        QTimer typist;
        typist.setInterval(20);
        connect(&typist, &QTimer::timeout, [&] {
            if (!suite::WaitingForFileSystem() || keyAnsweredWhileWaiting) return;
            const QString before = field->text();
            QTest::keyClick(field, Qt::Key_X);
            keyAnsweredWhileWaiting = field->text() != before;
        });
        typist.start();
        const suite::testing::Answers answers{.button = QMessageBox::Ok, .savePath = {}, .openPath = document};
        const QList<ModalSeen> seen = AnswerModals(
            [&] {
            QSignalSpy settled(&chain, &transfit::FolderChain::ChoiceSettled);
            if (command == "ok1") window->findChild<QAbstractButton*>("BitBtn1")->click();
            if (command == "ok2") window->findChild<QAbstractButton*>("BitBtn4")->click();
            if (command == "save") {
                field->setFocus();
                field->setText("edited.txt");  // something to save
                suite::testing::PressKey(window.get(), Qt::Key_S, Qt::ControlModifier);
            }
            if (command == "open") {
                suite::testing::DropFile(window.get(), document);  // opened, and its box answered, meanwhile
                QVERIFY(QTest::qWaitFor(
                    [] { return !suite::WaitingForFileSystem() && !QApplication::activeModalWidget(); }, kCeilingMs));
            }
            if (command == "choose") {
                auto* list = window->findChild<QTreeWidget*>("DirectoryListBox1");
                for (QTreeWidgetItemIterator it(list); *it; ++it) {
                    if ((*it)->data(0, Qt::UserRole).toString() == sharePath) emit list->itemDoubleClicked(*it, 0);
                }
                QVERIFY(settled.wait(kCeilingMs));
            }
            },
            0, answers);
        typist.stop();
        if (command != "choose") QVERIFY(keyAnsweredWhileWaiting);
        QList<ModalSeen> boxes;
        for (const ModalSeen& modal : seen) {
            if (!modal.text.isEmpty()) boxes << modal;
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QString(box).replace("<share>", sharePath).replace("<document>", document));
        QVERIFY(NoThreadStuckInKernel());

        // Alt+C closes the window (and, as the last one, ends the program);
        // work left behind is not waited for.
        QVERIFY(suite::testing::Reactivate(window.get()));
        field->setText(field->text());  // nothing asked on close
        const QList<ModalSeen> onClose = AnswerModals(
            [&] {
                suite::testing::PressKey(window.get(), Qt::Key_C, Qt::AltModifier);
                QVERIFY(QTest::qWaitFor([&] { return !window->isVisible(); }, kCeilingMs));
            },
            0, suite::testing::Answers{.button = QMessageBox::Discard, .savePath = {}, .openPath = {}});
        QVERIFY(!window->isVisible());
        QVERIFY(suite::HelperPool::Shared().Alive(sharePath.toStdString()) <= suite::HelperPool::kMostHelpers);
    }

    // Twenty clicks on OK 1 with the shown folder's share dead: each gives its
    // box, and never more than two helpers live.
    void clicksOnDeadShareDoNotPileUpHelpers()
    {
        const QString sharePath = start_ + "/share";
        FuseMount share(DYING_FS_PROGRAM, {sharePath});
        QVERIFY(share.Mounted());
        OpenWindow();
        const auto seen = Choose([&] { DoubleClickFolder(sharePath); });
        QVERIFY(seen.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !Chain().Reading(); }, kCeilingMs));
        share.Die();
        int mostAlive = 0;
        QTimer sampler;
        sampler.setInterval(10);
        connect(&sampler, &QTimer::timeout, [&] { mostAlive = std::max(mostAlive, suite::HelperPool::Shared().Alive(sharePath.toStdString())); });
        sampler.start();
        for (int click = 0; click < 20; ++click) {
            const auto boxes = AnswerModals([&] { form_->findChild<QAbstractButton*>("BitBtn1")->click(); });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, QString("Can not write results to file"));
        }
        sampler.stop();
        QVERIFY2(mostAlive <= suite::HelperPool::kMostHelpers, qPrintable(QString::number(mostAlive)));
    }

    void programQuitsWhateverIsStuck()
    {
        QProcess program;
        program.setWorkingDirectory(deadFolder_);
        QProcessEnvironment environment = ChildEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("SUITE_EXIT_AFTER_FIRST_PAINT", "1");
        program.setProcessEnvironment(environment);
        program.start(TRANSFIT_PROGRAM, {});
        QVERIFY(program.waitForFinished(kCeilingMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("painted\n"));
    }
};

int main(int argc, char* argv[])
{
    // Before any thread starts: the namespace is the calling thread's, and
    // every thread and child process started later inherits it.
    const QString unavailable = EnterPrivateMountNamespace();
    QApplication app(argc, argv);
    TestTransfitDeadShare test(unavailable);
    return QTest::qExec(&test, argc, argv);
}

#include "test_transfit_dead_share.moc"

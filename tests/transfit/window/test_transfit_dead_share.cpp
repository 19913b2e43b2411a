// transfit beside network shares that stop answering: one FUSE file system
// whose statfs never answers, one whose directory reading never answers, both
// mounted in a mount namespace of this test alone. The checks are that things
// happen, each within a ceiling of 10 s, never how long they take.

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

#include <cerrno>
#include <cstring>
#include <memory>

#include "folder_chain.h"
#include "transfit_form.h"
#include "modal_answer.h"
#include "window_fixture.h"

using suite::testing::AnswerModals;

namespace {

constexpr int kCeilingMs = 10000;

/// The environment of a child process of this test. Under AddressSanitizer,
/// LeakSanitizer stops every thread at exit to scan it; a thread waiting on a
/// dead file system cannot be stopped, so the leak check would hang the very
/// exit these tests check. The children run without it.
QProcessEnvironment ChildEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    return environment;
}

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

/// One stuck_fs file system, mounted for the life of this object. Its
/// teardown releases the blocked requests, unmounts lazily and ends the
/// file system's process whatever state it is in.
class StuckFileSystem {
public:
    StuckFileSystem(const QString& stuck, const QString& mountPoint) : mountPoint_(mountPoint)
    {
        process_.setProcessEnvironment(ChildEnvironment());
        process_.start(STUCK_FS_PROGRAM, {stuck, mountPoint});
        mounted_ = process_.waitForReadyRead(kCeilingMs) && process_.readLine().trimmed() == "mounted";
    }

    ~StuckFileSystem()
    {
        process_.closeWriteChannel();  // the flag its blocked requests wait on
        umount2(qPrintable(mountPoint_), MNT_DETACH);
        process_.terminate();
        if (!process_.waitForFinished(kCeilingMs)) {
            process_.kill();
            process_.waitForFinished(kCeilingMs);
        }
    }

    bool Mounted() const { return mounted_; }

private:
    QString mountPoint_;
    QProcess process_;
    bool mounted_ = false;
};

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
    std::unique_ptr<StuckFileSystem> statfsStuck_;
    std::unique_ptr<StuckFileSystem> readdirStuck_;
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
        statfsStuck_ = std::make_unique<StuckFileSystem>("statfs", deadVolume_);
        readdirStuck_ = std::make_unique<StuckFileSystem>("readdir", deadFolder_);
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
        QCOMPARE(QDir::currentPath(), start_);
        QVERIFY(form_->findChild<QComboBox*>("DriveComboBox1")->currentData().toString() != deadVolume_);
    }

    void choosingDeadFolderGivesBox()
    {
        OpenWindow();
        const auto seen = Choose([&] { DoubleClickFolder(deadFolder_); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("フォルダ '%1' を開けません.").arg(deadFolder_));
        QCOMPARE(QDir::currentPath(), start_);
    }

    // While the dead volume is asked, the window answers and a folder chosen
    // meanwhile opens; the dead volume's late answer counts no more.
    void anotherChoiceWhileWaiting()
    {
        OpenWindow();
        ChooseDrive(deadVolume_);
        const auto seen = Choose([&] { DoubleClickFolder(start_ + "/sub"); });
        QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
        QCOMPARE(QDir::currentPath(), start_ + "/sub");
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

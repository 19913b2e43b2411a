#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calc_error.h"
#include "evaluation.h"
#include "recording_window.h"
#include "worked_example.h"

// The results file under the failures a user's disk can bring: a full file
// system, odd and long names, and names with a folder part.

using transfit::testing::RecordingWindow;

namespace {

const QString kCannotWrite = "Can not write results to file";

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

/// Evaluates the worked example for set 1 under the name text `name`.
RecordingWindow EvaluateAs(const QString& name)
{
    transfit::EvaluationTexts texts = transfit::WorkedExample();
    texts.fileName = name.toStdString();
    RecordingWindow window;
    window.Evaluate(1, texts);
    return window;
}

/// The outcomes of a run on a full disk, as the child reports them.
enum FullDiskOutcome { kInputOutputError = 10, kEarlierReportIntact = 20, kNoTemporaryLeft = 40 };

}  // namespace

class TestTransfitReportDrills : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fullFileSystem();
    void namesWorkTwice_data();
    void namesWorkTwice();
    void nameWithFolderPart_data();
    void nameWithFolderPart();

private:
    QString previous_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestTransfitReportDrills::init()
{
    previous_ = QDir::currentPath();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(folder_->path()));
}

void TestTransfitReportDrills::cleanup()
{
    QDir::setCurrent(previous_);
    folder_.reset();
}

void TestTransfitReportDrills::fullFileSystem()
{
    // A 16 KiB file system of its own, mounted in a private mount namespace of
    // a child process, so nothing outside the test sees it.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("drill", ".", "tmpfs", 0, "size=16k") != 0 || chdir(QDir::currentPath().toLocal8Bit()) != 0)
            _exit(1);
        // Fill the disk with an earlier report and padding, leaving too little
        // room for a new report.
        QFile earlier("result_1.txt");
        if (!earlier.open(QIODevice::WriteOnly) || earlier.write("earlier report\r\n") < 0) _exit(2);
        earlier.close();
        QFile padding("padding");
        if (!padding.open(QIODevice::WriteOnly)) _exit(3);
        padding.write(QByteArray(16 * 1024 - 3000, 'x'));
        padding.close();
        int outcome = 0;
        try {
            EvaluateAs("result.txt");
        } catch (const suite::CalcError& error) {
            if (error.kind() == suite::ErrorKind::InputOutput) outcome += kInputOutputError;
        }
        if (FileBytes("result_1.txt") == "earlier report\r\n") outcome += kEarlierReportIntact;
        if (Entries(".") == QStringList{"padding", "result_1.txt"}) outcome += kNoTemporaryLeft;
        umount(".");
        _exit(outcome);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 1) QSKIP("this machine does not allow a private tmpfs mount");
    QCOMPARE(WEXITSTATUS(status), kInputOutputError + kEarlierReportIntact + kNoTemporaryLeft);
}

void TestTransfitReportDrills::namesWorkTwice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("Japanese and Greek letters") << "結果ωφ.txt" << "結果ωφ_1.txt";
    // 255 bytes give 251 characters and "_1.t", 255 bytes again.
    QTest::newRow("255 bytes") << QString(255, 'n') << QString(251, 'n') + "_1.t";
    // 85 three-byte characters: the name keeps 81 of them, 249 bytes in all.
    QTest::newRow("255 bytes of three-byte letters") << QString(85, QChar(0x7D50)) << QString(81, QChar(0x7D50)) + "_1.txt";
}

void TestTransfitReportDrills::namesWorkTwice()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    for (int round = 0; round < 2; ++round) {
        const RecordingWindow window = EvaluateAs(name);
        QCOMPARE(window.messages, QStringList());
        QCOMPARE(window.finishDialogs, 1);
    }
    QCOMPARE(Entries("."), QStringList{file});
    QCOMPARE(FileBytes(file).count("\r\n"), 42);
}

void TestTransfitReportDrills::nameWithFolderPart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFolder");
    QTest::addColumn<QString>("file");
    QTest::newRow("into an existing folder") << "sub/result.txt" << true << "sub/result_1.txt";
    QTest::newRow("into a missing folder") << "none/result.txt" << false << "";
    // %1 stands for the name of the current folder.
    QTest::newRow("up and back down") << "../%1/up.txt" << false << "up_1.txt";
}

void TestTransfitReportDrills::nameWithFolderPart()
{
    QFETCH(QString, name);
    QFETCH(bool, makeFolder);
    QFETCH(QString, file);
    name.replace("%1", QDir::current().dirName());
    if (makeFolder) QVERIFY(QDir().mkdir("sub"));
    const RecordingWindow window = EvaluateAs(name);
    QCOMPARE(window.refreshes, 1);
    if (file.isEmpty()) {
        QCOMPARE(window.messages, QStringList{kCannotWrite});
        QCOMPARE(window.finishDialogs, 0);
        QCOMPARE(Entries("."), QStringList());
    } else {
        QCOMPARE(window.messages, QStringList());
        QCOMPARE(window.finishDialogs, 1);
        QCOMPARE(FileBytes(file).count("\r\n"), 42);
    }
}

QTEST_APPLESS_MAIN(TestTransfitReportDrills)
#include "test_transfit_report_drills.moc"

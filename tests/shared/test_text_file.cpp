/*
 * Checks that a text file reaches its target whole or not at all, by running the writer against
 * real files in a temporary folder. The usual path is Create, WriteLine, then Close; lines gather
 * in a temporary file whose name starts with `.saving-`, which is synced and renamed over the
 * target. Dropping the object without Close, or a failed write, must leave the target as it was.
 * Links are followed to the file they lead to, while FIFOs, devices and descriptor paths are
 * written directly. After most cases the folder is listed to show that no temporary file remains.
 */
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "calc_error.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "text_file.h"

using suite::testing::FileSizeLimit;
using suite::testing::ReadAll;
using suite::testing::WriteRaw;

namespace {

/// Names in `folder` other than `keep`: temporary files left behind show up here.
QStringList OtherEntries(const QString& folder, const QStringList& keep)
{
    // Temporary names begin with a dot, so without the Hidden filter a leftover would not be
    // listed.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : keep) names.removeAll(name);
    return names;
}

}  // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void writesLinesAndReplacesEarlierFile();
    void refusesWhatCannotBeCreated_data();
    void refusesWhatCannotBeCreated();
    void fullDiskKeepsEarlierFile();
    void unfinishedFileIsDiscarded();
    void writesThroughALink_data();
    void writesThroughALink();
    void writesStraightThrough_data();
    void writesStraightThrough();
    void removesLeftOversNoWriterHolds();
    void nameOf255Bytes();
    void syncsFileBeforeAndFolderAfterRename_data();
    void syncsFileBeforeAndFolderAfterRename();
};

void TestTextFile::writesLinesAndReplacesEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    // The earlier text is longer than the new one, so overwriting in place without cutting the
    // file would leave a visible tail.
    WriteRaw(path, "an earlier, longer report\r\n");
    suite::TextFile file;
    QVERIFY(file.Create(path.toStdString()));
    file.WriteLine("[CALCULATION RESULTS]");
    file.WriteLine("");
    file.Close();
    QCOMPARE(ReadAll(path), QByteArray("[CALCULATION RESULTS]\r\n\r\n"));
    QCOMPARE(OtherEntries(dir.path(), {"report.txt"}), QStringList());
}

void TestTextFile::refusesWhatCannotBeCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFolder");
    QTest::newRow("a folder of the target's name") << "result_1.txt" << true;
    QTest::newRow("a folder that does not exist") << "missing/result_1.txt" << false;
    // 256 bytes is one more than the 255 that common Linux file systems allow in a name.
    QTest::newRow("a name longer than the file system allows") << QString(256, 'n') << false;
}

void TestTextFile::refusesWhatCannotBeCreated()
{
    QFETCH(QString, name);
    QFETCH(bool, makeFolder);
    QTemporaryDir dir;
    if (makeFolder) QVERIFY(QDir(dir.path()).mkdir(name));
    suite::TextFile file;
    QVERIFY(!file.Create(dir.filePath(name).toStdString()));
    // The folder made for the first row is expected to survive the refusal; anything else found
    // here was left by Create.
    QCOMPARE(OtherEntries(dir.path(), makeFolder ? QStringList{name} : QStringList{}), QStringList());
    QVERIFY(!suite::TextFile().Create(""));
}

void TestTextFile::fullDiskKeepsEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    const QByteArray earlier = "earlier report\r\n";
    WriteRaw(path, earlier);
    suite::TextFile file;
    QVERIFY(file.Create(path.toStdString()));
    try {
        // A hundred lines of about 50 bytes come to some 5000, far past the limit of 64. Output
        // may be buffered, so the error can come from a WriteLine or only from Close; both stand
        // inside the try. The limit object goes out of scope before the files are read back.
        FileSizeLimit limit(64);
        for (int line = 0; line < 100; ++line) file.WriteLine("0.050              1.0640E-19         6.1064E-20");
        file.Close();
        QFAIL("the full disk went unnoticed");
    } catch (const suite::CalcError& error) {
        QCOMPARE(error.kind(), suite::ErrorKind::InputOutput);
    }
    QCOMPARE(ReadAll(path), earlier);
    // `file` is still alive here, so the temporary file must already have been removed by the
    // failure itself and not by the destructor.
    QCOMPARE(OtherEntries(dir.path(), {"report.txt"}), QStringList());
}

void TestTextFile::unfinishedFileIsDiscarded()
{
    QTemporaryDir dir;
    // The block ends the object's life without a Close, which is what marks the report as
    // unfinished.
    const QString path = dir.filePath("report.txt");
    {
        suite::TextFile file;
        QVERIFY(file.Create(path.toStdString()));
        file.WriteLine("half a report");
    }
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(OtherEntries(dir.path(), {}), QStringList());
}

void TestTextFile::writesThroughALink_data()
{
    QTest::addColumn<QString>("pointsTo");  // from link.txt, in the folder
    QTest::addColumn<bool>("exists");
    QTest::newRow("to a file, by its whole path") << "{D}/real.txt" << true;
    QTest::newRow("to a file in another folder, relative") << "sub/real.txt" << true;
    QTest::newRow("through a second link") << "second-link.txt" << true;
    QTest::newRow("to a file not yet there") << "sub/real.txt" << false;
}

// The target is replaced in its own folder and every link stays a link.
void TestTextFile::writesThroughALink()
{
    QFETCH(QString, pointsTo);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    // The temporary folder's path is known only at run time, so the table holds a placeholder; the
    // relative rows contain none and pass through unchanged.
    pointsTo.replace("{D}", dir.path());
    const bool chained = pointsTo == "second-link.txt";
    if (chained) QVERIFY(QFile::link("sub/real.txt", dir.filePath("second-link.txt")));
    // A relative link is resolved from the folder that holds it, here the temporary folder, and an
    // absolute path comes back as it is. In the chained row the file to check is the one at the
    // end of both links.
    const QString real = chained ? dir.filePath("sub/real.txt") : QDir(dir.path()).absoluteFilePath(pointsTo);
    // In the last row nothing is written, so link.txt dangles and Create has to make the file at
    // the place it points to.
    if (exists) WriteRaw(real, "old\r\n");
    const QString link = dir.filePath("link.txt");
    QVERIFY(QFile::link(pointsTo, link));
    suite::TextFile file;
    QVERIFY(file.Create(link.toStdString()));
    file.WriteLine("new");
    file.Close();
    // Renaming over link.txt itself would put a plain file in its place and leave the real one
    // untouched.
    QVERIFY(QFileInfo(link).isSymLink());
    if (chained) QVERIFY(QFileInfo(dir.filePath("second-link.txt")).isSymLink());
    QCOMPARE(ReadAll(real), QByteArray("new\r\n"));
    QCOMPARE(QDir(dir.path()).entryList({".saving-*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestTextFile::writesStraightThrough_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("/dev/fd/N of a file open for appending") << "descriptor";
    QTest::newRow("/proc/self/fd/N") << "proc";
    QTest::newRow("a character device") << "device";
}

// No temporary file and no rename: the bytes go where the name stands, and a
// file opened for appending keeps what it had.
void TestTextFile::writesStraightThrough()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    std::string path = "/dev/null";
    QByteArray fromFifo;
    std::thread reader;
    int appending = -1;
    const QString file = dir.filePath("log.txt");
    if (kind == "fifo") {
        path = dir.filePath("fifo").toStdString();
        QCOMPARE(mkfifo(path.c_str(), 0600), 0);
        // Opening a FIFO blocks until its other end is opened too, so the reader needs a thread of
        // its own; on one thread the test would hang. `readAll` returns once the writing end is
        // closed.
        reader = std::thread([&] {
            QFile fifo(QString::fromStdString(path));
            if (fifo.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) fromFifo = fifo.readAll();
        });
    } else if (kind != "device") {
        WriteRaw(file, "earlier\r\n");
        // On Linux, opening a `/proc/self/fd/N` path makes a new open file description, which does
        // not inherit O_APPEND from this one. The earlier text therefore survives only if the
        // writer takes care to append.
        appending = open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND);
        QVERIFY(appending >= 0);
        path = (kind == "descriptor" ? "/dev/fd/" : "/proc/self/fd/") + std::to_string(appending);
    }
    // The FIFO and device rows have no log.txt, so this stat fails and `before` stays zero; it is
    // read only when a descriptor was opened.
    struct stat before {};
    stat(QFile::encodeName(file).constData(), &before);
    {
        suite::TextFile text;
        QVERIFY(text.Create(path));
        text.WriteLine("new");
        text.Close();
    }
    // Joining comes after Close, which gives the reader its end of file, and before `fromFifo` is
    // read, since the thread writes to it.
    if (reader.joinable()) reader.join();
    if (appending >= 0) close(appending);
    if (kind == "fifo") QCOMPARE(fromFifo, QByteArray("new\r\n"));
    if (appending >= 0) {
        QCOMPARE(ReadAll(file), QByteArray("earlier\r\nnew\r\n"));
        struct stat after {};
        stat(QFile::encodeName(file).constData(), &after);
        // The same inode shows that the file was written in place; a rename would have put another
        // inode under the name.
        QCOMPARE(after.st_ino, before.st_ino);
    }
    QCOMPARE(QDir(dir.path()).entryList({".saving-*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A writer that was killed leaves its temporary file; the next write in that
// folder removes it, but never one another writer holds locked.
void TestTextFile::removesLeftOversNoWriterHolds()
{
    QTemporaryDir dir;
    WriteRaw(dir.filePath(".saving-0"), "left by a killed writer");
    WriteRaw(dir.filePath(".saving-1"), "being written");
    // The numbers 0 and 7 lie on either side of the held 1, so the clean-up has to go on past a
    // locked file and past a gap in the numbering.
    WriteRaw(dir.filePath(".saving-7"), "left by another killed writer");
    const int held = open(QFile::encodeName(dir.filePath(".saving-1")).constData(), O_RDONLY);
    QVERIFY(held >= 0);
    // A flock belongs to the open file description, so it conflicts with another open of the file
    // even within one process. That lets the test stand in for a second writer, and a read-only
    // descriptor is enough for it.
    QCOMPARE(flock(held, LOCK_EX), 0);
    suite::TextFile file;
    QVERIFY(file.Create(dir.filePath("report.txt").toStdString()));
    file.WriteLine("new");
    file.Close();
    // Closing the descriptor drops the lock, so it waits until the write is over.
    close(held);
    QCOMPARE(ReadAll(dir.filePath("report.txt")), QByteArray("new\r\n"));
    QCOMPARE(QDir(dir.path()).entryList({".saving-*"}, QDir::Files | QDir::Hidden), QStringList{".saving-1"});
    QCOMPARE(ReadAll(dir.filePath(".saving-1")), QByteArray("being written"));
}

// The target's name already fills the 255 bytes, so a temporary name made by adding to it could
// not be created. Round 0 creates the file and round 1 replaces it, which leaves "1".
void TestTextFile::nameOf255Bytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString(255, 'n'));
    for (int round = 0; round < 2; ++round) {
        suite::TextFile file;
        QVERIFY(file.Create(path.toStdString()));
        file.WriteLine(QByteArray::number(round).toStdString());
        file.Close();
    }
    QCOMPARE(ReadAll(path), QByteArray("1\r\n"));
}

void TestTextFile::syncsFileBeforeAndFolderAfterRename_data()
{
    QTest::addColumn<bool>("fileSyncFails");
    QTest::addColumn<bool>("folderSyncFails");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<int>("folderSyncs");
    QTest::newRow("both syncs succeed") << false << false << QByteArray("new\r\n") << 1;
    // A failed file sync stops the save before the rename, hence no folder sync at all.
    QTest::newRow("file sync fails: the old file stays") << true << false << QByteArray("old\r\n") << 0;
    QTest::newRow("folder sync fails: the new file stays") << false << true << QByteArray("new\r\n") << 1;
}

// The file's sync comes before the rename (the target still holds the old
// text) and the folder's after it (the target holds the new text).
void TestTextFile::syncsFileBeforeAndFolderAfterRename()
{
    QFETCH(bool, fileSyncFails);
    QFETCH(bool, folderSyncFails);
    QFETCH(QByteArray, left);
    QFETCH(int, folderSyncs);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    WriteRaw(path, "old\r\n");
    QByteArrayList targetAtFileSync;
    QByteArrayList targetAtFolderSync;
    // Fails the way fsync does, with -1 returned and the reason in errno.
    const auto fail = [](int) {
        errno = EIO;
        return -1;
    };
    // The replaced functions are shared by the whole process, so the former pair is kept and put
    // back once the write has ended, whether or not it threw.
    const suite::FileSyncs previous = suite::ReplaceFileSyncs({
        [&](int fd) {
            // Reading the target during the sync records which side of the rename the call falls
            // on.
            targetAtFileSync << ReadAll(path);
            return fileSyncFails ? fail(fd) : 0;
        },
        [&](int fd) {
            targetAtFolderSync << ReadAll(path);
            return folderSyncFails ? fail(fd) : 0;
        },
    });
    bool failed = false;
    try {
        suite::TextFile file;
        QVERIFY(file.Create(path.toStdString()));
        file.WriteLine("new");
        file.Close();
    } catch (const suite::CalcError& error) {
        failed = error.kind() == suite::ErrorKind::InputOutput;
    }
    suite::ReplaceFileSyncs(previous);

    // A failed folder sync is reported as an error even though the new text is already in place.
    QCOMPARE(failed, fileSyncFails || folderSyncFails);
    QCOMPARE(targetAtFileSync, QByteArrayList{"old\r\n"});
    // The list holds `folderSyncs` copies of the new text, so a count of 0 expects that the folder
    // sync was never called.
    QCOMPARE(targetAtFolderSync, QByteArrayList(folderSyncs, "new\r\n"));
    QCOMPARE(ReadAll(path), left);
    QCOMPARE(OtherEntries(dir.path(), {"report.txt"}), QStringList());
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "test_text_file.moc"

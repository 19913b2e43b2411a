#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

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
    void writesThroughALink();
    void nameOf255Bytes();
    void syncsFileBeforeAndFolderAfterRename_data();
    void syncsFileBeforeAndFolderAfterRename();
};

void TestTextFile::writesLinesAndReplacesEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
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
        FileSizeLimit limit(64);
        for (int line = 0; line < 100; ++line) file.WriteLine("0.050              1.0640E-19         6.1064E-20");
        file.Close();
        QFAIL("the full disk went unnoticed");
    } catch (const suite::CalcError& error) {
        QCOMPARE(error.kind(), suite::ErrorKind::InputOutput);
    }
    QCOMPARE(ReadAll(path), earlier);
    QCOMPARE(OtherEntries(dir.path(), {"report.txt"}), QStringList());
}

void TestTextFile::unfinishedFileIsDiscarded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    {
        suite::TextFile file;
        QVERIFY(file.Create(path.toStdString()));
        file.WriteLine("half a report");
    }
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(OtherEntries(dir.path(), {}), QStringList());
}

void TestTextFile::writesThroughALink()
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.txt");
    const QString link = dir.filePath("link.txt");
    WriteRaw(real, "old\r\n");
    QVERIFY(QFile::link(real, link));
    suite::TextFile file;
    QVERIFY(file.Create(link.toStdString()));
    file.WriteLine("new");
    file.Close();
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadAll(real), QByteArray("new\r\n"));
}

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
    const auto fail = [](int) {
        errno = EIO;
        return -1;
    };
    const suite::FileSyncs previous = suite::ReplaceFileSyncs({
        [&](int fd) {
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

    QCOMPARE(failed, fileSyncFails || folderSyncFails);
    QCOMPARE(targetAtFileSync, QByteArrayList{"old\r\n"});
    QCOMPARE(targetAtFolderSync, QByteArrayList(folderSyncs, "new\r\n"));
    QCOMPARE(ReadAll(path), left);
    QCOMPARE(OtherEntries(dir.path(), {"report.txt"}), QStringList());
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "test_text_file.moc"

/*
 * Feeds fixed text and hand-made mounts to three functions: one parses the mount table, one
 * decides whether a mount can hold user files, and one finds the mount a folder lies on. No real
 * mount is consulted, so the results don't depend on the machine. The latter two are table-driven,
 * and both include a path that shares only its first letters with a mount or system root.
 */
#include <QtTest>

#include "mount_table.h"

using suite::Mount;

/// The mount table, read without asking the volumes, and the drive of a
/// folder by the longest mount root above it.
class TestMountTable : public QObject {
    Q_OBJECT

private slots:
    void parsesEntries()
    {
        // The doubled backslash puts the four characters `\040` into the text, the table's octal
        // escape for a space. "broken line" has too few fields and is skipped, so the sshfs entry
        // lands at index 2.
        const std::vector<Mount> mounts = suite::ParseMountTable(
            "/dev/vda / ext4 rw,relatime 0 0\n"
            "server:/export /mnt/my\\040share nfs4 rw 0 0\n"
            "broken line\n"
            "sshfs#me@host: /home/me/remote fuse.sshfs rw 0 0\n");
        // Stops the test on a wrong count, before the indexing below could run past the end.
        QCOMPARE(mounts.size(), std::size_t(3));
        QCOMPARE(mounts[1].device, std::string("server:/export"));
        QCOMPARE(mounts[1].root, std::string("/mnt/my share"));
        QCOMPARE(mounts[1].type, std::string("nfs4"));
        QCOMPARE(mounts[2].type, std::string("fuse.sshfs"));
    }

    void holdsUserFiles_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("holds");
        QTest::newRow("the root") << "/" << "ext4" << true;
        QTest::newRow("a network share") << "/mnt/share" << "nfs4" << true;
        QTest::newRow("a FUSE volume") << "/home/me/remote" << "fuse.sshfs" << true;
        // The type alone doesn't rule out a tmpfs; the two refused below differ from this one by
        // their root.
        QTest::newRow("a tmpfs") << "/tmp" << "tmpfs" << true;
        QTest::newRow("proc") << "/proc" << "proc" << false;
        QTest::newRow("a cgroup") << "/sys/fs/cgroup/cpu" << "cgroup" << false;
        QTest::newRow("a tmpfs under /dev") << "/dev/shm" << "tmpfs" << false;
        QTest::newRow("a tmpfs under /run") << "/run/user/0" << "tmpfs" << false;
        QTest::newRow("a folder that only starts like /run") << "/runner" << "ext4" << true;
    }

    void holdsUserFiles()
    {
        QFETCH(QString, root);
        QFETCH(QString, type);
        QFETCH(bool, holds);
        QCOMPARE(suite::HoldsUserFiles({"dev", root.toStdString(), type.toStdString()}), holds);
    }

    void driveOf_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("drive");
        QTest::newRow("on the root") << "/home/me" << "/";
        QTest::newRow("a mount root itself") << "/mnt/a" << "/mnt/a";
        QTest::newRow("inside a mount") << "/mnt/a/x/y" << "/mnt/a";
        QTest::newRow("a name that only starts like a mount") << "/mnt/ab" << "/";
        QTest::newRow("the longest of nested mounts") << "/mnt/a/b/c" << "/mnt/a/b";
    }

    void driveOf()
    {
        QFETCH(QString, folder);
        QFETCH(QString, drive);
        // The inner mount stands before the outer one on purpose. For "/mnt/a/b/c" all three roots
        // match: taking the first would give "/", taking the last "/mnt/a", and only comparing
        // lengths gives "/mnt/a/b".
        const std::vector<Mount> mounts = {
            {"/dev/vda", "/", "ext4"}, {"/dev/vdb", "/mnt/a/b", "ext4"}, {"/dev/vdc", "/mnt/a", "ext4"}};
        QCOMPARE(QString::fromStdString(suite::DriveOf(folder.toStdString(), mounts)), drive);
    }
};

// No application object is needed, as these are plain calls that wait for no events.
QTEST_APPLESS_MAIN(TestMountTable)
#include "test_mount_table.moc"

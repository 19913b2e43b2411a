/*
 * Checks folder watching at two levels. Hand-built inotify records go straight into
 * `TakeWatchEvents`, which turns them into file changes and says whether the watch can still be
 * relied on. Then a live `FolderReader` watches temporary folders while files appear or the folder
 * is removed, and its callbacks set locals that the test polls with `qWaitFor`, which keeps events
 * running meanwhile. Both live tests wait for the first reading and for `Watching()` before they
 * touch the folder, since inotify tells nothing of what happened before a watch existed.
 */
#include <QtTest>
#include <sys/inotify.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "folder_reader.h"

namespace {

// Bounds each wait without slowing a passing run, because `qWaitFor` returns as soon as its
// condition holds.
constexpr int kCeilingMs = 10000;

/// One inotify event as the kernel lays it out: the record, then its name
/// padded with NULs.
QByteArray Event(std::uint32_t mask, const QByteArray& name = {})
{
    // Zeroed, so the cookie that would pair the two halves of a rename stays 0.
    inotify_event event{};
    event.wd = 1;
    event.mask = mask;
    // Rounds name plus terminating NUL up to a multiple of 16: "a" gives 16, 15 characters still
    // give 16, and 16 characters give 32. An event without a name has length 0 and is the bare
    // record, so joined events can only be told apart by reading each `len`.
    event.len = name.isEmpty() ? 0 : static_cast<std::uint32_t>((name.size() + 1 + 15) / 16 * 16);
    QByteArray bytes(reinterpret_cast<const char*>(&event), sizeof event);
    bytes += name;
    bytes += QByteArray(static_cast<qsizetype>(event.len) - name.size(), '\0');
    return bytes;
}

}  // namespace

/// What the folder reader makes of the watch's events, and a real folder
/// watched while it changes and when it goes.
class TestFolderReader : public QObject {
    Q_OBJECT

private:
    QObject receiver_;

private slots:
    void takeWatchEvents_data()
    {
        QTest::addColumn<QByteArray>("events");
        QTest::addColumn<QStringList>("changes");  // +name created, -name removed
        QTest::addColumn<bool>("lostTrack");
        QTest::newRow("created and removed") << Event(IN_CREATE, "a") + Event(IN_DELETE, "b")
                                             << QStringList{"+a", "-b"} << false;
        // A rename counts as a removal followed by a creation, in the order of the events.
        QTest::newRow("renamed within") << Event(IN_MOVED_FROM, "old") + Event(IN_MOVED_TO, "new")
                                        << QStringList{"-old", "+new"} << false;
        QTest::newRow("subfolders are not files") << Event(IN_CREATE | IN_ISDIR, "sub") << QStringList{} << false;
        // Losing track does not discard what was already read: "+a" is still delivered beside the
        // true result.
        QTest::newRow("the queue overflowed") << Event(IN_CREATE, "a") + Event(IN_Q_OVERFLOW) << QStringList{"+a"}
                                              << true;
        QTest::newRow("the folder deleted") << Event(IN_DELETE_SELF) + Event(IN_IGNORED) << QStringList{} << true;
        QTest::newRow("the folder moved away") << Event(IN_MOVE_SELF) << QStringList{} << true;
        QTest::newRow("its volume unmounted") << Event(IN_UNMOUNT) + Event(IN_IGNORED) << QStringList{} << true;
        QTest::newRow("nothing") << QByteArray() << QStringList{} << false;
    }

    void takeWatchEvents()
    {
        QFETCH(QByteArray, events);
        QFETCH(QStringList, changes);
        QFETCH(bool, lostTrack);
        QList<suite::FileChange> taken;
        // The return value tells of lost track, while the changes come back through `taken`.
        QCOMPARE(suite::TakeWatchEvents({events.constData(), static_cast<std::size_t>(events.size())}, taken), lostTrack);
        QStringList shown;
        for (const suite::FileChange& change : taken) shown << (change.exists ? "+" : "-") + change.name;
        QCOMPARE(shown, changes);
    }

    // Files created every few milliseconds for as long as it takes: the
    // changes still come, not only once the folder is quiet.
    void folderThatKeepsChangingIsFollowed()
    {
        QTemporaryDir folder;
        auto mailbox = std::make_shared<suite::WorkerMailbox>(&receiver_);
        bool read = false;
        QStringList created;
        suite::FolderReader::Reports reports;
        reports.entriesRead = [](const suite::SortedNames&, const suite::SortedNames&) {};
        reports.readingDone = [&](bool) { read = true; };
        reports.filesChanged = [&](const QList<suite::FileChange>& changes) {
            for (const suite::FileChange& change : changes) created << change.name;
        };
        // `QFAIL` returns from this lambda only; the test is marked as failed but runs on.
        reports.lostTrack = [] { QFAIL("lost track"); };
        // Declared after the locals its callbacks capture by reference, so it is destroyed before
        // them.
        suite::FolderReader reader(folder.path(), suite::FolderReader::Delivery::AtTheEnd, mailbox, reports);
        QVERIFY(QTest::qWaitFor([&] { return read && reader.Watching(); }, kCeilingMs));

        std::atomic<bool> stop{false};
        std::thread writer([&] {
            // The bound is only a backstop: 100000 files at 5 ms or more each take over 500
            // seconds, far beyond the ceiling, so `stop` is what normally ends the loop.
            for (int i = 0; !stop && i < 100000; ++i) {
                QFile(folder.filePath(QString("f%1").arg(i))).open(QIODevice::WriteOnly);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        // Kept in a variable and verified after the join: a failing `QVERIFY` returns at once, and
        // destroying a thread that is still joinable terminates the program.
        const bool followed = QTest::qWaitFor([&] { return !created.isEmpty(); }, kCeilingMs);
        // Must come before the join, which would otherwise wait for the whole loop.
        stop = true;
        writer.join();
        QVERIFY(followed);
    }

    void folderDeletedIsReadAfresh()
    {
        QTemporaryDir top;
        // A subfolder is watched, so that the test can delete it while `top` stays in place.
        const QString path = top.filePath("watched");
        QVERIFY(QDir().mkdir(path));
        auto mailbox = std::make_shared<suite::WorkerMailbox>(&receiver_);
        bool read = false;
        bool lost = false;
        suite::FolderReader::Reports reports;
        reports.entriesRead = [](const suite::SortedNames&, const suite::SortedNames&) {};
        reports.readingDone = [&](bool) { read = true; };
        reports.filesChanged = [](const QList<suite::FileChange>&) {};
        reports.lostTrack = [&] { lost = true; };
        suite::FolderReader reader(path, suite::FolderReader::Delivery::AtTheEnd, mailbox, reports);
        QVERIFY(QTest::qWaitFor([&] { return read && reader.Watching(); }, kCeilingMs));
        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(QTest::qWaitFor([&] { return lost; }, kCeilingMs));
        // By the time the loss is reported, the reader must also have stopped calling itself
        // watching.
        QVERIFY(!reader.Watching());
    }
};

QTEST_GUILESS_MAIN(TestFolderReader)
#include "test_folder_reader.moc"

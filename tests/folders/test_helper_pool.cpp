#include <QtTest>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "fuse_mount.h"
#include "helper_pool.h"

using namespace std::chrono_literals;
using suite::HelperPool;

namespace {

/// A generous limit past which a test fails; no test measures a time.
constexpr int kCeilingMs = 10000;
/// The limit the work under test gets: short, so that hung work is given up soon.
constexpr auto kLimit = 300ms;

/// What a reply says, in a few words a table can hold.
QByteArray Summary(const HelperPool::Answer& answer)
{
    if (!answer) return "no answer";
    if (const auto* probe = std::get_if<suite::fs::ProbeReply>(&*answer)) return probe->yes ? "yes" : "no";
    if (const auto* read = std::get_if<suite::fs::ReadReply>(&*answer))
        return (read->read ? "read " : "refused ") + QByteArray::number(qsizetype(read->text.size()));
    return "another reply";
}

/// Gives this process a mount namespace of its own; why not, if not.
QString EnterPrivateMountNamespace()
{
    if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse on this machine";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "no private mount namespace";
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(HelperPool::Prepare)

/// The helper pool that probes, reads and writes share, over real helper
/// processes: answers come back, a request that does not answer within its
/// limit (a FUSE file system whose statfs never answers) is answered "no
/// answer", and however many are asked, no more helpers live than the pool
/// allows.
class TestHelperPool : public QObject {
    Q_OBJECT

private:
    QObject receiver_;
    QTemporaryDir folder_;
    QString unavailable_;

    HelperPool::Answer AskAndWait(HelperPool& pool, const HelperPool::Prepare& prepare, const std::string& where)
    {
        auto mailbox = std::make_shared<suite::WorkerMailbox>(&receiver_);
        std::optional<HelperPool::Answer> got;
        pool.Ask(where, prepare, kLimit, mailbox, [&](const HelperPool::Answer& answer) { got = answer; });
        if (!QTest::qWaitFor([&] { return got.has_value(); }, kCeilingMs)) return suite::fs::ReadReply{false, {}, "none"};
        return *got;
    }

    /// A share whose statfs never answers, mounted for this test function
    /// alone, at `where`.
    std::unique_ptr<suite::testing::FuseMount> MountStuckShare(std::string& where)
    {
        where = (folder_.path() + "/" + QTest::currentTestFunction()).toStdString();
        return std::make_unique<suite::testing::FuseMount>(STUCK_FS_PROGRAM,
                                                           QStringList{"statfs", QString::fromStdString(where)});
    }

    /// Releases the share's requests, and waits until the pool's helpers of
    /// it have ended: the pool may not go before its threads.
    static void ReleaseAndWait(std::unique_ptr<suite::testing::FuseMount>& share, const HelperPool& pool,
                               const std::string& where)
    {
        share.reset();
        QTRY_COMPARE_WITH_TIMEOUT(pool.Alive(where), 0, kCeilingMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QFile big(folder_.filePath("big.csv"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.write(QByteArray(100000, 'x')) == 100000);
        big.close();
        unavailable_ = EnterPrivateMountNamespace();
    }

    void answers_data()
    {
        QTest::addColumn<HelperPool::Prepare>("prepare");
        QTest::addColumn<QByteArray>("summary");
        const std::string here = folder_.path().toStdString();
        QTest::newRow("a folder that opens") << HelperPool::Prepare([here] { return suite::fs::ProbeFolderRequest{here}; })
                                             << QByteArray("yes");
        QTest::newRow("a missing folder")
            << HelperPool::Prepare([here] { return suite::fs::ProbeFolderRequest{here + "/missing"}; }) << QByteArray("no");
        QTest::newRow("a long file, whole") << HelperPool::Prepare([here] {
            return suite::fs::ReadFileRequest{here + "/big.csv", suite::fs::ReadFileRequest::Kind::MeasuredData};
        }) << QByteArray("read 100000");
        QTest::newRow("answered without a helper")
            << HelperPool::Prepare([] { return suite::fs::ProbeReply{true}; }) << QByteArray("yes");
    }

    void answers()
    {
        QFETCH(HelperPool::Prepare, prepare);
        QFETCH(QByteArray, summary);
        HelperPool pool;
        QCOMPARE(Summary(AskAndWait(pool, prepare, folder_.path().toStdString())), summary);
        QTRY_COMPARE_WITH_TIMEOUT(pool.Alive(folder_.path().toStdString()), 0, kCeilingMs);
    }

    // Twenty questions to a share that never answers: each is answered "no
    // answer", and never more helpers live at once than the pool's places.
    void hungWorkNeverPilesUpHelpers()
    {
        if (!unavailable_.isEmpty()) QSKIP(qPrintable(unavailable_));
        std::string stuck;
        auto share = MountStuckShare(stuck);
        QVERIFY(share->Mounted());
        HelperPool pool;
        auto mailbox = std::make_shared<suite::WorkerMailbox>(&receiver_);
        int answers = 0;
        int mostAlive = 0;
        for (int click = 0; click < 20; ++click) {
            pool.Ask(stuck, [stuck] { return suite::fs::ProbeVolumeRequest{stuck}; }, kLimit, mailbox,
                     [&](const HelperPool::Answer& answer) {
                         QVERIFY(!answer);
                         ++answers;
                     });
        }
        QVERIFY(QTest::qWaitFor(
            [&] {
                mostAlive = std::max(mostAlive, pool.Alive(stuck));
                return answers == 20;
            },
            kCeilingMs));
        QVERIFY(mostAlive <= HelperPool::kMostHelpers);
        ReleaseAndWait(share, pool, stuck);
    }

    // Work elsewhere is answered while every place of a dead share is held.
    void deadShareHoldsUpNothingElse()
    {
        if (!unavailable_.isEmpty()) QSKIP(qPrintable(unavailable_));
        std::string stuck;
        auto share = MountStuckShare(stuck);
        QVERIFY(share->Mounted());
        HelperPool pool;
        auto mailbox = std::make_shared<suite::WorkerMailbox>(&receiver_);
        for (int click = 0; click < HelperPool::kMostHelpers; ++click)
            pool.Ask(stuck, [stuck] { return suite::fs::ProbeVolumeRequest{stuck}; }, 10 * kLimit, mailbox,
                     [](const HelperPool::Answer&) {});
        QVERIFY(QTest::qWaitFor([&] { return pool.Alive(stuck) == HelperPool::kMostHelpers; }, kCeilingMs));
        const std::string here = folder_.path().toStdString();
        QCOMPARE(Summary(AskAndWait(pool, [here] { return suite::fs::ProbeFolderRequest{here}; }, here)),
                 QByteArray("yes"));
        ReleaseAndWait(share, pool, stuck);
    }
};

QTEST_GUILESS_MAIN(TestHelperPool)
#include "test_helper_pool.moc"

#include <QtTest>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "helper_pool.h"

using namespace std::chrono_literals;

namespace {

/// A generous limit past which a test fails; no test measures a time.
constexpr int kCeilingMs = 10000;
/// The limit the work under test gets: short, so that hung work is given up soon.
constexpr auto kLimit = 200ms;

/// Work, as a test injects it in place of a probe.
using Work = std::function<std::string()>;

std::string NeverAnswers()
{
    for (;;) pause();
}

/// Built with AddressSanitizer, a helper is a thread of the program, which
/// cannot be killed: what hung work leaves behind is the plain build's to test.
bool HelpersAreThreads()
{
#ifdef __SANITIZE_ADDRESS__
    return true;
#else
    return false;
#endif
}

}  // namespace

Q_DECLARE_METATYPE(Work)

/// The helper pool that probes, reads and writes share: answers come back,
/// work that does not answer within its limit is answered "no answer", and
/// however many are asked, no more helpers live than the pool allows.
class TestHelperPool : public QObject {
    Q_OBJECT

private:
    QObject receiver_;

    /// Asks `work` of `pool` and waits for its answer.
    std::optional<suite::HelperPool::Answer> AskAndWait(suite::HelperPool& pool, const Work& work,
                                                       const std::string& where = "/share")
    {
        auto mailbox = std::make_shared<suite::WorkerMailbox>(&receiver_);
        std::optional<suite::HelperPool::Answer> got;
        pool.Ask(where, work, kLimit, mailbox, [&](const suite::HelperPool::Answer& answer) { got = answer; });
        if (!QTest::qWaitFor([&] { return got.has_value(); }, kCeilingMs)) return std::nullopt;
        return got;
    }

private slots:
    void answers_data()
    {
        QTest::addColumn<Work>("work");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("answers at once") << Work([] { return std::string("yes"); }) << true << QByteArray("yes");
        QTest::newRow("answers nothing, at once") << Work([] { return std::string(); }) << true << QByteArray();
        QTest::newRow("long answer, whole") << Work([] { return std::string(100000, 'x'); }) << true
                                            << QByteArray(100000, 'x');
        QTest::newRow("never answers") << Work(NeverAnswers) << false << QByteArray();
        QTest::newRow("answers past the limit") << Work([] {
            usleep(static_cast<useconds_t>(std::chrono::microseconds(kLimit * 10).count()));
            return std::string("late");
        }) << false << QByteArray();
    }

    void answers()
    {
        QFETCH(Work, work);
        QFETCH(bool, answered);
        QFETCH(QByteArray, bytes);
        if (HelpersAreThreads() && QTest::currentDataTag() == QLatin1String("never answers"))
            QSKIP("a hung helper thread cannot be killed");
        suite::HelperPool pool;
        const std::optional<suite::HelperPool::Answer> got = AskAndWait(pool, work);
        QVERIFY2(got.has_value(), "no answer came at all");
        QCOMPARE(got->has_value(), answered);
        if (answered) QCOMPARE(QByteArray::fromStdString(**got), bytes);
        // A helper given up on is killed and its place freed once it has ended.
        QTRY_COMPARE_WITH_TIMEOUT(pool.Alive("/share"), 0, kCeilingMs);
    }

    // Twenty questions to a share that never answers: each is answered "no
    // answer", and never more helpers live at once than the pool's places.
    void hungWorkNeverPilesUpHelpers()
    {
        if (HelpersAreThreads()) QSKIP("a hung helper thread cannot be killed");
        suite::HelperPool pool;
        auto mailbox = std::make_shared<suite::WorkerMailbox>(&receiver_);
        int answers = 0;
        int mostAlive = 0;
        for (int click = 0; click < 20; ++click) {
            pool.Ask("/share", NeverAnswers, kLimit, mailbox, [&](const suite::HelperPool::Answer& answer) {
                QVERIFY(!answer);
                ++answers;
            });
        }
        QVERIFY(QTest::qWaitFor(
            [&] {
                mostAlive = std::max(mostAlive, pool.Alive("/share"));
                return answers == 20;
            },
            kCeilingMs));
        QVERIFY(mostAlive <= suite::HelperPool::kMostHelpers);
        QTRY_COMPARE_WITH_TIMEOUT(pool.Alive("/share"), 0, kCeilingMs);
    }

    // Work elsewhere is answered while every place of a dead share is held.
    void deadShareHoldsUpNothingElse()
    {
        if (HelpersAreThreads()) QSKIP("a hung helper thread cannot be killed");
        suite::HelperPool pool;
        auto mailbox = std::make_shared<suite::WorkerMailbox>(&receiver_);
        for (int click = 0; click < suite::HelperPool::kMostHelpers; ++click)
            pool.Ask("/share", NeverAnswers, 10 * kLimit, mailbox, [](const suite::HelperPool::Answer&) {});
        QVERIFY(QTest::qWaitFor([&] { return pool.Alive("/share") == suite::HelperPool::kMostHelpers; }, kCeilingMs));
        const std::optional<suite::HelperPool::Answer> got =
            AskAndWait(pool, [] { return std::string("here"); }, "/home");
        QVERIFY(got && *got);
        QCOMPARE(**got, std::string("here"));
        QTRY_COMPARE_WITH_TIMEOUT(pool.Alive("/share"), 0, kCeilingMs);
    }
};

QTEST_GUILESS_MAIN(TestHelperPool)
#include "test_helper_pool.moc"

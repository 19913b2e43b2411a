#include <QTest>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "row_chunks.h"
#include "worker_threads.h"

// The chunks every table's threads share and the threads themselves: each row
// computed once whatever the threads' timing, and a failing worker stops the
// others and is reported.

class TestRowThreads : public QObject {
    Q_OBJECT

private slots:
    void everyRowOnce_data();
    void everyRowOnce();
    void failureStopsTheOthers();
};

void TestRowThreads::everyRowOnce_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("chunkRows");
    QTest::addColumn<int>("workers");

    QTest::newRow("no rows") << 0 << 512 << 4;
    QTest::newRow("one short chunk") << 3 << 512 << 4;
    QTest::newRow("whole chunks") << 2048 << 512 << 4;
    QTest::newRow("a short last chunk") << 100001 << 512 << 4;
    QTest::newRow("more workers than chunks") << 1000 << 512 << 8;
}

void TestRowThreads::everyRowOnce()
{
    QFETCH(int, rows);
    QFETCH(int, chunkRows);
    QFETCH(int, workers);

    suite::RowChunks chunks(chunkRows);
    chunks.Reset(rows);
    std::vector<std::atomic<int>> computed(rows);
    std::vector<std::atomic<int>> takenChunks(chunks.Count());
    std::atomic<int> misplaced{0};  // chunks whose rows do not start at chunk × chunkRows
    suite::StopFlag stop;
    suite::WorkerThreads threads(stop);
    const auto work = [&](std::size_t) {
        chunks.Take([&](std::size_t chunk, std::size_t begin, std::size_t end) {
            if (begin != chunk * chunkRows) ++misplaced;
            ++takenChunks[chunk];
            for (std::size_t row = begin; row < end; ++row) ++computed[row];
        });
    };
    threads.Start(workers, work);
    work(0);  // the calling thread takes its share
    threads.Join();
    threads.RethrowFirstError();
    QCOMPARE(misplaced.load(), 0);
    for (int row = 0; row < rows; ++row) QCOMPARE(computed[row].load(), 1);
    for (std::size_t chunk = 0; chunk < takenChunks.size(); ++chunk) QCOMPARE(takenChunks[chunk].load(), 1);
}

void TestRowThreads::failureStopsTheOthers()
{
    // Chunk 10 throws; a worker past it waits for the stop in its chunk, then
    // takes no other, so at most one chunk a worker follows chunk 10.
    constexpr int kWorkers = 4;
    suite::RowChunks chunks(1);
    chunks.Reset(1000000);
    std::atomic<int> taken{0};
    suite::StopFlag stop;
    suite::WorkerThreads threads(stop);
    threads.Start(kWorkers, [&](std::size_t) {
        chunks.Take(
            [&](std::size_t chunk, std::size_t, std::size_t) {
                ++taken;
                if (chunk == 10) throw std::runtime_error("chunk 10 failed");
                if (chunk > 10)
                    while (!stop.Requested()) std::this_thread::yield();
            },
            &stop);
    });
    threads.Join();
    QVERIFY(stop.Requested());
    QVERIFY(taken.load() <= 11 + kWorkers);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, threads.RethrowFirstError());
}

QTEST_APPLESS_MAIN(TestRowThreads)
#include "test_row_threads.moc"

// transfit beside a share that answered and then died (a FUSE file system of
// our own, dying_fs, in a mount namespace of this benchmark alone): OK 1 in
// the dead share's folder, from the click to the box that says nothing was
// written, the slowest and mean answer to a key typed meanwhile, and Alt+C
// to the window gone. Targets: the box within 3 s, every key within 100 ms,
// the window gone within 1 s. Runs as root; skipped without /dev/fuse.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "fuse_mount.h"
#include "suite_application.h"
#include "transfit/window/folder_chain.h"
#include "transfit/window/transfit_form.h"

namespace {

using Clock = std::chrono::steady_clock;
// Limit in milliseconds for the waits that are given one. It lies far above the 3 s target, so a
// slow answer is still measured, while one that never comes ends the benchmark with an error.
constexpr int kCeilingMs = 10000;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Closes every message box as soon as it shows, noting when the first did.
class BoxWatcher : public QObject {
public:
    // The clock's zero point stands for "no box seen yet"; the benchmark tests for it after the
    // click.
    Clock::time_point shownAt{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) {
            if (shownAt == Clock::time_point{}) shownAt = Clock::now();
            // Queued, because the Show event reaches this filter before the box itself has handled
            // it: the accept runs from the event loop, once the box is up.
            QMetaObject::invokeMethod(static_cast<QMessageBox*>(watched), &QDialog::accept, Qt::QueuedConnection);
        }
        // False lets the event go on to its receiver; the filter sits on the application and sees
        // the events of its other objects too.
        return false;
    }
};

void BM_TransfitOnDyingShare(benchmark::State& state)
{
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
        state.SkipWithError("no /dev/fuse");
        return;
    }
    QTemporaryDir top;
    double slowestKey = 0, keyTotal = 0, boxTotal = 0, closeTotal = 0;
    long keys = 0;
    int run = 0;
    for (auto _ : state) {
        // A new folder name each time round (share0, share1, ...), so no run mounts over the
        // folder of an earlier one.
        const QString sharePath = QDir(top.path()).filePath(QString("share%1").arg(run++));
        suite::testing::FuseMount share(DYING_FS_PROGRAM, {sharePath});
        const QString previous = QDir::currentPath();
        // The form is built while the share is the current folder, and the process leaves the
        // share before it dies, so the benchmark's own relative paths do not depend on it.
        QDir::setCurrent(sharePath);
        auto form = std::make_unique<transfit::TransfitForm>();
        QDir::setCurrent(previous);
        form->show();
        auto& chain = *form->findChild<transfit::FolderChain*>();
        // The share must have answered and its reading be finished before Die(), or the run would
        // measure a share that was dead from the start.
        if (!share.Mounted() || !QTest::qWaitForWindowExposed(form.get()) ||
            !QTest::qWaitFor([&] { return chain.FolderAnswers() && !chain.Reading(); }, kCeilingMs)) {
            state.SkipWithError("the window did not show the share");
            return;
        }
        share.Die();

        auto* edit = form->findChild<QLineEdit*>("Edit122");
        // Shared between the typist thread and this one. One key is under way at a time, so
        // postedAt belongs to the key being answered: posted at 0 ms and typed at 40 ms, it adds
        // 0.040 s. The handler clears keyPending last, after it has read postedAt.
        std::atomic<bool> waitingForBox{true};
        std::atomic<bool> keyPending{false};
        std::atomic<Clock::rep> postedAt{0};
        const QMetaObject::Connection shown = QObject::connect(edit, &QLineEdit::textChanged, edit, [&] {
            const double seconds = std::chrono::duration<double>(
                                       Clock::now() - Clock::time_point(Clock::duration(postedAt.load())))
                                       .count();
            slowestKey = std::max(slowestKey, seconds);
            keyTotal += seconds;
            ++keys;
            keyPending = false;
        });
        // Creates Qt's default keyboard device in this thread; otherwise the first QKeyEvent, made
        // in the typist thread, would create it there.
        QInputDevice::primaryKeyboard();
        std::thread typist([&] {
            while (waitingForBox) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (keyPending) continue;
                keyPending = true;
                postedAt = Clock::now().time_since_epoch().count();
                // postEvent may be called from another thread and takes over the event; the edit
                // gets it in its own thread, as soon as the event loop there runs.
                QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
            }
        });
        BoxWatcher watcher;
        qApp->installEventFilter(&watcher);
        const Clock::time_point clicked = Clock::now();
        form->findChild<QAbstractButton*>("BitBtn1")->click();  // returns once the box is closed
        // Cleared before the join, since the typist loops until it sees this.
        waitingForBox = false;
        typist.join();
        qApp->removeEventFilter(&watcher);
        // The last key may still be in the queue. With the typist ended no new one can follow, and
        // the handler must stay connected until this one is counted.
        if (!QTest::qWaitFor([&] { return !keyPending; }, kCeilingMs)) {
            state.SkipWithError("the box's key was not typed");
            return;
        }
        QObject::disconnect(shown);
        if (watcher.shownAt == Clock::time_point{}) {
            state.SkipWithError("no box");
            return;
        }
        boxTotal += std::chrono::duration<double>(watcher.shownAt - clicked).count();

        // Alt+C is a shortcut of the active window, and the box had taken the activation.
        form->activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }, kCeilingMs)) {
            state.SkipWithError("the window was not activated");
            return;
        }
        const Clock::time_point quit = Clock::now();
        QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
        if (!QTest::qWaitFor([&] { return !form->isVisible(); }, kCeilingMs)) {
            state.SkipWithError("the window did not close");
            return;
        }
        closeTotal += Since(quit);
        form.reset();
    }
    // The library's own time for an iteration includes mounting and building the window, so the
    // results are counters: box_ms and close_ms are means over the runs (10 s in 5 runs gives
    // 2000), key_max_ms is the slowest key of all runs.
    const double runs = static_cast<double>(state.iterations());
    state.counters["box_ms"] = 1000 * boxTotal / runs;
    state.counters["key_max_ms"] = 1000 * slowestKey;
    state.counters["key_mean_ms"] = keys ? 1000 * keyTotal / static_cast<double>(keys) : 0;
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["close_ms"] = 1000 * closeTotal / runs;
}
BENCHMARK(BM_TransfitOnDyingShare)->Name("transfit_ok_on_dying_share")->Iterations(5)->Unit(benchmark::kMillisecond);

// The program itself started in a share that died meanwhile: from its first
// paint (when its folder reading and probes start) until it has ended.
void BM_TransfitQuitsOnDeadShare(benchmark::State& state)
{
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
        state.SkipWithError("no /dev/fuse");
        return;
    }
    QTemporaryDir top;
    int run = 0;
    double total = 0;
    for (auto _ : state) {
        const QString sharePath = QDir(top.path()).filePath(QString("share%1").arg(run++));
        suite::testing::FuseMount share(DYING_FS_PROGRAM, {sharePath});
        // Dead before the program starts; the program's working folder is the one that holds the
        // dead mount point.
        share.Die();
        QProcess program;
        program.setWorkingDirectory(top.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("SUITE_EXIT_AFTER_FIRST_PAINT", "1");
        program.setProcessEnvironment(environment);
        program.start(TRANSFIT_PROGRAM, {});
        // The program's first output is taken as the sign of its first paint, and the time to its
        // end counts from there. On an early return QProcess's destructor kills a program still
        // running.
        if (!program.waitForReadyRead(kCeilingMs)) {
            state.SkipWithError("transfit did not paint");
            return;
        }
        const Clock::time_point painted = Clock::now();
        if (!program.waitForFinished(kCeilingMs)) {
            state.SkipWithError("transfit did not end");
            return;
        }
        total += Since(painted);
    }
    state.counters["quit_ms"] = 1000 * total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TransfitQuitsOnDeadShare)->Name("transfit_quits_beside_dead_share")->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Before any thread starts: every thread and child inherits the namespace.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::fprintf(stderr, "bench_dead_share: no private mount namespace (run as root)\n");
        return 1;
    }
    // Set before QApplication is constructed, which chooses the platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "transfit");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// From a click on OK to the results on the screen, for each window: the three
// one-window programs until their last output is written, transfit until its
// Finish dialog is shown (the report written and synced in between, in an
// empty folder and in a big one); and a key press answered while transfit's
// lists fill from a big folder. The windows run offscreen.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

#include "big_folder.h"

#include "boilmix/window/boilmix_form.h"
#include "freevol/window/freevol_form.h"
#include "phimix/window/phimix_form.h"
#include "suite_application.h"
#include "transfit/window/finished_dialog.h"
#include "transfit/window/folder_chain.h"
#include "transfit/window/transfit_form.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Form>
void BM_ClickToResults(benchmark::State& state)
{
    Form form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
    auto* ok = form.template findChild<QAbstractButton*>("BitBtn1");
    for (auto _ : state) ok->click();
}
BENCHMARK_TEMPLATE(BM_ClickToResults, boilmix::BoilmixForm)->Name("boilmix_click_to_results")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ClickToResults, freevol::FreevolForm)->Name("freevol_click_to_results")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ClickToResults, phimix::PhimixForm)->Name("phimix_click_to_results")->Unit(benchmark::kMicrosecond);

/// Notes when the Finish dialog is shown and closes it again at once.
class FinishWatcher : public QObject {
public:
    Clock::time_point shownAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            shownAt = Clock::now();
            QMetaObject::invokeMethod(static_cast<QDialog*>(watched), &QDialog::accept, Qt::QueuedConnection);
        }
        return false;
    }
};

/// The window shown in `folder` (made the current folder meanwhile) with its lists read.
class WindowInFolder {
public:
    explicit WindowInFolder(const std::string& folder) : previous_(QDir::currentPath())
    {
        QDir::setCurrent(QString::fromStdString(folder));
        form_ = std::make_unique<transfit::TransfitForm>();
        form_->show();
        shown_ = QTest::qWaitForWindowExposed(form_.get());
    }
    ~WindowInFolder()
    {
        form_.reset();
        QDir::setCurrent(previous_);
    }

    bool Shown() const { return shown_; }
    transfit::TransfitForm& Form() const { return *form_; }
    transfit::FolderChain& Chain() const { return *form_->findChild<transfit::FolderChain*>(); }
    bool ListsRead() const
    {
        return QTest::qWaitFor([&] { return !Chain().Reading(); }, 60000);
    }

private:
    QString previous_;
    std::unique_ptr<transfit::TransfitForm> form_;
    bool shown_ = false;
};

// Range 0: an empty folder; 1: a folder of 200,000 files and 2,000
// subfolders, its lists read. The report is written, and synced with its
// folder, by a helper process.
void BM_TransfitClickToFinish(benchmark::State& state)
{
    const bool big = state.range(0) == 1;
    const bench::BigFolder folder(big ? bench::kBigFolderFiles : 0, big ? bench::kBigFolderFolders : 0);
    WindowInFolder window(folder.Path());
    if (!folder.Made() || !window.Shown() || !window.ListsRead()) {
        state.SkipWithError("the window did not show its folder");
        return;
    }
    FinishWatcher watcher;
    window.Form().FinishNotice().installEventFilter(&watcher);
    auto* ok = window.Form().findChild<QAbstractButton*>("BitBtn1");
    for (auto _ : state) {
        const Clock::time_point clicked = Clock::now();
        ok->click();  // returns once the Finish dialog is closed again
        state.SetIterationTime(std::chrono::duration<double>(watcher.shownAt - clicked).count());
        // Any rereading of the file list after a report is part of the click, not of the next one.
        if (!window.ListsRead()) state.SkipWithError("the file list was not read again");
    }
    state.SetLabel(big ? "in 200,000 files" : "in an empty folder");
}
BENCHMARK(BM_TransfitClickToFinish)->Name("transfit_click_to_finish")->Arg(0)->Arg(1)->Iterations(30)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A key typed into Edit1 while the folder of 200,000 files is read into the
// lists: from the moment another thread posts it, as the window system would,
// until the field shows it. Keys are posted one after another, each once the
// one before has been shown, for as long as the lists fill; the slowest
// answer counts (target: within 50 ms).
void BM_TransfitKeyWhileListFills(benchmark::State& state)
{
    const bench::BigFolder folder(bench::kBigFolderFiles, bench::kBigFolderFolders);
    if (!folder.Made()) {
        state.SkipWithError("the folder could not be made");
        return;
    }
    double slowest = 0, total = 0, fill = 0;
    long keys = 0;
    for (auto _ : state) {
        const Clock::time_point opened = Clock::now();
        WindowInFolder window(folder.Path());
        auto* edit = window.Form().findChild<QLineEdit*>("Edit1");
        std::atomic<bool> filling{true};
        std::atomic<bool> waiting{false};
        std::atomic<Clock::rep> postedAt{0};
        QObject::connect(edit, &QLineEdit::textChanged, edit, [&] {
            const double seconds =
                std::chrono::duration<double>(Clock::now() - Clock::time_point(Clock::duration(postedAt.load())))
                    .count();
            slowest = std::max(slowest, seconds);
            total += seconds;
            ++keys;
            waiting = false;
        });
        QInputDevice::primaryKeyboard();  // made here, on the window's thread, before the typist's events need it
        std::thread typist([&] {
            while (filling) {
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
                if (waiting) continue;
                waiting = true;
                postedAt = Clock::now().time_since_epoch().count();
                QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
            }
        });
        const bool read = window.ListsRead();
        fill += std::chrono::duration<double>(Clock::now() - opened).count();
        filling = false;
        typist.join();
        const bool lastKeyShown = QTest::qWaitFor([&] { return !waiting; });
        if (!read || !lastKeyShown) state.SkipWithError("the lists were not read or a key was not shown");
    }
    state.counters["key_max_ms"] = 1000 * slowest;
    state.counters["key_mean_ms"] = keys ? 1000 * total / static_cast<double>(keys) : 0;
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["fill_ms"] = 1000 * fill / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TransfitKeyWhileListFills)->Name("transfit_key_while_list_fills")->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "transfit");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

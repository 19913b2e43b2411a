// Opening the plot window with F9, after a result: from the key press until
// the window is on the screen with its charts (within 150 ms). The first
// opening of a process also loads the plot library and Qt Charts; it is
// reported on its own as first_ms. The windows run offscreen.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>

#include "boilmix/window/boilmix_main_window.h"
#include "freevol/window/freevol_main_window.h"
#include "suite_application.h"
#include "transfit/window/transfit_main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Its main window with a result, and the time F9 takes to show the plot.
template <std::unique_ptr<suite::ProgramWindow> (*MakeMainWindow)()>
double OpenPlotSeconds(bool answerFinish)
{
    const auto window = MakeMainWindow();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return -1;
    auto* ok = window->findChild<QAbstractButton*>("BitBtn1");
    // transfit's Finish dialog is closed as soon as it shows.
    if (answerFinish) QTimer::singleShot(0, [] { if (QWidget* box = QApplication::activeModalWidget()) box->close(); });
    ok->click();
    // F9 is the main window's shortcut: it works while that window is active,
    // which the offscreen platform does not restore after a modal dialog.
    window->activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); })) return -1;
    const auto start = Clock::now();
    QTest::keyClick(window.get(), Qt::Key_F9);
    QWidget* plot = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible()) plot = child;
    if (!plot || !QTest::qWaitForWindowExposed(plot)) return -1;
    QCoreApplication::processEvents();  // its first paint
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <std::unique_ptr<suite::ProgramWindow> (*MakeMainWindow)()>
void BM_OpenPlot(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());  // transfit writes its report here
    const bool transfit = MakeMainWindow == &transfit::MakeMainWindow;
    const double first = OpenPlotSeconds<MakeMainWindow>(transfit);
    for (auto _ : state) {
        const double seconds = OpenPlotSeconds<MakeMainWindow>(transfit);
        if (seconds < 0) {
            state.SkipWithError("the plot did not open");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["first_ms"] = 1000 * first;
    QDir::setCurrent(previous);
}
BENCHMARK_TEMPLATE(BM_OpenPlot, transfit::MakeMainWindow)->Name("transfit_open_plot")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_OpenPlot, boilmix::MakeMainWindow)->Name("boilmix_open_plot")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_OpenPlot, freevol::MakeMainWindow)->Name("freevol_open_plot")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "benchmark");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

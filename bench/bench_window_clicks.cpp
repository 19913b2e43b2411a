// From a click on OK to the results on the screen, for each window: the three
// one-window programs until their last output is written, transfit until its
// Finish dialog is shown (the report written and the file list reread happen
// in between). The windows run offscreen.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

#include "boilmix/window/main_unit.h"
#include "freevol/window/vd_main.h"
#include "phimix/window/main_form.h"
#include "suite_application.h"
#include "transfit/window/calc_finished.h"
#include "transfit/window/main_window.h"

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
BENCHMARK_TEMPLATE(BM_ClickToResults, boilmix::TForm1)->Name("boilmix_click_to_results")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ClickToResults, freevol::TForm1)->Name("freevol_click_to_results")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ClickToResults, phimix::TForm1)->Name("phimix_click_to_results")->Unit(benchmark::kMicrosecond);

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

void BM_TransfitClickToFinish(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        transfit::TForm1 form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
        FinishWatcher watcher;
        form.Form3().installEventFilter(&watcher);
        auto* ok = form.findChild<QAbstractButton*>("BitBtn1");
        for (auto _ : state) {
            const Clock::time_point clicked = Clock::now();
            ok->click();  // returns once the Finish dialog is closed again
            state.SetIterationTime(std::chrono::duration<double>(watcher.shownAt - clicked).count());
        }
    }
    QDir::setCurrent(previous);
}
BENCHMARK(BM_TransfitClickToFinish)->Name("transfit_click_to_finish")->UseManualTime()->Unit(benchmark::kMicrosecond);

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

// A document's Open and Save in phimix's window, from the command to the
// window updated: the file read or written in a helper process, the caption
// "Opening…" or "Saving…" meanwhile. The window runs offscreen, on a copy of
// the worked example in a folder of its own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "document_session.h"
#include "phimix/window/phimix_main_window.h"
#include "suite_application.h"

namespace {

/// The worked example, copied where the benchmark may write it.
class CopiedExample {
public:
    CopiedExample() : path_(folder_.filePath("worked-example.phimix"))
    {
        copied_ = QFile::copy(SUITE_EXAMPLES_DIR "/worked-example.phimix", path_);
    }
    bool Copied() const { return copied_; }
    const QString& Path() const { return path_; }

private:
    QTemporaryDir folder_;
    QString path_;
    bool copied_ = false;
};

void BM_Open(benchmark::State& state)
{
    const CopiedExample example;
    const auto window = phimix::MakeMainWindow();
    window->show();
    if (!example.Copied() || !QTest::qWaitForWindowExposed(window.get())) state.SkipWithError("no window or example");
    for (auto _ : state)
        if (!window->Session().OpenWithoutBox(example.Path()).isEmpty()) state.SkipWithError("not opened");
}
BENCHMARK(BM_Open)->Name("phimix_open_document")->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    const CopiedExample example;
    const auto window = phimix::MakeMainWindow();
    window->show();
    if (!example.Copied() || !QTest::qWaitForWindowExposed(window.get()) ||
        !window->Session().OpenWithoutBox(example.Path()).isEmpty())
        state.SkipWithError("no window or document");
    for (auto _ : state)
        if (!window->Session().Save()) state.SkipWithError("not saved");
}
BENCHMARK(BM_Save)->Name("phimix_save_document")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "phimix");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A plot library for the tests of the loader and the plot host: it exports a
// PlotEntry as FAKE_SYMBOL with the version FAKE_ABI and the plot type
// FAKE_PLOT_TYPE, whose plot is a plain window of 400 × 300 pixels.
#include <QPointer>
#include <QWidget>

#include "fake_plot_traits.h"
#include "plot_plugin.h"

namespace {

class FakeView : public FakePlotTraits::View {
public:
    explicit FakeView(QWidget* mainWindow) : window_(new QWidget(mainWindow, Qt::Window))
    {
        window_->setObjectName("FakePlot");
        window_->resize(400, 300);
    }

    QWidget* Window() override { return window_; }
    void ShowNoResult() override {}
    void Show(const FakePlot&) override {}

private:
    QPointer<QWidget> window_;
};

FakePlotTraits::View* CreateView(QWidget* mainWindow) { return new FakeView(mainWindow); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const suite::PlotEntry<FakePlotTraits> FAKE_SYMBOL{
    {FAKE_ABI, FAKE_PLOT_TYPE}, &CreateView, nullptr};

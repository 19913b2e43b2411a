// A plot library for the tests of the loader and the plot host: it exports a
// PlotPlugin as FAKE_SYMBOL with the version FAKE_ABI, whose plot is a plain
// window of 400 × 300 pixels.
#include <QPointer>
#include <QWidget>

#include "plot_plugin.h"
#include "plot_view.h"

namespace {

class FakeView : public suite::PlotView {
public:
    explicit FakeView(QWidget* mainWindow) : window_(new QWidget(mainWindow, Qt::Window))
    {
        window_->setObjectName("FakePlot");
        window_->resize(400, 300);
    }

    QWidget* Window() override { return window_; }
    void ShowNoResult() override {}

private:
    QPointer<QWidget> window_;
};

suite::PlotView* CreateView(QWidget* mainWindow) { return new FakeView(mainWindow); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const suite::PlotPlugin FAKE_SYMBOL{FAKE_ABI, &CreateView, nullptr};

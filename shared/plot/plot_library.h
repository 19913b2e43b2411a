#pragma once

#include <QPointer>
#include <string>
#include <type_traits>

#include "plot_file.h"
#include "plot_plugin.h"
#include "plot_window.h"

// What a program's plot library is made of, given its charts: a struct with
//   Traits   the plot's traits (see plot_plugin.h);
//   kTitle   the plot window's caption, the program's name;
//   Show     void Show(suite::PlotWindow&, const Traits::Plot&), which fills
//            the window with the plot's charts.
// The library then exports ChartsEntry<Charts>() under Traits::kSymbol.

namespace suite {

/// The plot window of a plot library: a PlotWindow that shows the plot with
/// Charts::Show. A library whose view does more derives from it.
template <class Charts>
class ChartsView : public Charts::Traits::View {
public:
    explicit ChartsView(QWidget* mainWindow) : window_(new PlotWindow(mainWindow, Charts::kTitle)) {}
    ~ChartsView() override { delete window_.data(); }

    QWidget* Window() override { return window_; }
    void ShowNoResult() override { window_->ShowNoResult(); }
    void Show(const typename Charts::Traits::Plot& plot) override { Charts::Show(*window_, plot); }

protected:
    PlotWindow& ChartWindow() { return *window_; }

private:
    QPointer<PlotWindow> window_;
};

template <class Charts, class View>
typename Charts::Traits::View* CreateChartsView(QWidget* mainWindow)
{
    return new View(mainWindow);
}

template <class Charts>
std::string RenderCharts(const typename Charts::Traits::Plot& plot, const std::string& path, int width, int height)
{
    return RenderPlotFile(
        Charts::kTitle, [&](PlotWindow& window) { Charts::Show(window, plot); }, width, height, path);
}

/// The entry a plot library exports: its charts in a `View` (a ChartsView,
/// or one derived from it) and drawn into files.
template <class Charts, class View = ChartsView<Charts>>
constexpr PlotEntry<typename Charts::Traits> ChartsEntry()
{
    using Traits = typename Charts::Traits;
    static_assert(std::is_base_of_v<ChartsView<Charts>, View>, "a plot library's view shows its charts");
    return {{kPlotPluginAbi, Traits::kPlotType}, &CreateChartsView<Charts, View>, &RenderCharts<Charts>};
}

}  // namespace suite

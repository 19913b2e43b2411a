#pragma once

class QWidget;

namespace suite {

/// A program's plot window as its main window sees it. The plot code lives in
/// a library of its own, loaded on first use (see PlotHost), so the programs
/// start without Qt Charts.
class PlotView {
public:
    virtual ~PlotView() = default;

    /// The top-level window that shows the plot.
    virtual QWidget* Window() = 0;

    /// Says that there is no result to show yet.
    virtual void ShowNoResult() = 0;
};

/// A plot window that shows a `Plot`, the series a program's model computed.
template <class Plot>
class PlotViewOf : public PlotView {
public:
    virtual void Show(const Plot& plot) = 0;
};

}  // namespace suite

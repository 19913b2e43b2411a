#pragma once

class QWidget;

namespace suite {

/// A program's plot window as its main window sees it. The plot code lives in
/// a library of its own, loaded on first use (see PlotHost), so the programs
/// start without Qt Charts; each program's view adds a typed call that shows
/// its result.
class PlotView {
public:
    virtual ~PlotView() = default;

    /// The top-level window that shows the plot.
    virtual QWidget* Window() = 0;

    /// Says that there is no result to show yet.
    virtual void ShowNoResult() = 0;
};

}  // namespace suite

#pragma once

#include <QObject>
#include <optional>

#include "bubble_plot.h"

class QWidget;

namespace suite {
class PlotHost;
class PlotView;
}  // namespace suite

namespace boilmix {

class BoilmixForm;

/// boilmix's plot: "Plot" (F9) on `mainWindow` opens it, and it shows the
/// bubble temperature around the case OK last solved.
class BubblePlotLink : public QObject {
    Q_OBJECT

public:
    BubblePlotLink(QWidget* mainWindow, BoilmixForm& form);

    suite::PlotHost& Host() const { return *host_; }

private:
    void Follow();
    void ShowLatest(suite::PlotView& view) const;

    std::optional<BubblePlot> latest_;
    suite::PlotHost* host_;
};

}  // namespace boilmix

#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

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

    /// Where the plot's figures get the warning of each new result (empty
    /// when there is none).
    void SetRangeWarning(std::function<std::string(const BubbleState&)> warning)
    {
        rangeWarning_ = std::move(warning);
    }

private:
    void Follow(const BubbleState& state);
    void ShowLatest(suite::PlotView& view) const;

    std::optional<BubblePlot> latest_;
    std::function<std::string(const BubbleState&)> rangeWarning_;
    suite::PlotHost* host_;
};

}  // namespace boilmix

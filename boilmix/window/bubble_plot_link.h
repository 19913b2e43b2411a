#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "bubble_plot.h"
#include "bubble_plot_view.h"
#include "plot_link.h"

class QWidget;

namespace boilmix {

class BoilmixForm;

/// boilmix's plot: "Plot" (F9) on `mainWindow` opens it, and it shows the
/// bubble temperature around the case OK last solved.
class BubblePlotLink : public QObject {
    Q_OBJECT

public:
    BubblePlotLink(QWidget* mainWindow, BoilmixForm& form);

    suite::PlotHost& Host() const { return plot_.Host(); }

    /// Where the plot's figures get the warning of each new result (empty
    /// when there is none).
    void SetRangeWarning(std::function<std::string(const BubbleState&)> warning)
    {
        rangeWarning_ = std::move(warning);
    }

private:
    void Follow(const BubbleState& state);

    std::function<std::string(const BubbleState&)> rangeWarning_;
    suite::PlotLink<BubblePlotTraits> plot_;
};

}  // namespace boilmix

#pragma once

#include <QObject>
#include <optional>

#include "evaluation.h"
#include "fit_plot.h"

class QWidget;

namespace suite {
class PlotHost;
class PlotView;
}  // namespace suite

namespace transfit {

class TransfitForm;

/// transfit's plot: "Plot" (F9) on `mainWindow` opens it, and it shows the
/// fit of the set evaluated last, from the first evaluation on.
class FitPlotLink : public QObject {
    Q_OBJECT

public:
    FitPlotLink(QWidget* mainWindow, TransfitForm& form);

    suite::PlotHost& Host() const { return *host_; }

private:
    void Follow(int setNumber, const EvaluationState& evaluations);
    void ShowLatest(suite::PlotView& view) const;

    std::optional<FitPlot> latest_;
    suite::PlotHost* host_;
};

}  // namespace transfit

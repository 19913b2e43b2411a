#pragma once

#include <QObject>

#include "evaluation.h"
#include "fit_plot.h"
#include "fit_plot_view.h"
#include "plot_link.h"

class QWidget;

namespace transfit {

class TransfitForm;

/// transfit's plot: "Plot" (F9) on `mainWindow` opens it, and it shows the
/// fit of the set evaluated last, from the first evaluation on.
class FitPlotLink : public QObject {
    Q_OBJECT

public:
    FitPlotLink(QWidget* mainWindow, TransfitForm& form);

    suite::PlotHost& Host() const { return plot_.Host(); }

private:
    void Follow(int setNumber, const EvaluationState& evaluations);

    suite::PlotLink<FitPlotTraits> plot_;
};

}  // namespace transfit

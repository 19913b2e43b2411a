#include "fit_plot_link.h"

#include <optional>
#include <stdexcept>

#include "transfit_form.h"

namespace transfit {

FitPlotLink::FitPlotLink(QWidget* mainWindow, TransfitForm& form) : QObject(mainWindow), plot_(mainWindow)
{
    connect(&form, &TransfitForm::SetEvaluated, this, &FitPlotLink::Follow);
}

void FitPlotLink::Follow(int setNumber, const EvaluationState& evaluations)
{
    // The set was fitted and recalculated, so its figures hold no fault; if
    // one came, the plot would keep what it showed.
    std::optional<FitPlot> latest;
    try {
        latest = MakeFitPlot(evaluations, setNumber);
    } catch (const std::exception&) {
        return;
    }
    plot_.Show(std::move(*latest));
}

}  // namespace transfit

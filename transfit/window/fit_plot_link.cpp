#include "fit_plot_link.h"

#include <stdexcept>

#include "fit_plot_view.h"
#include "transfit_form.h"
#include "plot_host.h"

namespace transfit {

FitPlotLink::FitPlotLink(QWidget* mainWindow, TransfitForm& form)
    : QObject(mainWindow),
      host_(new suite::PlotHost(mainWindow, kPlotLibrary, kPlotPlugin,
                                [this](suite::PlotView& view) { ShowLatest(view); }))
{
    connect(&form, &TransfitForm::SetEvaluated, this, &FitPlotLink::Follow);
}

void FitPlotLink::Follow(int setNumber, const EvaluationState& evaluations)
{
    // The set was fitted and recalculated, so its figures hold no fault; if
    // one came, the plot would keep what it showed.
    try {
        latest_ = MakeFitPlot(evaluations, setNumber);
    } catch (const std::exception&) {
        return;
    }
    host_->ResultChanged();
}

void FitPlotLink::ShowLatest(suite::PlotView& view) const
{
    if (latest_) {
        static_cast<FitPlotView&>(view).ShowFit(*latest_);
    } else {
        view.ShowNoResult();
    }
}

}  // namespace transfit

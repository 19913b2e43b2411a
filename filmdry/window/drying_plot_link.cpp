/*
 * Carries each computed result from the form to the plot window. Follow stores the plot data and
 * notifies the host, whose callback hands the latest data to a view, or reports that there is
 * none.
 */
#include "drying_plot_link.h"

#include <QAction>

#include "drying_plot_view.h"
#include "filmdry_form.h"
#include "plot_host.h"

namespace filmdry {

DryingPlotLink::DryingPlotLink(QWidget* mainWindow, FilmdryForm& form)
    : QObject(mainWindow),
      host_(new suite::PlotHost(mainWindow, kPlotLibrary, kPlotPlugin,
                                [this](suite::PlotView& view) { ShowLatest(view); }))
{
    connect(&form, &FilmdryForm::Computed, this, &DryingPlotLink::Follow);
}

void DryingPlotLink::Follow(const DryingParams& params, const DryingResult& result)
{
    // Stored before the host is told, since its callback reads latest_.
    latest_ = MakeDryingPlot(params, result);
    host_->ResultChanged();
    // A drying is seen best as curves: the first run opens the plot.
    if (!shownOnce_) {
        // Set once and never reset, so later runs do not reopen a plot the user has closed.
        shownOnce_ = true;
        host_->Action()->setChecked(true);
    }
}

void DryingPlotLink::ShowLatest(suite::PlotView& view) const
{
    if (latest_) {
        static_cast<DryingPlotView&>(view).ShowDrying(*latest_);
    } else {
        view.ShowNoResult();
    }
}

}  // namespace filmdry

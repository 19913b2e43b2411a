/*
 * Keeps the newest computed plot and passes it to the plot view: Computed reaches Follow, which
 * stores the plot and notifies the host, and the host's callback ShowLatest hands it to a view.
 */
#include "diffusion_plot_link.h"

#include "diffusion_plot_view.h"
#include "plot_host.h"
#include "freevol_form.h"

namespace freevol {

DiffusionPlotLink::DiffusionPlotLink(QWidget* mainWindow, FreevolForm& form)
    : QObject(mainWindow),
      host_(new suite::PlotHost(mainWindow, kPlotLibrary, kPlotPlugin,
                                [this](suite::PlotView& view) { ShowLatest(view); }))
{
    connect(&form, &FreevolForm::Computed, this, &DiffusionPlotLink::Follow);
}

void DiffusionPlotLink::Follow(const FreeVolumeParams& params, const std::vector<suite::PlotPoint>& rows)
{
    // A point of the curves where the model overflows is a gap, no error.
    latest_ = MakeDiffusionPlot(params, rows);
    // Comes after latest_ is set, because ShowLatest reads it.
    host_->ResultChanged();
}

void DiffusionPlotLink::ShowLatest(suite::PlotView& view) const
{
    if (latest_) {
        // The cast holds because the host is given kPlotPlugin, whose CreateView makes a
        // DiffusionPlotView.
        static_cast<DiffusionPlotView&>(view).ShowDiffusion(*latest_);
    } else {
        view.ShowNoResult();
    }
}

}  // namespace freevol

#include "diffusion_plot_link.h"

#include "freevol_form.h"

namespace freevol {

DiffusionPlotLink::DiffusionPlotLink(QWidget* mainWindow, FreevolForm& form) : QObject(mainWindow), plot_(mainWindow)
{
    connect(&form, &FreevolForm::Computed, this, &DiffusionPlotLink::Follow);
}

void DiffusionPlotLink::Follow(const FreeVolumeParams& params, const std::vector<suite::PlotPoint>& rows)
{
    // A point of the curves where the model overflows is a gap, no error.
    plot_.Show(MakeDiffusionPlot(params, rows));
}

}  // namespace freevol

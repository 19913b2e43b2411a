#pragma once

#include <QObject>
#include <vector>

#include "diffusion_plot.h"
#include "diffusion_plot_view.h"
#include "plot_link.h"

class QWidget;

namespace freevol {

class FreevolForm;

/// freevol's plot: "Plot" (F9) on `mainWindow` opens it, and it shows D and
/// D1 at the parameter set OK last computed, with the rows' results.
class DiffusionPlotLink : public QObject {
    Q_OBJECT

public:
    DiffusionPlotLink(QWidget* mainWindow, FreevolForm& form);

    suite::PlotHost& Host() const { return plot_.Host(); }

private:
    void Follow(const FreeVolumeParams& params, const std::vector<suite::PlotPoint>& rows);

    suite::PlotLink<DiffusionPlotTraits> plot_;
};

}  // namespace freevol

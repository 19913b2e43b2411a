#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "diffusion_plot.h"

class QWidget;

namespace suite {
class PlotHost;
class PlotView;
}  // namespace suite

namespace freevol {

class FreevolForm;

/// freevol's plot: "Plot" (F9) on `mainWindow` opens it, and it shows D and
/// D1 at the parameter set OK last computed, with the rows' results.
class DiffusionPlotLink : public QObject {
    Q_OBJECT

public:
    DiffusionPlotLink(QWidget* mainWindow, FreevolForm& form);

    suite::PlotHost& Host() const { return *host_; }

private:
    void Follow(const FreeVolumeParams& params, const std::vector<suite::PlotPoint>& rows);
    void ShowLatest(suite::PlotView& view) const;

    std::optional<DiffusionPlot> latest_;
    suite::PlotHost* host_;
};

}  // namespace freevol

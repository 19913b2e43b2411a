#pragma once

#include <memory>
#include <optional>

#include "fit_dialog_base.h"
#include "fit_plot_view.h"
#include "fit_runner.h"

namespace freevol {

/// Edit > Fit to Measured Data…: the data pasted or opened, the keys to fit
/// chosen, the fit run off the window's thread from the window's fields, its
/// values with their uncertainty shown, its plot with the bands, and the
/// fitted values put into the fields once the user agrees.
class FitDialog : public suite::FitDialogBase {
    Q_OBJECT

public:
    explicit FitDialog(suite::ProgramWindow& window);
    ~FitDialog() override;

private:
    void StartFit(const std::string& data, const std::vector<std::string>& keys) override;
    suite::FitShown TakeOutcome() override;
    void ShowPlot(bool band) override;
    bool PlotVisible() const override;

    FitRunner* runner_;
    std::optional<DiffusionFit> fit_;
    FitData fittedData_;
    std::unique_ptr<FitPlotTraits::View> plot_;
};

/// Appends Fit to Measured Data… to the window's Edit menu.
void AddFitMenuItem(suite::ProgramWindow& window);

}  // namespace freevol

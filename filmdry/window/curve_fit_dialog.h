#pragma once

#include <memory>
#include <optional>

#include "curve_fit_plot_view.h"
#include "curve_fit_runner.h"
#include "fit_dialog_base.h"

namespace filmdry {

/// Edit > Fit to a Measured Drying Curve…: the curve pasted or opened, the
/// keys to fit chosen, the fit run off the window's thread from the window's
/// fields (Cancel stops it), its values with their uncertainty shown, its
/// plot with the band, and the fitted values put into the fields once the
/// user agrees.
class CurveFitDialog : public suite::FitDialogBase {
    Q_OBJECT

public:
    explicit CurveFitDialog(suite::ProgramWindow& window);
    ~CurveFitDialog() override;

private:
    void StartFit(const std::string& data, const std::vector<std::string>& keys) override;
    suite::FitShown TakeOutcome() override;
    void ShowPlot(bool band) override;
    bool PlotVisible() const override;
    DryingParams ReadStart() const;

    CurveFitRunner* runner_;
    std::optional<CurveFitPlot> fitPlot_;
    std::unique_ptr<CurveFitPlotTraits::View> plot_;
};

/// Appends Fit to a Measured Drying Curve… to the window's Edit menu.
void AddCurveFitMenuItem(suite::ProgramWindow& window);

}  // namespace filmdry

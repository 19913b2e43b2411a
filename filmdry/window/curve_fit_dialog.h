#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "curve_fit_plot_view.h"
#include "curve_fit_runner.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace suite {
class ProgramWindow;
}

namespace filmdry {

/// Edit > Fit to a Measured Drying Curve…: the curve pasted or opened, the
/// keys to fit chosen, the fit run off the window's thread from the window's
/// fields (Cancel stops it), its values with their uncertainty shown, its
/// plot with the band, and the fitted values put into the fields once the
/// user agrees.
class CurveFitDialog : public QDialog {
    Q_OBJECT

public:
    explicit CurveFitDialog(suite::ProgramWindow& window);
    ~CurveFitDialog() override;

private:
    void OpenFile();
    void StartFit();
    void ShowOutcome();
    void ShowPlot();
    DryingParams ReadStart() const;
    std::vector<std::string> CheckedKeys() const;

    suite::ProgramWindow& window_;
    QPlainTextEdit* curve_;
    std::vector<QCheckBox*> keys_;
    QCheckBox* predictionBand_;
    QPushButton* fitButton_;
    QPushButton* cancelButton_;
    QPushButton* plotButton_;
    QPushButton* useButton_;
    QLabel* status_;
    QPlainTextEdit* result_;
    CurveFitRunner* runner_;
    std::optional<CurveFit> fit_;
    std::optional<CurveFitPlot> fitPlot_;
    std::unique_ptr<CurveFitPlotTraits::View> plot_;
};

/// Appends Fit to a Measured Drying Curve… to the window's Edit menu.
void AddCurveFitMenuItem(suite::ProgramWindow& window);

}  // namespace filmdry

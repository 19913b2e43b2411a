#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "fit_plot_view.h"
#include "fit_runner.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace suite {
class ProgramWindow;
}

namespace freevol {

/// Edit > Fit to Measured Data…: the data pasted or opened, the keys to fit
/// chosen, the fit run off the window's thread from the window's fields, its
/// values with their uncertainty shown, its plot with the bands, and the
/// fitted values put into the fields once the user agrees.
class FitDialog : public QDialog {
    Q_OBJECT

public:
    explicit FitDialog(suite::ProgramWindow& window);
    ~FitDialog() override;

private:
    void OpenFile();
    void StartFit();
    void ShowOutcome();
    void ShowPlot();
    void UseFittedValues();
    std::vector<std::string> CheckedKeys() const;

    suite::ProgramWindow& window_;
    QPlainTextEdit* data_;
    std::vector<QCheckBox*> keys_;
    QCheckBox* predictionBand_;
    QPushButton* fitButton_;
    QPushButton* plotButton_;
    QPushButton* useButton_;
    QLabel* status_;
    QPlainTextEdit* result_;
    FitRunner* runner_;
    std::optional<DiffusionFit> fit_;
    FitData fittedData_;
    std::unique_ptr<FitPlotTraits::View> plot_;
};

/// Appends Fit to Measured Data… to the window's Edit menu.
void AddFitMenuItem(suite::ProgramWindow& window);

}  // namespace freevol

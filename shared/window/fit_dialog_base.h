#pragma once

#include <QDialog>
#include <QMenu>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "fit_report.h"
#include "handler_guard.h"
#include "menu_bar.h"
#include "program_window.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace suite {

class FitRunnerBase;

/// What a program's fit dialog says and offers; the layout is the same.
struct FitDialogTexts {
    QString title;
    QString heading;           ///< above the data box: the columns
    QString dataName;          ///< the data box's object name
    QString placeholder;       ///< the data box's example
    QString openCaption;       ///< Open File's dialog
    QString openFilter;
    std::vector<std::string> keys;         ///< the keys a fit can take, one check box each
    std::vector<std::string> checkedKeys;  ///< those checked at first
    int keyColumns = 5;
    bool cancellable = false;  ///< whether Cancel Fit is offered
    QString fittingStatus;     ///< the status while the fit runs
    QSize size;
};

/// How a fit came out, for the dialog to show.
struct FitShown {
    bool cancelled = false;
    bool fitted = false;
    std::string error;    ///< why there is no fit (English)
    std::string summary;  ///< the fit's values and figures
    bool warned = false;
    std::vector<fit::FittedKey> keys;
};

/// A fit dialog: the measured data pasted or opened, the keys to fit
/// chosen, Fit (and Cancel Fit) run through the program's runner, the status
/// and the result shown, the band check box, Show Plot, Use Fitted Values
/// and Close. The program parses, starts its fit and shows its plot.
class FitDialogBase : public QDialog {
    Q_OBJECT

public:
    FitDialogBase(ProgramWindow& window, const FitDialogTexts& texts);
    ~FitDialogBase() override;

protected:
    /// Connects `runner`'s Finished (and Cancel Fit) to the dialog; once, in
    /// the program's constructor.
    void Attach(FitRunnerBase* runner);

    /// Parses `data` and the window's fields and starts the runner on
    /// `keys`; throws fit::FitInputError for the data, CalcError for the fields.
    virtual void StartFit(const std::string& data, const std::vector<std::string>& keys) = 0;
    /// The finished fit's outcome, kept by the program for its plot.
    virtual FitShown TakeOutcome() = 0;
    /// Shows the last fit's plot, with the band of a new measurement or without.
    virtual void ShowPlot(bool band) = 0;
    /// Whether the plot is open on the screen.
    virtual bool PlotVisible() const = 0;

    ProgramWindow& Window() const { return window_; }

private:
    void OpenFile();
    void Fit();
    void ShowOutcome();
    std::vector<std::string> CheckedKeys() const;

    ProgramWindow& window_;
    FitDialogTexts texts_;
    QPlainTextEdit* data_;
    std::vector<QCheckBox*> keys_;
    QCheckBox* predictionBand_;
    QPushButton* fitButton_;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* plotButton_;
    QPushButton* useButton_;
    QLabel* status_;
    QPlainTextEdit* result_;
    FitRunnerBase* runner_ = nullptr;
    std::optional<std::vector<fit::FittedKey>> fitted_;
};

/// Appends `text` to the window's Edit menu: it opens the window's one
/// `Dialog`, made on first use.
template <class Dialog>
void AddFitMenuItem(ProgramWindow& window, const QString& text)
{
    QAction* action = EditMenu(window.MenuBar())->addAction(text);
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        RunGuarded(&window, [&window] {
            auto* dialog = window.findChild<Dialog*>();
            if (!dialog) dialog = new Dialog(window);
            dialog->show();
            dialog->raise();
            dialog->activateWindow();
        });
    });
}

}  // namespace suite

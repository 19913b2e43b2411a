/*
 * Fits the free-volume parameters to measured data and shows the outcome. StartFit parses the
 * dialog's inputs and hands them to the runner, TakeOutcome copies a successful outcome into fit_
 * and fittedData_, and ShowPlot draws from those two. The plot library is loaded the first time a
 * plot is asked for.
 */
#include "fit_dialog.h"

#include "document_session.h"
#include "evaluation.h"
#include "fit_data_text.h"
#include "fit_plot.h"
#include "fit_summary.h"
#include "form_document.h"
#include "message_boxes.h"
#include "plot_link.h"

namespace freevol {

namespace {

suite::FitDialogTexts FreevolFitTexts()
{
    suite::FitDialogTexts texts;
    texts.title = "Fit to Measured Data";
    texts.heading = "Measured data: a header T_C, omega1, D_cm2_s (or D1_cm2_s for self-diffusion), "
                    "optionally sigma_ln_d, then one row per point. Paste them here or open a file.";
    texts.dataName = "fitData";
    texts.placeholder = "T_C,omega1,D_cm2_s\n50,0.2,3.2e-8\n...";
    texts.openCaption = "Open Measured Data";
    texts.openFilter = "Measured data (*.csv *.tsv *.txt);;All files (*)";
    texts.keys = FittableKeys();
    texts.checkedKeys = {"d0", "m2j"};
    texts.keyColumns = 5;
    // FitRunner's fit function ignores its KeepGoing argument, so a fit under way could not act on
    // a cancel.
    texts.cancellable = false;
    texts.fittingStatus = "Fitting…";
    texts.size = QSize(720, 640);
    return texts;
}

}  // namespace

FitDialog::FitDialog(suite::ProgramWindow& window)
    : FitDialogBase(window, FreevolFitTexts()), runner_(new FitRunner(this))
{
    Attach(runner_);
}

FitDialog::~FitDialog() = default;

void FitDialog::StartFit(const std::string& data, const std::vector<std::string>& keys)
{
    const FitData points = ParseFitData(data, "the data");
    // Data and start values are both converted before the runner starts, so an exception from
    // either leaves it unstarted.
    const FreeVolumeParams start = ReadParameters(suite::ReadFieldTexts(Window().Session().Form().keys));
    runner_->Start(start, points, keys);
}

suite::FitShown FitDialog::TakeOutcome()
{
    const FitOutcome& outcome = runner_->Outcome();
    suite::FitShown shown;
    shown.error = outcome.error;
    // A failed fit returns before the members are set, so ShowPlot goes on drawing the last
    // successful one.
    if (!outcome.fit) return shown;
    fit_ = outcome.fit;
    fittedData_ = outcome.data;
    shown.fitted = true;
    shown.summary = FitSummary(*fit_);
    shown.warned = !fit_->warnings.empty();
    shown.keys = fit_->keys;
    return shown;
}

bool FitDialog::PlotVisible() const { return plot_ && plot_->Window()->isVisible(); }

void FitDialog::ShowPlot(bool band)
{
    if (!fit_) return;
    if (!plot_) {
        std::string error;
        // A failed load leaves plot_ null, so the next call tries again; a loaded view is kept and
        // reused.
        plot_ = suite::LoadPlotView<FitPlotTraits>(this, error);
        if (!plot_) {
            suite::ShowErrorBox(this, "The plot cannot be opened: " + QString::fromStdString(error));
            return;
        }
    }
    plot_->Show(MakeFitPlot(*fit_, fittedData_, band));
    plot_->Window()->show();
}

void AddFitMenuItem(suite::ProgramWindow& window)
{
    suite::AddFitMenuItem<FitDialog>(window, "Fit to &Measured Data…");
}

}  // namespace freevol

#include "drying_plot_link.h"

#include <QAction>

#include "filmdry_form.h"

namespace filmdry {

DryingPlotLink::DryingPlotLink(QWidget* mainWindow, FilmdryForm& form)
    : QObject(mainWindow),
      form_(form),
      plot_(mainWindow,
            [this](DryingPlotView& view) {
                if (failure_.isEmpty()) {
                    view.ShowNoResult();
                } else {
                    view.ShowFailure(failure_.toStdString());
                }
            }),
      distance_(new QAction("Against &distance", mainWindow))
{
    distance_->setCheckable(true);
    distance_->setEnabled(false);
    connect(distance_, &QAction::toggled, this, &DryingPlotLink::ShowRun);
    plot_.Host().SetMayMoveMainWindow(true);
    connect(&form, &FilmdryForm::Computed, this, &DryingPlotLink::Follow);
    connect(&form, &FilmdryForm::Failed, this, &DryingPlotLink::FollowFailure);
    connect(&form, &FilmdryForm::Cleared, this, &DryingPlotLink::Forget);
}

void DryingPlotLink::Follow(const DryingParams& params, const DryingResult& result)
{
    run_.emplace(params, result);
    distance_->setEnabled(!params.zones.empty());
    failure_.clear();
    ShowRun();
    // A drying is seen best as curves: the first run opens the plot, but
    // never over the main window's fields.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (!plot_.Host().OpenIfRoom())
            form_.AddToStatus("The screen has no room for the plot beside this window: View > Plot (F9) opens it over.");
    }
}

// The main window empties its figures: the plot drops its curves too, so
// that the run before does not pass for this one.
void DryingPlotLink::FollowFailure(const QString& message)
{
    run_.reset();
    failure_ = message;
    plot_.Forget();
}

void DryingPlotLink::ShowRun()
{
    if (run_) {
        plot_.Show(MakeDryingPlot(run_->first, run_->second,
                                  distance_->isChecked() ? PlotAxis::Distance : PlotAxis::Time));
    } else {
        plot_.Host().ResultChanged();
    }
}

void DryingPlotLink::Forget()
{
    run_.reset();
    failure_.clear();
    plot_.Forget();
}

}  // namespace filmdry

#include "drying_plot_link.h"

#include <QAction>

#include "drying_plot_view.h"
#include "filmdry_form.h"
#include "plot_host.h"

namespace filmdry {

DryingPlotLink::DryingPlotLink(QWidget* mainWindow, FilmdryForm& form)
    : QObject(mainWindow),
      form_(form),
      host_(new suite::PlotHost(mainWindow, kPlotLibrary, kPlotPlugin,
                                [this](suite::PlotView& view) { ShowLatest(view); })),
      distance_(new QAction("Against &distance", mainWindow))
{
    distance_->setCheckable(true);
    distance_->setEnabled(false);
    connect(distance_, &QAction::toggled, this, [this] {
        MakeLatest();
        host_->ResultChanged();
    });
    host_->SetMayMoveMainWindow(true);
    connect(&form, &FilmdryForm::Computed, this, &DryingPlotLink::Follow);
    connect(&form, &FilmdryForm::Failed, this, &DryingPlotLink::FollowFailure);
    connect(&form, &FilmdryForm::Cleared, this, &DryingPlotLink::Forget);
}

void DryingPlotLink::Follow(const DryingParams& params, const DryingResult& result)
{
    run_.emplace(params, result);
    MakeLatest();
    distance_->setEnabled(!params.zones.empty());
    failure_.clear();
    host_->ResultChanged();
    // A drying is seen best as curves: the first run opens the plot, but
    // never over the main window's fields.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (!host_->OpenIfRoom())
            form_.AddToStatus("The screen has no room for the plot beside this window: View > Plot (F9) opens it over.");
    }
}

// The main window empties its figures: the plot drops its curves too, so
// that the run before does not pass for this one.
void DryingPlotLink::FollowFailure(const QString& message)
{
    run_.reset();
    latest_.reset();
    failure_ = message;
    host_->ResultChanged();
}

void DryingPlotLink::MakeLatest()
{
    if (run_)
        latest_ = MakeDryingPlot(run_->first, run_->second,
                                 distance_->isChecked() ? PlotAxis::Distance : PlotAxis::Time);
}

void DryingPlotLink::Forget()
{
    run_.reset();
    latest_.reset();
    failure_.clear();
    host_->ResultChanged();
}

void DryingPlotLink::ShowLatest(suite::PlotView& view) const
{
    auto& drying = static_cast<DryingPlotView&>(view);
    if (latest_) {
        drying.ShowDrying(*latest_);
    } else if (!failure_.isEmpty()) {
        drying.ShowFailure(failure_.toStdString());
    } else {
        view.ShowNoResult();
    }
}

}  // namespace filmdry

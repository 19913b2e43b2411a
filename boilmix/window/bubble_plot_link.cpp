#include "bubble_plot_link.h"

#include "bubble_plot_view.h"
#include "boilmix_form.h"
#include "plot_host.h"

namespace boilmix {

BubblePlotLink::BubblePlotLink(QWidget* mainWindow, BoilmixForm& form)
    : QObject(mainWindow),
      host_(new suite::PlotHost(mainWindow, kPlotLibrary, kPlotPlugin,
                                [this](suite::PlotView& view) { ShowLatest(view); }))
{
    connect(&form, &BoilmixForm::Solved, this, &BubblePlotLink::Follow);
}

void BubblePlotLink::Follow(const BubbleState& state)
{
    // A point without a bubble temperature is a gap in the curves, no error.
    const std::string warning = rangeWarning_ ? rangeWarning_(state) : std::string();
    latest_ = MakeBubblePlot(state);
    if (!warning.empty()) latest_->figures += "\n\nWarning: " + warning + ".";
    host_->ResultChanged();
}

void BubblePlotLink::ShowLatest(suite::PlotView& view) const
{
    if (latest_) {
        static_cast<BubblePlotView&>(view).ShowBubble(*latest_);
    } else {
        view.ShowNoResult();
    }
}

}  // namespace boilmix

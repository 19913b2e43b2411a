#include "bubble_plot_link.h"

#include "boilmix_form.h"

namespace boilmix {

BubblePlotLink::BubblePlotLink(QWidget* mainWindow, BoilmixForm& form) : QObject(mainWindow), plot_(mainWindow)
{
    connect(&form, &BoilmixForm::Solved, this, &BubblePlotLink::Follow);
}

void BubblePlotLink::Follow(const BubbleState& state)
{
    // A point without a bubble temperature is a gap in the curves, no error.
    const std::string warning = rangeWarning_ ? rangeWarning_(state) : std::string();
    BubblePlot latest = MakeBubblePlot(state);
    if (!warning.empty()) latest.figures += "\n\nWarning: " + warning + ".";
    plot_.Show(std::move(latest));
}

}  // namespace boilmix

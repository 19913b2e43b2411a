// Plots paired with their libraries, built once for each PAIRING: "matched"
// must compile, every other pairing must not (see plot_pairing.cmake).

#include "boilmix/plot/bubble_plot_view.h"
#include "cli/plot_option.h"
#include "freevol/plot/diffusion_plot_view.h"
#include "plot_library.h"

namespace {

struct BubbleCharts {
    using Traits = boilmix::BubblePlotTraits;
    static constexpr const char* kTitle = "Boilmix";
#if PAIRING_SHOWS_ANOTHER_PLOT
    static void Show(suite::PlotWindow&, const freevol::DiffusionPlot&) {}
#else
    static void Show(suite::PlotWindow&, const boilmix::BubblePlot&) {}
#endif
};

}  // namespace

#if PAIRING_MATCHED || PAIRING_SHOWS_ANOTHER_PLOT
const suite::PlotEntry<boilmix::BubblePlotTraits> bubbleEntry = suite::ChartsEntry<BubbleCharts>();
void WriteBubble(const cli::PlotOptions& options, const boilmix::BubblePlot& plot)
{
    cli::WritePlot<boilmix::BubblePlotTraits>(options, plot);
}
#elif PAIRING_OTHER_LIBRARY
// A library built for boilmix's plot exported where freevol's is looked for.
const suite::PlotEntry<freevol::DiffusionPlotTraits> diffusionEntry = suite::ChartsEntry<BubbleCharts>();
#elif PAIRING_OTHER_MODEL
// boilmix's plot drawn by freevol's library.
void WriteBubble(const cli::PlotOptions& options, const boilmix::BubblePlot& plot)
{
    cli::WritePlot<freevol::DiffusionPlotTraits>(options, plot);
}
#endif

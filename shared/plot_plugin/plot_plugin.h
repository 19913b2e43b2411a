#pragma once

#include <string>
#include <type_traits>

#include "plot_view.h"

// A plot library (lib<program>-plot.so) exports one PlotEntry, typed by the
// traits of the plot it draws. A plot's traits name:
//   Plot       the model's series the plot draws (a freevol::DiffusionPlot, …);
//   View       the window that shows it, a PlotViewOf<Plot> or one derived from it;
//   kLibrary   the library's file name;
//   kSymbol    the entry's exported name;
//   kPlotType  the tag the library reports for the plot it draws.
// The programs read the entry's version and tag before they call anything in
// it, so a library of another build or of another plot gives a message
// instead of a crash.

namespace suite {

/// The version of what crosses between the programs and their plot libraries:
/// PlotPluginHeader, PlotEntry, PlotView and each program's view and plot
/// types. Bump it with any change to them.
inline constexpr int kPlotPluginAbi = 4;

/// How every entry starts, whatever it draws, so that any library can be asked.
struct PlotPluginHeader {
    int abi;               ///< the kPlotPluginAbi the library was built with; first, as in every version
    const char* plotType;  ///< the kPlotType of the traits it was built with
};

/// What a plot library exports for the plot that `Traits` describes.
template <class Traits>
struct PlotEntry {
    PlotPluginHeader header;
    /// Creates the plot window of `mainWindow`, as a window of its own.
    typename Traits::View* (*createView)(QWidget* mainWindow);
    /// Draws `plot` into a PNG or SVG file of width × height pixels without a
    /// screen; returns the error's text, empty on success.
    std::string (*render)(const typename Traits::Plot& plot, const std::string& path, int width, int height);
};

/// A plot library opened, or why it could not be.
template <class Traits>
struct PlotLoad {
    const PlotEntry<Traits>* entry = nullptr;
    std::string error;  ///< what the user is told when `entry` is null
};

/// Opens `library` in `folder`, else the copy of it the process already holds
/// (a test that links it), and checks that its `symbol` reports this build's
/// kPlotPluginAbi and `plotType`. Null, with `error` set, otherwise. The
/// library stays loaded.
const PlotPluginHeader* OpenPlotLibrary(const std::string& folder, const std::string& library, const std::string& symbol,
                                        const std::string& plotType, std::string& error);

/// The entry of the plot library of `Traits` in `folder`, checked as OpenPlotLibrary says.
template <class Traits>
PlotLoad<Traits> LoadPlotLibrary(const std::string& folder)
{
    static_assert(std::is_base_of_v<PlotViewOf<typename Traits::Plot>, typename Traits::View>,
                  "a plot's view shows that plot");
    static_assert(std::is_standard_layout_v<PlotEntry<Traits>>);
    std::string error;
    const PlotPluginHeader* header =
        OpenPlotLibrary(folder, Traits::kLibrary, Traits::kSymbol, Traits::kPlotType, error);
    if (!header) return {nullptr, error};
    // The header is the entry's first member, and the library reported the
    // version and the plot this entry was built for.
    return {reinterpret_cast<const PlotEntry<Traits>*>(header), {}};
}

}  // namespace suite

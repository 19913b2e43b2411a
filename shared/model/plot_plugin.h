#pragma once

#include <string>

// The one thing a plot library (lib<program>-plot.so) exports: a PlotPlugin
// named "<program>_plot_plugin". The programs read its version before they
// call anything in it, so a library left from another build gives a message
// instead of a crash.

class QWidget;

namespace suite {

class PlotView;

/// The version of what crosses between the programs and their plot libraries:
/// PlotPlugin, PlotView and each program's view and plot types. Bump it with
/// any change to them.
inline constexpr int kPlotPluginAbi = 3;

struct PlotPlugin {
    int abi;  ///< the kPlotPluginAbi the library was built with; first, so any version can be asked
    /// Creates the plot window of `mainWindow`, as a window of its own.
    PlotView* (*createView)(QWidget* mainWindow);
    /// Draws `plot`, the program's plot (a freevol::DiffusionPlot, …), into a
    /// PNG or SVG file of width × height pixels without a screen; returns the
    /// error's text, empty on success.
    std::string (*render)(const void* plot, const std::string& path, int width, int height);
};

/// A plot library opened, or why it could not be.
struct PlotPluginLoad {
    const PlotPlugin* plugin = nullptr;
    std::string error;  ///< what the user is told when `plugin` is null
};

/// Opens `library` in `folder`, else the copy of it the process already holds
/// (a test that links it), and checks that its `symbol` is a PlotPlugin of
/// this build. The library stays loaded.
PlotPluginLoad LoadPlotPlugin(const std::string& folder, const std::string& library, const std::string& symbol);

}  // namespace suite

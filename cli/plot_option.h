#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "exit_codes.h"
#include "plot_plugin.h"

// --plot FILE.svg|FILE.png and --plot-size: the charts of a program's plot
// window, drawn without a screen by the program's plot library. Only a run
// with --plot loads it, and with it Qt, on the offscreen platform.

namespace cli {

struct PlotOptions {
    std::string path;                ///< empty: no plot
    std::string size = "1200x800";  ///< WIDTHxHEIGHT in pixels
};

/// Adds --plot and --plot-size to `command`; `what` says what is drawn.
void AddPlotOptions(CLI::App& command, PlotOptions& options, const std::string& what);

/// Draws `plot` into the file with the plot library of `Traits` (as
/// WritePlot<transfit::FitPlotTraits> a transfit::FitPlot). Throws
/// application::UsageError for a bad --plot-size, application::InputError
/// when the library or the file fails.
template <class Traits>
void WritePlot(const PlotOptions& options, const typename Traits::Plot& plot);

/// The folder of the plot libraries beside the tool.
std::string PlotLibraryFolder();

/// The entry of the plot library of `Traits` beside the tool. Throws
/// application::InputError when it cannot be loaded or is of another build or plot.
template <class Traits>
const suite::PlotEntry<Traits>& LoadPlotEntry();

/// --plot-size as width and height. Throws application::UsageError.
void ParsePlotSize(const std::string& text, int& width, int& height);

template <class Traits>
const suite::PlotEntry<Traits>& LoadPlotEntry()
{
    const suite::PlotLoad<Traits> load = suite::LoadPlotLibrary<Traits>(PlotLibraryFolder());
    if (!load.entry) throw application::InputError("--plot: the plot library cannot be loaded: " + load.error);
    return *load.entry;
}

template <class Traits>
void WritePlot(const PlotOptions& options, const typename Traits::Plot& plot)
{
    int width = 0, height = 0;
    ParsePlotSize(options.size, width, height);
    const std::string error = LoadPlotEntry<Traits>().render(plot, options.path, width, height);
    if (!error.empty()) throw application::InputError("--plot: " + error);
}

}  // namespace cli

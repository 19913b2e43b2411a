#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "exit_codes.h"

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

/// Draws `plot` into the file through `renderer`, the entry of the plot
/// library `library` (as transfit::RenderFitPlot). Throws UsageError for a
/// bad --plot-size, InputError when the library or the file fails.
template <class Plot>
void WritePlot(const PlotOptions& options, const char* library, const char* renderer, const Plot& plot);

/// The renderer `name` of the plot library `library`, as an untyped pointer.
/// Throws InputError when it cannot be loaded.
void* LoadPlotRenderer(const char* library, const char* name);

/// --plot-size as width and height. Throws UsageError.
void ParsePlotSize(const std::string& text, int& width, int& height);

template <class Plot>
void WritePlot(const PlotOptions& options, const char* library, const char* renderer, const Plot& plot)
{
    using Renderer = std::string (*)(const Plot&, const std::string&, int, int);
    int width = 0, height = 0;
    ParsePlotSize(options.size, width, height);
    const auto render = reinterpret_cast<Renderer>(LoadPlotRenderer(library, renderer));
    const std::string error = render(plot, options.path, width, height);
    if (!error.empty()) throw InputError("--plot: " + error);
}

}  // namespace cli

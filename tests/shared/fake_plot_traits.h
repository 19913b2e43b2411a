#pragma once

#include "plot_view.h"

// The plot of the fake plot libraries the tests of the loader and the plot
// host build (fake_plot_plugin.cpp): a plain window, with nothing to draw.

struct FakePlot {};

struct FakePlotTraits {
    using Plot = FakePlot;
    using View = suite::PlotViewOf<FakePlot>;
    static constexpr const char* kPlotType = "FakePlot";
};

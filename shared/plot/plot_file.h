#pragma once

#include <QString>
#include <functional>
#include <string>

namespace suite {

class PlotWindow;

/// Draws the plot that `fill` puts into a plot window, `width` × `height`
/// pixels, into `path` (PNG or SVG by its suffix), whole or not at all,
/// without a screen: a program without an application object gets one on
/// the offscreen platform, and Qt's own warnings stay off its standard error.
/// Returns the error's text, empty on success.
std::string RenderPlotFile(const QString& caption, const std::function<void(PlotWindow&)>& fill, int width,
                           int height, const std::string& path);

}  // namespace suite

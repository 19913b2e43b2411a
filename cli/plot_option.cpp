/*
 * Declares the plot options, turns WIDTHxHEIGHT text into two checked numbers and builds the plot
 * library folder's path from the running executable's own location.
 */
#include "plot_option.h"

#include <charconv>
#include <filesystem>

#include "exit_codes.h"
#include "suite_install_paths.h"

namespace cli {

namespace {

constexpr int kLargestSide = 8192;  ///< [px]; a bigger picture takes seconds and gigabytes to draw

}  // namespace

void AddPlotOptions(CLI::App& command, PlotOptions& options, const std::string& what)
{
    command.add_option("--plot", options.path, "Draws " + what + " into FILE, a .png or .svg picture")
        ->type_name("FILE");
    command.add_option("--plot-size", options.size, "The picture's size in pixels, at most 8192 on a side (default 1200x800)")
        ->type_name("WIDTHxHEIGHT");
}

void ParsePlotSize(const std::string& text, int& width, int& height)
{
    // "1200x800" splits at index 4 into "1200" and "800". Each part must be consumed whole, so
    // "1200x800x2" fails because reading "800x2" stops at the second x.
    const std::size_t x = text.find('x');
    const auto read = [&](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value > 0;
    };
    // The missing x is tested first, since the substr calls rely on a real position.
    if (x == std::string::npos || !read(std::string_view(text).substr(0, x), width) ||
        !read(std::string_view(text).substr(x + 1), height))
        throw application::UsageError("--plot-size: '" + text + "' is not WIDTHxHEIGHT in pixels");
    // Each side is checked separately: 8192x8192 passes, 8193x1 does not.
    if (width > kLargestSide || height > kLargestSide)
        throw application::UsageError("--plot-size: '" + text + "' is larger than 8192 pixels on a side");
}

std::string PlotLibraryFolder()
{
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / suite::kPlotLibraryFolder).string();
}

}  // namespace cli

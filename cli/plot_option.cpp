#include "plot_option.h"

#include <dlfcn.h>

#include <charconv>
#include <filesystem>

#include "exit_codes.h"
#include "suite_install_paths.h"

namespace cli {

namespace {

constexpr int kLargestSide = 20000;  ///< [px]; a picture beyond this is a typing error

}  // namespace

void AddPlotOptions(CLI::App& command, PlotOptions& options, const std::string& what)
{
    command.add_option("--plot", options.path, "Draws " + what + " into FILE, a .png or .svg picture")
        ->type_name("FILE");
    command.add_option("--plot-size", options.size, "The picture's size in pixels (default 1200x800)")
        ->type_name("WIDTHxHEIGHT");
}

void ParsePlotSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    const auto read = [&](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value > 0 && value <= kLargestSide;
    };
    if (x == std::string::npos || !read(std::string_view(text).substr(0, x), width) ||
        !read(std::string_view(text).substr(x + 1), height))
        throw UsageError("--plot-size: '" + text + "' is not WIDTHxHEIGHT, each from 1 to 20000 pixels");
}

void* LoadPlotRenderer(const char* library, const char* name)
{
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::string path = (self.parent_path() / suite::kPlotLibraryFolder / library).string();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw InputError(std::string("--plot: the plot library cannot be loaded: ") + dlerror());
    void* entry = dlsym(handle, name);
    if (!entry) throw InputError(std::string("--plot: the plot library has no ") + name);
    return entry;
}

}  // namespace cli

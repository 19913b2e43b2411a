/*
 * Opens a plot library, finds its PlotPlugin and hands it out only when its interface version
 * matches; each failure comes back as text with a null plugin.
 */
#include "plot_plugin.h"

#include <dlfcn.h>

namespace suite {

PlotPluginLoad LoadPlotPlugin(const std::string& folder, const std::string& library, const std::string& symbol)
{
    const std::string path = folder + "/" + library;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    std::string name = path;
    if (!handle) {
        // Copied before the second dlopen, which would replace the pending error text.
        const std::string notInstalled = dlerror();
        // RTLD_NOLOAD loads nothing: it succeeds only if the library is already in the process.
        handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (!handle) return {nullptr, notInstalled};
        name = library;
    }
    const auto* plugin = static_cast<const PlotPlugin*>(dlsym(handle, symbol.c_str()));
    if (!plugin) return {nullptr, name + " is not a plot library of this version of the program (it has no " + symbol + ")"};
    if (plugin->abi != kPlotPluginAbi)
        return {nullptr, name + " was built for another version of the program (plot interface " +
                             std::to_string(plugin->abi) + ", not " + std::to_string(kPlotPluginAbi) + ")"};
    return {plugin, {}};
}

}  // namespace suite

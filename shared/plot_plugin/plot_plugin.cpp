/*
 * Opens a plot library and returns its exported header once the symbol, interface version and plot
 * tag have been checked in that order. Any step that fails returns null and leaves its reason in
 * error.
 */
#include "plot_plugin.h"

#include <dlfcn.h>

#include <cstring>

namespace suite {

const PlotPluginHeader* OpenPlotLibrary(const std::string& folder, const std::string& library, const std::string& symbol,
                                        const std::string& plotType, std::string& error)
{
    const std::string path = folder + "/" + library;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    std::string name = path;
    if (!handle) {
        // Copied before the second dlopen, which would replace dlerror's text, so the message
        // tells why the copy in the folder failed.
        const std::string notInstalled = dlerror();
        handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (!handle) {
            error = notInstalled;
            return nullptr;
        }
        name = library;
    }
    const auto* header = static_cast<const PlotPluginHeader*>(dlsym(handle, symbol.c_str()));
    if (!header) {
        error = name + " is not a plot library of this version of the program (it has no " + symbol + ")";
        return nullptr;
    }
    // Compared before plotType is read: abi comes first in every version, while the fields after
    // it are known only when the numbers match.
    if (header->abi != kPlotPluginAbi) {
        error = name + " was built for another version of the program (plot interface " + std::to_string(header->abi) +
                ", not " + std::to_string(kPlotPluginAbi) + ")";
        return nullptr;
    }
    if (!header->plotType || plotType != header->plotType) {
        error = name + " draws another plot (" + (header->plotType ? header->plotType : "none") + ", not " +
                plotType + ")";
        return nullptr;
    }
    return header;
}

}  // namespace suite

#pragma once

namespace suite {

/// The folder of the plot libraries, relative to the programs' folder: the
/// windows and the command line load them from there on first use.
inline constexpr const char* kPlotLibraryFolder = "../lib/solvent-polymer-calculators/plot";

}  // namespace suite

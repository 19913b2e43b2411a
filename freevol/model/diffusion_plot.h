#pragma once

#include <span>
#include <string>
#include <vector>

#include "free_volume.h"
#include "plot_series.h"

// What freevol's plot shows: D and D1 against the solvent weight fraction
// over the whole range, at one parameter set, with the window's rows.

namespace freevol {

/// Fewest points of each curve between ω1 = 0 and 1.
constexpr int kDiffusionCurvePoints = 201;

struct DiffusionPlot {
    std::vector<suite::Curve> D;           ///< (ω1 [-], D [cm²/s]); a gap where the model has no value
    std::vector<suite::Curve> D1;          ///< (ω1, D1 [cm²/s]), the solvent's self-diffusion
    std::vector<suite::PlotPoint> rows;    ///< (ω1, D) of each row with a positive result
    double yMin = 0, yMax = 0;             ///< the D axis: from below the rows to above every curve [cm²/s]
    std::string heading;                   ///< the temperature the curves are for
    std::string figures;                   ///< the rows' ω1 and D as the window shows them
};

/// The curves at `params` (ξ derived) and the rows (ω1, D) the window shows.
/// A point counts only where the free volume is positive and its value is
/// finite and above 0; a fault there is a gap. Rows whose D is not positive
/// are no markers. The D axis spans one decade below the smallest row result
/// (without rows, the smallest of the curve D) up to the whole decade above
/// every value drawn, both curves included.
DiffusionPlot MakeDiffusionPlot(const FreeVolumeParams& params, std::span<const suite::PlotPoint> rows);

}  // namespace freevol

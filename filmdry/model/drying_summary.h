#pragma once

#include <string>

#include "drying_run.h"

// The figures of a finished run as the window and the plot show them.

namespace filmdry {

struct DryingSummary {
    std::string dryTime;     ///< [s], or "not within t_end"
    std::string omega1Mean;  ///< at t_end [-]
    std::string residual;    ///< at t_end [g/g]
    std::string thickness;   ///< at t_end [µm]
    std::string T;           ///< at t_end [°C]
};

/// A figure with `digits` significant digits, the shortest way: 344.912,
/// 0.0123457, 1.5e-05 at 6.
std::string FigureText(double value, int digits = 6);

/// The figures of a run that reached t_end: its dry time and its last row.
DryingSummary Summarize(const DryingResult& result);

}  // namespace filmdry

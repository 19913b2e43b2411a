#pragma once

#include <optional>
#include <string>

#include "filmdry/model/drying_run.h"

// One case of a drying sweep: a run to its end and the figures its row shows.
// The tool's --sweep and the Python module's sweeps run their cases here.

namespace application {

/// The status of a case that reached t_end without drying, before any warning.
constexpr const char* kNotDry = "not dry within t_end";
/// The same, of a coating line's oven.
constexpr const char* kNotDryInOven = "not dry at the oven's exit";
/// The warning of a row where the solution boils inside the film.
constexpr const char* kBoiling = "boiling";

struct DryingCase {
    std::optional<double> dryTime;  ///< [s]; none when not reached within t_end
    double omega1Mean = 0;          ///< at t_end [-]
    double residual = 0;            ///< at t_end [g/g]
    double peakBlisterMargin = 0;   ///< [-]
    double residualPpmExit = 0;     ///< at the end [ppm]
    double tMax = 0;                ///< the film's highest temperature [°C]
    /// Every given specification met and no blister (filmdry::BindingConstraint).
    bool feasible = false;
    bool computed = false;          ///< the run reached t_end: the figures stand
    /// Beside the figures: empty, kNotDry, "warning: …", or kNotDry and
    /// "; warning: …"; without them, why there are none.
    std::string status;
};

/// The status of a row at `t` of a run that reached it: empty, or
/// "warning: " and the warnings met by then, joined by "; ".
std::string CompletedStatus(const filmdry::DryingResult& result, double t);

/// The status of row `row` of a run that reached it: CompletedStatus, with
/// "boiling" first among the warnings where the blister margin is 1 or more.
std::string RowStatus(const filmdry::DryingResult& result, const filmdry::DryingRow& row);

/// Why a run that did not complete stopped, as its rows' status says it.
std::string StoppedStatus(const filmdry::DryingResult& result);

/// Runs `params` to its end (t_end, or the oven's exit). Invalid parameters and runs that stop give a
/// status, never an exception for a suite::CalcError.
DryingCase RunDryingCase(const filmdry::DryingParams& params, const filmdry::Progress& progress = {});

}  // namespace application

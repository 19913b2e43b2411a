#pragma once

#include <optional>
#include <string>

#include "filmdry/model/drying_run.h"

// One case of a drying sweep: a run to t_end and the figures its row shows.
// The tool's --sweep and the Python module's sweeps run their cases here.

namespace cli {

struct DryingCase {
    std::optional<double> dryTime;  ///< [s]; none when not reached within t_end
    double omega1Mean = 0;          ///< at t_end [-]
    double residual = 0;            ///< at t_end [g/g]
    std::string status;             ///< empty when the run completed
};

/// Why a run that did not complete stopped, as its rows' status says it.
std::string StoppedStatus(const filmdry::DryingResult& result);

/// Runs `params` to t_end. Invalid parameters and runs that stop give a
/// status, never an exception for a suite::CalcError.
DryingCase RunDryingCase(const filmdry::DryingParams& params, const filmdry::Progress& progress = {});

}  // namespace cli

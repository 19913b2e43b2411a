#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drying_params.h"

// A drying run from t = 0 to t_end with CVODE (BDF, KLU, the analytic
// Jacobian), its rows and profiles at the asked times, and its dry time.

namespace filmdry {

/// The mesh and the integrator's tolerances. A stretched mesh costs accuracy
/// as (ln grading / nodes)²: 80 nodes graded 300 keep Crank's sheets within
/// 3e-4 while the surface's spacing, 2e-4 of the film, resolves the skin.
struct DryingNumerics {
    int nodes = 80;                      ///< nodes across the film, both faces included
    double grading = 300.0;              ///< widest over narrowest node spacing, narrow at the surface
    double relativeTolerance = 1e-6;     ///< CVODE's rtol
    double absoluteTolerance = 1e-8;     ///< CVODE's atol on u, of the node's u or the film's mean, the larger
    double temperatureTolerance = 1e-6;  ///< CVODE's atol on θ = T − t_air [K]
};

/// The film at one time.
struct DryingRow {
    double t;              ///< [s]
    double omega1Mean;     ///< mass-weighted mean solvent weight fraction [-]
    double residual;       ///< solvent left per polymer [g/g]
    double thickness;      ///< [µm]
    double T;              ///< film temperature [°C]
    double omega1Surface;  ///< [-]
    double flux;           ///< evaporation flux n1 [g/(cm²·s)]
    double solvent;        ///< solvent in the film [g/cm²]
    double evaporated;     ///< ∫n1 dt since the start [g/cm²]
};

/// ω1 across the film at one time, from the substrate up.
struct DryingProfile {
    double t;                    ///< [s]
    std::vector<double> z;       ///< height above the substrate [µm]
    std::vector<double> omega1;  ///< [-]
};

/// Something a reader of the figures should know, first met at `t`: the
/// Antoine constants' range left, D set to 0 where the free volume vanished,
/// a1 above 1. The figures stand.
struct DryingWarning {
    double t;          ///< [s]
    std::string text;  ///< in English, naming the time and the place
};

enum class RunStatus { Completed, Failed, Cancelled };

struct DryingResult {
    std::vector<DryingRow> rows;          ///< at the asked times reached
    std::vector<DryingProfile> profiles;  ///< at the asked profile times reached
    /// When the mean ω1 first reaches target_omega1: 0 when it starts there,
    /// none when not within t_end (or the run stopped before).
    std::optional<double> dryTime;
    RunStatus status = RunStatus::Completed;
    double reached = 0;   ///< the time the run reached [s]
    std::string failure;  ///< why a Failed run stopped, in words, with what to check
    std::vector<DryingWarning> warnings;  ///< each kind once, as first met
};

/// Called after every step with the time reached [s]; returning false
/// cancels the run, which keeps what it reached.
using Progress = std::function<bool(double t)>;

/// Runs the drying to t_end. `rowTimes` and `profileTimes` ascend within
/// [0, t_end]. Throws suite::CalcError (OutOfDomain) for invalid parameters
/// or times; a run the integrator cannot finish comes back Failed.
DryingResult RunDrying(const DryingParams& params, std::span<const double> rowTimes,
                       std::span<const double> profileTimes = {}, const DryingNumerics& numerics = {},
                       const Progress& progress = {});

/// `count` times evenly from 0 to t_end, both included.
std::vector<double> EvenTimes(double tEnd, int count);

}  // namespace filmdry

#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drying_params.h"

// A drying run from t = 0 to t_end with CVODE (BDF, KLU, the analytic
// Jacobian), its rows and profiles at the asked times, and its dry time.

namespace filmdry {

/// One solvent's mesh grading: see DryingNumerics.
inline constexpr double kGrading = 300.0;
/// Two solvents' mesh grading. A fast solvent leaves through the slow one's
/// skin, whose profile 300 resolves so coarsely that it keeps 46 % too much
/// of the fast solvent at 80 nodes (chloroform beside toluene at 10 s);
/// graded 1e9 it is within 1 % on 80 nodes.
inline constexpr double kBlendGrading = 1e9;

/// The mesh and the integrator's tolerances. A stretched mesh costs accuracy
/// as (ln grading / nodes)²: 80 nodes graded 300 keep Crank's sheets within
/// 3e-4 while the surface's spacing, 2e-4 of the film, resolves the skin.
struct DryingNumerics {
    int nodes = 0;                       ///< nodes across the film, both faces included; 0: the parameters' `nodes`
    /// Widest over narrowest node spacing, narrow at the surface; 0: the
    /// system's own (kGrading of one solvent, kBlendGrading of two).
    double grading = 0.0;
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
    int zone = 1;          ///< the zone the film is in, from 1; at a boundary the one it leaves
    double x = std::numeric_limits<double>::quiet_NaN();  ///< from the oven's entry [m]; NaN without zones
    double blisterMargin = 0;  ///< max over the nodes of a1·p1,sat(T)/p_ambient: ≥ 1 boils [-]
    /// 1 − n1/n1*, n1* the flux at the film's mean composition; NaN where n1* ≤ 0 [-]
    double skinIndex = 0;
    double residualPpm = 0;   ///< 1e6·solvent/(solvent + polymer) by mass [ppm]
    double residualMgM2 = 0;  ///< solvent per area [mg/m²]
    // Solvent 2 of a blend, NaN with one solvent. In a blend the figures
    // above are solvent 1's, but `residual`, both solvents' per polymer, and
    // the thickness, temperature, blister margin and skin index of the film.
    double omega2Mean = std::numeric_limits<double>::quiet_NaN();     ///< [-]
    double omega2Surface = std::numeric_limits<double>::quiet_NaN();  ///< [-]
    double flux2 = std::numeric_limits<double>::quiet_NaN();          ///< [g/(cm²·s)]
    double solvent2 = std::numeric_limits<double>::quiet_NaN();       ///< [g/cm²]
    double evaporated2 = std::numeric_limits<double>::quiet_NaN();    ///< [g/cm²]
    double residual2Ppm = std::numeric_limits<double>::quiet_NaN();   ///< of the film's mass [ppm]
    double residual2MgM2 = std::numeric_limits<double>::quiet_NaN();  ///< [mg/m²]
};

/// ω1 across the film at one time, from the substrate up.
struct DryingProfile {
    double t;                    ///< [s]
    std::vector<double> z;       ///< height above the substrate [µm]
    std::vector<double> omega1;  ///< [-]
    std::vector<double> omega2;  ///< solvent 2's in a blend, else empty [-]
};

/// Something a reader of the figures should know, first met at `t`: the
/// Antoine constants' range left, D set to 0 where the free volume vanished,
/// a1 above 1. The figures stand.
struct DryingWarning {
    double t;          ///< [s]
    std::string text;  ///< in English, naming the time and the place
};

enum class RunStatus { Completed, Failed, Cancelled };

/// When something was first reached, and in which zone (from 1).
struct RunEvent {
    double t;  ///< [s]
    int zone;
};

/// One zone as the film left it.
struct ZoneOutcome {
    double start, end;       ///< [s]
    double evaporated;       ///< solvent evaporated in the zone [g/m²]
    /// The mean solvent concentration in the zone's exhaust [g/m³]: NaN
    /// without web_width_m and the zone's exhaust_m3_h.
    double exhaustConcentration = std::numeric_limits<double>::quiet_NaN();
    DryingRow exit;          ///< the film at the zone's end
};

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
    /// When the blister margin first reached 1 (0 when it starts there).
    std::optional<RunEvent> blister;
    /// When the film first rose above t_substrate_max, when that is given.
    std::optional<RunEvent> overheated;
    double peakBlisterMargin = 0;  ///< the largest at the integrator's steps and rows [-]
    double peakTemperature = 0;    ///< the film's highest at the steps and rows [°C]
    /// The zones reached to their end, in order (one without zones).
    std::vector<ZoneOutcome> zones;
};

/// Called after every step with the time reached [s]; returning false
/// cancels the run, which keeps what it reached.
using Progress = std::function<bool(double t)>;

/// Runs the drying to its end time (EndTime: t_end, or the oven's exit). `rowTimes` and `profileTimes` ascend within
/// [0, t_end]. Throws suite::CalcError (OutOfDomain) for invalid parameters
/// or times; a run the integrator cannot finish comes back Failed.
DryingResult RunDrying(const DryingParams& params, std::span<const double> rowTimes,
                       std::span<const double> profileTimes = {}, const DryingNumerics& numerics = {},
                       const Progress& progress = {});

/// `count` times evenly from 0 to t_end, both included.
std::vector<double> EvenTimes(double tEnd, int count);

/// `perZone` rows evenly over each zone (its start and end included), in
/// order, each boundary once.
std::vector<double> ZoneTimes(const DryingParams& params, int perZone);

}  // namespace filmdry

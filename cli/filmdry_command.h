#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command_options.h"
#include "filmdry/model/drying_run.h"
#include "filmdry/model/filmdry_document.h"
#include "number_range.h"
#include "output.h"
#include "plot_option.h"

// The parts of solventsuite filmdry: its options, the signals that stop its
// runs, one run over time and a sweep over a grid of cases.

namespace cli {

struct FilmdryCurveFitOptions {
    std::string curve;  ///< the measured drying curve; empty: no fit
    std::string keys;   ///< "d0,k_gas"; empty: the defaults
    bool predictionBand = false;
};

struct FilmdryOptions {
    CommonOptions common;
    PlotOptions plot;
    std::string solvent;
    std::string polymer;
    std::string solvent2;
    std::string times;
    std::string profiles;
    std::string profilesOutput;
    std::vector<std::string> sweeps;
    std::vector<std::string> zones;
    std::string fastestLineSpeed;
    FilmdryCurveFitOptions curveFit;
};

inline constexpr WindowText kFilmdryTime{WindowText::Kind::Fixed, 8, 1};
inline constexpr WindowText kFilmdryFraction{WindowText::Kind::Fixed, 8, 4};
inline constexpr WindowText kFilmdryMicrometres{WindowText::Kind::Fixed, 8, 2};
inline constexpr WindowText kFilmdryCelsius{WindowText::Kind::Fixed, 8, 2};
inline constexpr WindowText kFilmdryFlux{WindowText::Kind::Exponent, 4, 2};
inline constexpr WindowText kFilmdryPpm{WindowText::Kind::Fixed, 8, 0};
inline constexpr WindowText kFilmdryMgPerM2{WindowText::Kind::Fixed, 8, 1};
inline constexpr WindowText kFilmdryMetres{WindowText::Kind::Fixed, 8, 3};
inline constexpr WindowText kFilmdryZone{WindowText::Kind::Fixed, 8, 0};
inline constexpr WindowText kFilmdryLineSpeed{WindowText::Kind::Fixed, 8, 3};

// The signals (filmdry_signals.cpp).

/// From here on SIGINT (Ctrl+C) and SIGTERM stop the runs at their next step;
/// their output is not made whole.
void StopAtSignals();
/// The signal that stopped the runs; 0 until one comes.
int StopSignal();
/// Whether the runs go on: no signal has come. A run's progress callback.
bool KeepGoing(double);
/// "interrupted by SIGINT": the start of the line that says how far a
/// stopped run got.
std::string Interrupted();
/// A run that a signal cancelled has no output: InterruptedError, with the
/// time it reached, to 0.1 s as the dry time.
void RefuseCancelled(const filmdry::DryingResult& result, double tEnd);

// One run (filmdry_one_run.cpp).

/// The run at --times (or 61 rows to t_end), its profiles to
/// --profiles-output, the dry time on standard error; returns the exit code.
int RunOneCase(const FilmdryOptions& options, const filmdry::DryingParams& params);
/// --plot: the window's charts of the run, from a run at the plot's own times.
void WriteRunPlot(const PlotOptions& options, const filmdry::DryingParams& params);

// The summary of a run (filmdry_summary.cpp).

/// The lines after the dry time on standard error: with a blister, zones or
/// a specification, the blister ("blisters: at 2.2 s (zone 1)" or "blisters:
/// none"), each zone's evaporation and exhaust, and each specification met
/// or not; empty otherwise.
std::string SummaryLines(const filmdry::DryingParams& params, const filmdry::DryingResult& result);
/// The same as --json's members, each followed by a comma: "blister" (an
/// object or null), with zones "zones", with specifications "specs".
void AppendSummaryJson(std::string& out, const filmdry::DryingParams& params, const filmdry::DryingResult& result,
                       const NumberStyle& style);

// The fit to a drying curve (filmdry_curve_fit.cpp).

/// Adds --fit-curve, --fit-keys and --prediction-band.
void AddFilmdryCurveFitOptions(CLI::App& command, FilmdryCurveFitOptions& options);

/// Fits, then writes the answer (and --write-document's document with the
/// fitted values, and --plot's chart). Returns the exit code. Throws
/// application::InputError for a bad curve or keys, application::ResultError
/// when there is no fit, InterruptedError when a signal stops it.
int RunFilmdryCurveFit(const FilmdryCurveFitOptions& options, const CommonOptions& common, const PlotOptions& plot,
                       const application::ProgramDocument& document, application::Parameters parameters);

// The fastest line speed (filmdry_line_speed.cpp).

/// --fastest-line-speed MIN:MAX: the search's result as a one-row table (an
/// object with --json); none feasible: its message and exit 3.
int RunFastestLineSpeed(const CommonOptions& common, const std::string& range, const filmdry::DryingParams& params);

// The sweep (filmdry_sweep.cpp).

/// One swept key: its setter and its values.
struct SweepAxis {
    std::string key;
    filmdry::NumberSetter set;
    NumberRange range;
};

/// The --sweep options' axes: numeric keys, a line key ("line_speed") or a
/// zone's ("zone[2].t_air"). Throws application::UsageError for a key that
/// is not numeric or swept twice, or more than 100,000 cases.
std::vector<SweepAxis> ParseSweeps(const std::vector<std::string>& texts);
/// Runs the grid's cases on every core, one row each in grid order; returns
/// the exit code.
int RunSweep(const CommonOptions& common, const std::vector<SweepAxis>& axes, const filmdry::DryingParams& params);

}  // namespace cli

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drying_run.h"
#include "plot_series.h"

// What filmdry's plot shows of one run: the mean ω1 and the film
// temperature, the blister margin and the skin index, and the thickness,
// each against time or the distance into the oven with the zones'
// boundaries marked, and ω1 across the film at a few times, so that a skin
// at the surface shows. A blend's plot shows both solvents: each one's mean
// and surface ω, and both profiles.

namespace filmdry {

constexpr int kPlotRows = 201;     ///< rows from 0 to t_end, both included
constexpr int kPlotProfiles = 6;   ///< profiles: t = 0 and 5 on a log scale
constexpr double kFirstProfileShare = 1e-3;  ///< the first profile after 0, as a share of t_end

/// The times a run for the plot reports.
struct PlotTimes {
    std::vector<double> rows;      ///< kPlotRows evenly from 0 to t_end [s]
    std::vector<double> profiles;  ///< 0, then t_end·10^(3(k−5)/4) for k = 1 … 5, the last exactly t_end [s]
};

PlotTimes MakePlotTimes(double tEnd);

/// The times for the run of `params`: MakePlotTimes of its end time, and
/// with zones each boundary among the rows, so that the curves turn there.
PlotTimes MakePlotTimes(const DryingParams& params);

/// ω1 (and a blend's ω2) across the film at one time.
struct ProfileCurve {
    double t;            ///< [s]
    suite::Curve omega1; ///< (height above the substrate [µm], ω1 [-])
    suite::Curve omega2; ///< (height above the substrate [µm], ω2 [-]); empty for one solvent
};

/// What the time charts' x axis shows.
enum class PlotAxis { Time, Distance };

struct DryingPlot {
    PlotAxis axis = PlotAxis::Time;  ///< Distance only for a run with zones
    std::string xTitle;              ///< "t [s]" or "x [m]"
    double xEnd = 0;                 ///< the x axis's end: t_end [s] or the oven's length [m]
    bool blend = false;       ///< two solvents: the ω2 curves and ω1's surface are drawn
    suite::Curve omega1Mean;  ///< (x, mass-weighted mean ω1 [-])
    suite::Curve omega1Surface;  ///< (x, ω1 at the surface [-]); a blend's only
    suite::Curve omega2Mean;     ///< (x, mean ω2 [-]); a blend's only
    suite::Curve omega2Surface;  ///< (x, ω2 at the surface [-]); a blend's only
    suite::Curve T;           ///< (x, film temperature [°C])
    suite::Curve thickness;   ///< (x, thickness [µm])
    suite::Curve blisterMargin;          ///< (x, B [-]): B ≥ 1 boils
    std::vector<suite::Curve> skinIndex;  ///< runs of (x, S [-]), broken where S has no value
    std::vector<double> zoneBoundaries;   ///< on x, between one zone and the next
    std::vector<ProfileCurve> profiles;
    std::optional<double> dryTime;  ///< [s]
    std::optional<double> dryX;     ///< the dry time on x
    std::optional<double> blisterX; ///< where the blister margin first reached 1, on x
    double target = 0;              ///< the mean ω1 that counts as dry [-]
    double tEnd = 0;                ///< [s]
    double omega1Max = 0;           ///< the ω axes' top: the largest ω1 (a blend's ω2 too) of the run [-]
    double TMin = 0, TMax = 0;      ///< the temperature axis, at least 1 K wide [°C]
    double blisterMax = 0;          ///< the blister margin's axis top, above 1 [-]
    std::string heading;            ///< the oven and the dry time
    std::string figures;            ///< the summary's figures, one a line
};

/// The series of `result`, a run of `params` at MakePlotTimes(params), on
/// `axis` (time without zones, whatever is asked).
DryingPlot MakeDryingPlot(const DryingParams& params, const DryingResult& result, PlotAxis axis = PlotAxis::Time);

/// What the engineer holds a finished run against, a sentence each:
/// blisters ("Blisters at 2.2 s in zone 1", or the margin's peak when
/// none), then each given specification, met or not.
std::vector<std::string> CheckSentences(const DryingParams& params, const DryingResult& result);

}  // namespace filmdry

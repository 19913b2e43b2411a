#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drying_run.h"
#include "plot_series.h"

// What filmdry's plot shows of one run: the mean ω1 and the film
// temperature against time, the thickness against time, and ω1 across the
// film at a few times, so that a skin at the surface shows.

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

/// ω1 across the film at one time.
struct ProfileCurve {
    double t;            ///< [s]
    suite::Curve omega1; ///< (height above the substrate [µm], ω1 [-])
};

struct DryingPlot {
    suite::Curve omega1Mean;  ///< (t [s], mass-weighted mean ω1 [-])
    suite::Curve T;           ///< (t [s], film temperature [°C])
    suite::Curve thickness;   ///< (t [s], thickness [µm])
    std::vector<ProfileCurve> profiles;
    std::optional<double> dryTime;  ///< [s]
    double target = 0;              ///< the mean ω1 that counts as dry [-]
    double tEnd = 0;                ///< [s]
    double omega1Max = 0;           ///< the ω1 axes' top: the largest ω1 of the run [-]
    double TMin = 0, TMax = 0;      ///< the temperature axis, at least 1 K wide [°C]
    std::string heading;            ///< the oven and the dry time
    std::string figures;            ///< the summary's figures, one a line
};

/// The series of `result`, a run of `params` at MakePlotTimes(t_end).
DryingPlot MakeDryingPlot(const DryingParams& params, const DryingResult& result);

}  // namespace filmdry

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drying_params.h"
#include "drying_run.h"
#include "fit_report.h"

// A measured drying curve: the film against time in a known oven, as one of
// its mass per area, its solvent per polymer or its mean solvent fraction;
// and the model's value of the same quantity.

namespace filmdry {

/// What a drying curve measured.
enum class CurveQuantity {
    Mass,        ///< the film's mass per area, polymer and solvent [g/m²] (mass_g_m2)
    Residual,    ///< solvent per polymer [g/g] (residual_g_per_g)
    Omega1Mean,  ///< mass-weighted mean solvent weight fraction [-] (omega1_mean)
};

/// The column's name of a quantity: "mass_g_m2", "residual_g_per_g" or "omega1_mean".
std::string_view CurveColumn(CurveQuantity quantity);

/// Why `value` is out of its quantity's domain ("mass_g_m2 must be above 0"), or empty.
std::string CurveValueFault(CurveQuantity quantity, double value);

struct DryingCurve {
    CurveQuantity quantity = CurveQuantity::Mass;
    std::vector<double> t;      ///< [s], ascending from 0
    std::vector<double> value;  ///< the measured quantity, in its unit
    std::vector<double> sigma;  ///< each point's standard error, in the quantity's unit; empty when not known
};

/// The points of `text`: a header naming t_s and one of mass_g_m2,
/// residual_g_per_g or omega1_mean, sigma optional, in any order, then one
/// row per point; the delimiter (tab, semicolon or comma) is the header's; a
/// line that begins with # is a comment. Throws suite::fit::FitInputError as
/// "<name>:<line>:<column>: <what>".
DryingCurve ParseDryingCurve(std::string_view text, const std::string& name);

/// The polymer per area of the film that `params` start [g/m²]: the wet
/// thickness times the polymer's mass per volume of the solution, the volumes
/// of polymer and solvents added.
double PolymerPerArea(const DryingParams& params);

/// The quantity of `row`, a row of a run of `params`.
double CurveValue(CurveQuantity quantity, const DryingParams& params, const DryingRow& row);

/// The numerics of a run in a fit: tolerances tight enough that a run's
/// central differences in its parameters are the model's, not the
/// integrator's error.
DryingNumerics FitNumerics();

/// The model's quantity at each of `times` (ascending, in [0, t_end]) with
/// `params`; false where the run has no value there (parameters out of
/// their domain, a run that fails). `progress` as RunDrying's: a run it
/// cancels has no value.
bool ModelCurve(const DryingParams& params, CurveQuantity quantity, std::span<const double> times,
                std::span<double> values, const Progress& progress = {},
                const DryingNumerics& numerics = FitNumerics());

}  // namespace filmdry

/*
 * Fits transfit's coefficients to two numpy arrays and returns them in a dict with the
 * recalculated rows and the statistics. Fit reads the two constants through the command line's
 * parameter document, converts the arrays, has CheckRows refuse unusable rows, and calls FitRows
 * with the GIL released. FitRows sees only spans and C++ values, and its result is turned into
 * Python objects once the GIL is held again.
 */
#include "transfit_fit.h"

#include <optional>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "arguments.h"
#include "calc_error.h"
#include "fit_statistics.h"
#include "regression.h"

namespace py = pybind11;

namespace pymodule {

namespace {

using Rows = py::array_t<double, py::array::c_style | py::array::forcecast>;

/// The rows as the command line reads them from DATA: one-dimensional, of
/// equal length, each measurable, at least transfit::kMinimumRows of them.
void CheckRows(const Rows& omega, const Rows& d)
{
    // The shape is checked first, because the loop below uses one index for both arrays.
    if (omega.ndim() != 1 || d.ndim() != 1 || omega.size() != d.size())
        throw py::value_error("omega and d must be one-dimensional and of the same length");
    for (py::ssize_t r = 0; r < omega.size(); ++r) {
        if (transfit::IsMeasurableRow(omega.at(r), d.at(r))) continue;
        const char* column = omega.at(r) < 0.0 ? "omega" : "d";
        // Rows are numbered from 1 in the message: a bad value at numpy index 0 is reported as
        // omega[1] or d[1].
        throw py::value_error(std::string(column) + "[" + std::to_string(r + 1) + "]: " + transfit::kRowOutOfRange);
    }
    if (omega.size() < transfit::kMinimumRows) throw py::value_error(transfit::kCountTooSmall);
}

// Holds C++ values only, so it can be filled and assigned without the GIL.
struct FitResult {
    transfit::Coefficients coefficients{};
    std::vector<double> dCalc, deviation;
    transfit::FitStatistics stats;
};

/// Fits, recalculates and computes the statistics, as `solventsuite
/// transfit DATA --rows --stats` does. Throws suite::CalcError for a fault.
FitResult FitRows(std::span<const double> omega, std::span<const double> d, double dConst, double omegaG)
{
    FitResult result;
    const std::optional<transfit::Coefficients> f = transfit::FitShiftedPolynomial(omega, d, dConst, omegaG);
    // An empty result means the fit has no solution; it is raised as an error here, so the steps
    // below always have coefficients.
    if (!f) throw suite::CalcError(suite::ErrorKind::NoSolution, transfit::kNotSolvable);
    result.coefficients = *f;
    // RecalculateRows writes into buffers it is given, so both must have one element per row
    // beforehand.
    result.dCalc.resize(omega.size());
    result.deviation.resize(omega.size());
    transfit::RecalculateRows(omega, d, dConst, omegaG, result.coefficients, result.dCalc, result.deviation);
    result.stats = transfit::ComputeFitStatistics(omega, d, dConst, omegaG, result.coefficients);
    return result;
}

py::dict Fit(const py::object& omegaInput, const py::object& dInput, const py::object& dconst,
             const py::object& omegaGInput)
{
    cli::Parameters parameters(cli::TransfitDocument());
    // The constants are passed on as text, so they are read by the same document rules as on the
    // command line. They come before the arrays, so a fault in them is reported first.
    parameters.Apply({"set1.dconst", std::nullopt, ArgumentText(dconst)}, "dconst");
    parameters.Apply({"set1.omega_g", std::nullopt, ArgumentText(omegaGInput)}, "omega_g");
    const double dConst = parameters.Number("set1.dconst");
    const double omegaG = parameters.Number("set1.omega_g");
    const Rows omega = Rows::ensure(omegaInput);
    const Rows d = Rows::ensure(dInput);
    if (!omega || !d) throw py::error_already_set();
    CheckRows(omega, d);
    // The spans point into the memory of `omega` and `d`, which must stay alive until the fit is
    // done.
    const std::span<const double> omegaRows(omega.data(), static_cast<std::size_t>(omega.size()));
    const std::span<const double> dRows(d.data(), static_cast<std::size_t>(d.size()));
    FitResult fit;
    {
        py::gil_scoped_release release;
        fit = FitRows(omegaRows, dRows, dConst, omegaG);
    }
    const transfit::FitStatistics& s = fit.stats;
    py::list figures;
    // A figure without a value is listed as None, so the list has the same names in the same order
    // for every fit.
    const auto figure = [&figures](const std::string& name, std::optional<double> value) {
        figures.append(py::make_tuple(name, value ? py::object(py::float_(*value)) : py::none()));
    };
    figure("r_squared_ln_d", s.rSquaredLnD);
    figure("rms_deviation_percent", s.rmsDeviation);
    figure("largest_deviation_percent", s.largestDeviation);
    for (int k = 0; k < transfit::kCoefficients; ++k) {
        std::optional<double> error;
        if (s.standardErrors) error = (*s.standardErrors)[k];
        // The names start at F5: k = 0 gives standard_error_F5, k = 1 standard_error_F6.
        figure("standard_error_F" + std::to_string(k + 5), error);
    }
    figure("condition_number", s.conditionNumber);
    figure("normal_equations_vs_qr", s.solutionDifference);

    py::dict result;
    result["coefficients"] = fit.coefficients;
    result["omega"] = omega;
    result["D_cm2_s"] = d;
    // Given no owner for the data, numpy copies it; the vectors end with this function.
    result["Dcalc_cm2_s"] = py::array_t<double>(static_cast<py::ssize_t>(fit.dCalc.size()), fit.dCalc.data());
    result["deviation_percent"] =
        py::array_t<double>(static_cast<py::ssize_t>(fit.deviation.size()), fit.deviation.data());
    result["statistics"] = figures;
    result["warning"] = s.Warning();
    return result;
}

}  // namespace

void AddTransfitFit(py::module_& module)
{
    module.def("transfit_fit", &Fit, py::arg("omega"), py::arg("d"), py::arg("dconst"), py::arg("omega_g"),
               "(omega, d, dconst, omega_g) -> dict of the fit; see solventsuite.transfit.fit.");
}

}  // namespace pymodule

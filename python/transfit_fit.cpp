#include "transfit_fit.h"

#include <optional>
#include <span>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "arguments.h"
#include "calc_error.h"
#include "fit_statistics.h"
#include "regression.h"
#include "row_runner.h"

namespace py = pybind11;

namespace pymodule {

namespace {

using Rows = py::array_t<double, py::array::c_style | py::array::forcecast>;

/// Rows a fit takes milliseconds for (about 0.25 µs a row): fitted on the
/// calling thread, more on a worker that Ctrl+C stops.
constexpr std::size_t kBriefRows = 16384;

/// The rows as the command line reads them from DATA: one-dimensional and of
/// equal length.
void CheckShapes(const Rows& omega, const Rows& d)
{
    if (omega.ndim() != 1 || d.ndim() != 1 || omega.size() != d.size())
        throw py::value_error("omega and d must be one-dimensional and of the same length");
}

/// And each measurable, at least transfit::kMinimumRows of them.
void CheckRows(std::span<const double> omega, std::span<const double> d, const transfit::Checkpoint& checkpoint)
{
    for (std::size_t r = 0; r < omega.size(); ++r) {
        if (r % transfit::kRowsBetweenCheckpoints == 0) checkpoint();
        if (transfit::IsMeasurableRow(omega[r], d[r])) continue;
        const char* column = omega[r] < 0.0 ? "omega" : "d";
        throw py::value_error(std::string(column) + "[" + std::to_string(r + 1) + "]: " + transfit::kRowOutOfRange);
    }
    if (omega.size() < transfit::kMinimumRows) throw py::value_error(transfit::kCountTooSmall);
}

struct FitResult {
    transfit::Coefficients coefficients{};
    transfit::FitStatistics stats;
};

/// Checks, fits, recalculates into dCalc and the deviations, and computes the
/// statistics, as `solventsuite transfit DATA --rows --stats` does. Throws
/// suite::CalcError for a fault.
FitResult FitRows(std::span<const double> omega, std::span<const double> d, double dConst, double omegaG,
                  std::span<double> dCalc, std::span<double> lnDeviation, std::span<double> dDeviation,
                  const transfit::Checkpoint& checkpoint)
{
    CheckRows(omega, d, checkpoint);
    FitResult result;
    const std::optional<transfit::Coefficients> f =
        transfit::FitShiftedPolynomial(omega, d, dConst, omegaG, checkpoint);
    if (!f) throw suite::CalcError(suite::ErrorKind::NoSolution, transfit::kNotSolvable);
    result.coefficients = *f;
    transfit::RecalculateRows(omega, d, dConst, omegaG, result.coefficients, dCalc, lnDeviation, dDeviation,
                              checkpoint);
    result.stats = transfit::ComputeFitStatistics(omega, d, dConst, omegaG, result.coefficients, checkpoint);
    return result;
}

py::dict Fit(const py::object& omegaInput, const py::object& dInput, const py::object& dconst,
             const py::object& omegaGInput)
{
    cli::Parameters parameters(cli::TransfitDocument());
    parameters.Apply({"set1.dconst", std::nullopt, ArgumentText(dconst)}, "dconst");
    parameters.Apply({"set1.omega_g", std::nullopt, ArgumentText(omegaGInput)}, "omega_g");
    const double dConst = parameters.Number("set1.dconst");
    const double omegaG = parameters.Number("set1.omega_g");
    const Rows omega = Rows::ensure(omegaInput);
    const Rows d = Rows::ensure(dInput);
    if (!omega || !d) throw py::error_already_set();
    CheckShapes(omega, d);
    const std::size_t n = static_cast<std::size_t>(omega.size());
    const std::span<const double> omegaRows(omega.data(), n);
    const std::span<const double> dRows(d.data(), n);
    // The three recalculated columns, made before the fit.
    const MemoryBudget budget("transfit.fit", n, 3 * sizeof(double));
    auto dCalc = budget.Allocate([&] { return py::array_t<double>(static_cast<py::ssize_t>(n)); });
    auto lnDeviation = budget.Allocate([&] { return py::array_t<double>(static_cast<py::ssize_t>(n)); });
    auto dDeviation = budget.Allocate([&] { return py::array_t<double>(static_cast<py::ssize_t>(n)); });
    const std::span<double> dCalcRows(dCalc.mutable_data(), n);
    const std::span<double> lnDeviationRows(lnDeviation.mutable_data(), n);
    const std::span<double> dDeviationRows(dDeviation.mutable_data(), n);
    FitResult fit;
    StopFlag stop;
    const transfit::Checkpoint checkpoint = [&stop] {
        if (stop.Requested()) throw Stopped{};
    };
    const auto work = [&] {
        fit = FitRows(omegaRows, dRows, dConst, omegaG, dCalcRows, lnDeviationRows, dDeviationRows, checkpoint);
    };
    if (n <= kBriefRows)
        RunBriefly(work);
    else
        RunWorkers(1, stop, [&](std::size_t) { work(); });
    const transfit::FitStatistics& s = fit.stats;
    py::list figures;
    const auto figure = [&figures](const std::string& name, std::optional<double> value) {
        figures.append(py::make_tuple(name, value ? py::object(py::float_(*value)) : py::none()));
    };
    figure("r_squared_ln_d", s.rSquaredLnD);
    figure("rms_d_deviation_percent", s.rmsDDeviation);
    figure("largest_d_deviation_percent", s.largestDDeviation);
    figure("rms_ln_deviation_percent", s.rmsLnDeviation);
    figure("largest_ln_deviation_percent", s.largestLnDeviation);
    for (int k = 0; k < transfit::kCoefficients; ++k) {
        std::optional<double> error;
        if (s.standardErrors) error = (*s.standardErrors)[k];
        figure("standard_error_F" + std::to_string(k + 5), error);
    }
    figure("condition_number", s.conditionNumber);
    figure("normal_equations_vs_qr", s.solutionDifference);

    py::dict result;
    result["coefficients"] = fit.coefficients;
    result["omega"] = omega;
    result["D_cm2_s"] = d;
    result["Dcalc_cm2_s"] = dCalc;
    result["ln_deviation_percent"] = lnDeviation;
    result["d_deviation_percent"] = dDeviation;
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

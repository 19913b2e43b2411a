#include "transfit_fit.h"

#include <optional>
#include <span>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "arguments.h"
#include "calc_error.h"
#include "evaluation.h"
#include "fit_statistics.h"
#include "number_text.h"
#include "regression.h"
#include "row_runner.h"

namespace py = pybind11;

namespace pymodule {

namespace {

using Rows = py::array_t<double, py::array::c_style | py::array::forcecast>;

/// Rows a fit takes milliseconds for (about 0.25 µs a row): fitted on the
/// calling thread, more on a worker that Ctrl+C stops.
constexpr std::size_t kBriefRows = 16384;

/// The keywords that the fit's arguments came by, for its messages ("d", or
/// "set1.d" when a document gave it).
struct ArgumentNames {
    std::string omega, d, dConst, omegaG;
};

const char* const kShapeError = "omega and d must be one-dimensional and of the same length";

/// The rows that `count` counts (read as the window reads "Number of Data
/// Set:"), none for no count.
std::optional<py::ssize_t> RowsCounted(const py::object& count)
{
    if (count.is_none()) return std::nullopt;
    const std::optional<int> counted = transfit::CountedRows(ArgumentText(count));
    if (!counted) throw py::value_error(std::string("count: ") + transfit::kCountNotSpecified);
    if (*counted < transfit::kMinimumRows) throw py::value_error(transfit::kCountTooSmall);
    return *counted;
}

/// A column of rows as numpy converts it, its first `counted` rows when
/// counted, as the window fits its rows. A list whose cell numpy cannot
/// convert (a document's empty cell, a text that is no number) is the
/// window's bad row, named by the cell: "omega[16]: Input data is not correct!".
Rows RowsOf(py::object input, const std::string& name, std::optional<py::ssize_t> counted)
{
    const bool sequence = py::isinstance<py::list>(input) || py::isinstance<py::tuple>(input);
    if (counted && (sequence || py::isinstance<py::array>(input))) input = input[py::slice(0, *counted, 1)];
    Rows rows = Rows::ensure(input);
    if (!rows && sequence) {
        const py::sequence cells = py::reinterpret_borrow<py::sequence>(input);
        for (std::size_t r = 0; r < cells.size(); ++r) {
            if (!py::isinstance<py::str>(cells[r])) continue;
            try {
                suite::TextToFloat(cells[r].cast<std::string>());
            } catch (const suite::CalcError&) {
                throw py::value_error(name + "[" + std::to_string(r + 1) + "]: " + transfit::kRowNotANumber);
            }
        }
    }
    if (!rows) throw py::value_error(name + " must be an array of numbers");
    if (rows.ndim() != 1) throw py::value_error(kShapeError);
    if (counted && rows.size() < *counted)
        throw py::value_error(name + "[" + std::to_string(rows.size() + 1) + "]: " + transfit::kRowNotANumber);
    return rows;
}

/// Checks that every row is measurable and that there are at least
/// transfit::kMinimumRows of them.
void CheckRows(std::span<const double> omega, std::span<const double> d, const ArgumentNames& names,
               const transfit::Checkpoint& checkpoint)
{
    for (std::size_t r = 0; r < omega.size(); ++r) {
        if (r % transfit::kRowsBetweenCheckpoints == 0) checkpoint();
        if (transfit::IsMeasurableRow(omega[r], d[r])) continue;
        const std::string& column = omega[r] < 0.0 ? names.omega : names.d;
        throw py::value_error(column + "[" + std::to_string(r + 1) + "]: " + transfit::kRowOutOfRange);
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
                  const ArgumentNames& names, const transfit::Checkpoint& checkpoint)
{
    CheckRows(omega, d, names, checkpoint);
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
             const py::object& omegaGInput, const py::object& count, const ArgumentNames& names)
{
    const std::optional<py::ssize_t> counted = RowsCounted(count);
    application::Parameters parameters(application::TransfitDocument());
    parameters.Apply({"set1.dconst", std::nullopt, ArgumentText(dconst)}, names.dConst);
    parameters.Apply({"set1.omega_g", std::nullopt, ArgumentText(omegaGInput)}, names.omegaG);
    const double dConst = parameters.Number("set1.dconst");
    const double omegaG = parameters.Number("set1.omega_g");
    const Rows omega = RowsOf(omegaInput, names.omega, counted);
    const Rows d = RowsOf(dInput, names.d, counted);
    if (omega.size() != d.size()) throw py::value_error(kShapeError);
    const auto n = static_cast<std::size_t>(omega.size());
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
        fit = FitRows(omegaRows, dRows, dConst, omegaG, dCalcRows, lnDeviationRows, dDeviationRows, names,
                      checkpoint);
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
    module.def(
        "transfit_fit",
        [](const py::object& omega, const py::object& d, const py::object& dconst, const py::object& omegaG,
           const py::object& count, const py::dict& names) {
            const auto name = [&names](const char* key) { return py::str(names[key]).cast<std::string>(); };
            return Fit(omega, d, dconst, omegaG, count, {name("omega"), name("d"), name("dconst"), name("omega_g")});
        },
        py::arg("omega"), py::arg("d"), py::arg("dconst"), py::arg("omega_g"), py::arg("count"), py::arg("names"),
        "(omega, d, dconst, omega_g, count, names) -> dict of the fit; names: the keyword each came by. "
        "See solventsuite.transfit.fit.");
}

}  // namespace pymodule

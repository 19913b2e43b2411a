#include "row_tables.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "arguments.h"
#include "boilmix/model/bubble_row.h"
#include "calc_error.h"
#include "freevol/model/freevol_row.h"
#include "phimix/model/phimix_row.h"
#include "named_properties.h"
#include "named_solvents.h"
#include "warning_status.h"
#include "program_parameters.h"
#include "row_runner.h"

namespace py = pybind11;

namespace pymodule {

namespace {

// Marks a cell without a result; the row's status code leads to the reason.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
/// Rows a thread takes at a time: enough to make a thread worth starting, few
/// enough to take milliseconds (a boilmix row takes about a microsecond).
constexpr std::size_t kChunkRows = 16384;

/// A table's result columns, one pointer each into its new array.
struct ResultColumns {
    ResultColumns(RowTable& table, const RowInputs& inputs, std::span<const char* const> names)
    {
        for (const char* name : names) {
            table.columns.emplace_back(name, inputs.NewColumn());
            data.push_back(table.columns.back().second.mutable_data());
        }
    }
    /// Row `row` of columns [from, end) without a value.
    void Clear(std::size_t row, std::size_t from = 0) const
    {
        for (std::size_t c = from; c < data.size(); ++c) data[c][row] = kNoValue;
    }
    std::vector<double*> data;
};

/// The table's inputs under the command line's names.
RowTable StartTable(const RowInputs& inputs, const char* firstName, const char* secondName)
{
    RowTable table;
    table.columns.emplace_back(firstName, inputs.first);
    table.columns.emplace_back(secondName, inputs.second);
    return table;
}

/// The result columns, after the inputs.
constexpr const char* kPhimixResults[] = {"cp_g_cm3", "w1", "w2", "wp", "phi1", "phi2", "phip"};

py::tuple Phimix(const py::object& c1, const py::object& c2, const py::dict& params)
{
    const phimix::Densities densities = application::PhimixParameters(ReadArguments(application::PhimixDocument(), params));
    const RowInputs inputs(c1, c2, "phimix", std::size(kPhimixResults));
    RowTable table = StartTable(inputs, "c1_g_cm3", "c2_g_cm3");
    const ResultColumns out(table, inputs, kPhimixResults);
    RowStatus status(inputs.shape, inputs.budget);
    const double* first = inputs.first.data();
    const double* second = inputs.second.data();
    ComputeRows(inputs.size, kChunkRows, ChunkTime::Brief, status, [&](std::size_t row, RowFaults& faults) {
        const phimix::RowOutcome outcome = phimix::EvaluateRow(densities, {first[row], second[row]});
        if (outcome.status != phimix::RowStatus::Computed) {
            out.Clear(row);
            faults.Add(row, phimix::EnglishStatus(outcome));
            return;
        }
        const phimix::MixtureFractions& f = outcome.fractions;
        const double values[] = {f.cp, f.w1, f.w2, f.wp, f.phi1, f.phi2, f.phip};
        for (std::size_t c = 0; c < 7; ++c) out.data[c][row] = values[c];
    });
    return table.ToPython(status);
}

/// The result columns, after the inputs.
constexpr const char* kBoilmixResults[] = {"phi3", "T_C", "p1_mmHg", "p2_mmHg"};

py::tuple Boilmix(const py::object& phi1, const py::object& phi2, const py::dict& params)
{
    // activity= is the form of the model, not a key of the document.
    py::dict keys = params.attr("copy")();
    std::string activity = "boilmix";
    if (keys.contains("activity")) activity = py::str(keys.attr("pop")("activity"));
    boilmix::RowParameters parameters{application::BoilmixParameters(ReadArguments(application::BoilmixDocument(), keys)), {}};
    try {
        parameters.constants.activity = boilmix::ParseActivityForm(activity);
    } catch (const suite::CalcError& e) {
        throw py::value_error(suite::EnglishMessage(e));
    }
    // Rows outside the Antoine range of a solvent the data know get a warning.
    if (const suite::data::PropertyData* data = ModuleDataIfAny())
        parameters.solvents = boilmix::FindKnownSolvents(*data, parameters.constants);
    const RowInputs inputs(phi1, phi2, "boilmix", std::size(kBoilmixResults));
    RowTable table = StartTable(inputs, "phi1", "phi2");
    const ResultColumns out(table, inputs, kBoilmixResults);
    RowStatus status(inputs.shape, inputs.budget);
    const double* first = inputs.first.data();
    const double* second = inputs.second.data();
    ComputeRows(inputs.size, kChunkRows, ChunkTime::Brief, status, [&](std::size_t row, RowFaults& faults) {
        const boilmix::RowOutcome outcome = boilmix::EvaluateRow(parameters, first[row], second[row]);
        // φ3 stands even when the search finds nothing, as the window shows it.
        if (outcome.HasPolymerFraction()) out.data[0][row] = outcome.state.phi3;
        if (outcome.kind != boilmix::RowKind::Solved) {
            out.Clear(row, outcome.HasPolymerFraction() ? 1 : 0);
            faults.Add(row, boilmix::EnglishFault(outcome));
            return;
        }
        out.data[1][row] = outcome.state.T;
        out.data[2][row] = outcome.state.p1;
        out.data[3][row] = outcome.state.p2;
        if (!outcome.warning.empty()) faults.Add(row, std::string(application::kWarningPrefix) + outcome.warning);
    });
    return table.ToPython(status);
}

/// The result columns, after the inputs.
constexpr const char* kFreevolResults[] = {"D_cm2_s", "D1_cm2_s"};

py::tuple Freevol(const py::object& t, const py::object& omega1, const py::dict& params)
{
    // Rows outside the range of the χ of a pair the data know get a warning.
    const freevol::RowSet set = freevol::PrepareRowSet(
        application::FreevolParameters(ReadArguments(application::FreevolDocument(), params)), ModuleDataIfAny());
    const RowInputs inputs(t, omega1, "freevol", std::size(kFreevolResults));
    RowTable table = StartTable(inputs, "T_C", "omega1");
    const ResultColumns out(table, inputs, kFreevolResults);
    RowStatus status(inputs.shape, inputs.budget);
    const double* first = inputs.first.data();
    const double* second = inputs.second.data();
    ComputeRows(inputs.size, kChunkRows, ChunkTime::Brief, status, [&](std::size_t row, RowFaults& faults) {
        const freevol::RowOutcome outcome = freevol::EvaluateRow(set, {first[row], second[row]});
        if (outcome.status != freevol::RowStatus::Computed) {
            out.Clear(row);
            faults.Add(row, freevol::EnglishStatus(outcome));
            return;
        }
        out.data[0][row] = outcome.coefficients->D;
        out.data[1][row] = outcome.coefficients->D1;
        if (!outcome.warning.empty()) faults.Add(row, std::string(application::kWarningPrefix) + outcome.warning);
    });
    return table.ToPython(status);
}

}  // namespace

void AddRowTables(py::module_& module)
{
    const char* const doc = "(first, second, params) -> (names, columns, status); see the package.";
    module.def("phimix", &Phimix, py::arg("c1"), py::arg("c2"), py::arg("params"), doc);
    module.def("boilmix", &Boilmix, py::arg("phi1"), py::arg("phi2"), py::arg("params"), doc);
    module.def("freevol", &Freevol, py::arg("t"), py::arg("omega1"), py::arg("params"), doc);
}

}  // namespace pymodule

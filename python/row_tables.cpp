#include "row_tables.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "arguments.h"
#include "boilmix/model/bubble_row.h"
#include "calc_error.h"
#include "freevol/model/evaluation.h"
#include "freevol/model/named_pair.h"
#include "mixture_fractions.h"
#include "named_properties.h"
#include "named_solvents.h"
#include "output.h"
#include "program_parameters.h"
#include "row_runner.h"

namespace py = pybind11;

namespace pymodule {

namespace {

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
    const cli::PhimixDensities rho = cli::PhimixParameters(ReadArguments(cli::PhimixDocument(), params));
    const RowInputs inputs(c1, c2, "phimix", std::size(kPhimixResults));
    RowTable table = StartTable(inputs, "c1_g_cm3", "c2_g_cm3");
    const ResultColumns out(table, inputs, kPhimixResults);
    RowStatus status(inputs.shape, inputs.budget);
    const double* first = inputs.first.data();
    const double* second = inputs.second.data();
    ComputeRows(inputs.size, kChunkRows, ChunkTime::Brief, status, [&](std::size_t row, RowFaults& faults) {
        std::string outside;
        phimix::MixtureFractions f{};
        try {
            f = phimix::FractionsFromConcentrations(first[row], second[row], rho.rho1, rho.rho2, rho.rhop);
            outside = phimix::OutsideDomain(first[row], second[row], f);
        } catch (const suite::CalcError& e) {
            outside = suite::EnglishMessage(e);
        }
        if (!outside.empty()) {
            out.Clear(row);
            faults.Add(row, outside);
            return;
        }
        const double values[] = {f.cp, f.w1, f.w2, f.wp, f.phi1, f.phi2, f.phip};
        for (std::size_t c = 0; c < 7; ++c) out.data[c][row] = values[c];
    });
    return table.ToPython(status);
}

/// The result columns, after the inputs.
constexpr const char* kBoilmixResults[] = {"phi3", "T_C", "p1_mmHg", "p2_mmHg"};

py::tuple Boilmix(const py::object& phi1, const py::object& phi2, const py::dict& params)
{
    boilmix::RowParameters parameters{cli::BoilmixParameters(ReadArguments(cli::BoilmixDocument(), params)), {}};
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
        if (!outcome.warning.empty()) faults.Add(row, std::string(cli::kWarningPrefix) + outcome.warning);
    });
    return table.ToPython(status);
}

/// The result columns, after the inputs.
constexpr const char* kFreevolResults[] = {"D_cm2_s", "D1_cm2_s"};

py::tuple Freevol(const py::object& t, const py::object& omega1, const py::dict& params)
{
    freevol::FreeVolumeParams parameters = cli::FreevolParameters(ReadArguments(cli::FreevolDocument(), params));
    // A set whose ξ cannot be derived gives every row its message.
    std::string setFault;
    try {
        freevol::DeriveXi(parameters);
    } catch (const suite::CalcError& e) {
        setFault = suite::EnglishMessage(e);
    }
    // Rows outside the range of the χ of a pair the data know get a warning.
    const suite::data::PropertyData* data = ModuleDataIfAny();
    const suite::data::Row* knownPair = data ? freevol::FindKnownPair(*data, parameters) : nullptr;
    const RowInputs inputs(t, omega1, "freevol", std::size(kFreevolResults));
    RowTable table = StartTable(inputs, "T_C", "omega1");
    const ResultColumns out(table, inputs, kFreevolResults);
    RowStatus status(inputs.shape, inputs.budget);
    const double* first = inputs.first.data();
    const double* second = inputs.second.data();
    ComputeRows(inputs.size, kChunkRows, ChunkTime::Brief, status, [&](std::size_t row, RowFaults& faults) {
        if (!setFault.empty()) {
            out.Clear(row);
            faults.Add(row, setFault);
            return;
        }
        freevol::FreeVolumeParams rowParameters = parameters;
        rowParameters.T = first[row];
        freevol::Diffusion result{};
        try {
            const std::string outside = freevol::RowOutsideDomain(rowParameters, second[row]);
            if (!outside.empty()) {
                out.Clear(row);
                faults.Add(row, outside);
                return;
            }
            result = freevol::MutualAndSelfDiffusion(rowParameters, second[row]);
        } catch (const suite::CalcError& e) {
            out.Clear(row);
            faults.Add(row, suite::EnglishMessage(e));
            return;
        }
        out.data[0][row] = result.D;
        out.data[1][row] = result.D1;
        if (const std::string warning = freevol::ChiRangeWarning(knownPair, rowParameters, second[row]); !warning.empty())
            faults.Add(row, std::string(cli::kWarningPrefix) + warning);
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

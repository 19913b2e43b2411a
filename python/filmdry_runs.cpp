#include "filmdry_runs.h"

#include <limits>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "arguments.h"
#include "filmdry/model/filmdry_document.h"
#include "filmdry_case.h"
#include "row_runner.h"

namespace py = pybind11;

namespace pymodule {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr int kDefaultRows = 61;  ///< as the command line: every 10 s of the worked example

/// The run's parameters: the worked example, the document at `path` (when
/// not empty) over it, then `params`. When `checked`, the model's checks
/// refuse them here, naming the data row of a value properties() gave.
filmdry::DryingParams ReadRun(const std::string& path, const py::dict& params, bool checked = true)
{
    const cli::Parameters p = ReadArguments(cli::FilmdryDocument(), params, path);
    const filmdry::DryingParams run = filmdry::ReadParams([&p](std::string_view key) { return p.Number(key); },
                                                          [&p](std::string_view key) { return p.Text(key); });
    if (checked) p.Check([&run] { filmdry::Validate(run); });
    return run;
}

/// Rows at `times` (61 from 0 to t_end when None), with the dry time, as
/// `solventsuite filmdry --times` gives them.
py::tuple Simulate(const std::string& path, const py::dict& params, const py::object& timesInput)
{
    const filmdry::DryingParams run = ReadRun(path, params);
    std::vector<double> times;
    if (timesInput.is_none()) {
        times = filmdry::EvenTimes(run.t_end, kDefaultRows);
    } else {
        const auto given = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(timesInput);
        if (!given || given.ndim() != 1) throw py::value_error("times must be a one-dimensional array of seconds");
        times.assign(given.data(), given.data() + given.size());
    }
    filmdry::DryingResult result;
    {
        py::gil_scoped_release release;
        result = filmdry::RunDrying(run, times);
    }
    const std::size_t n = times.size();
    RowTable table;
    table.columns.emplace_back("t_s", py::array_t<double>(static_cast<py::ssize_t>(n), times.data()));
    std::vector<double*> out;
    for (const char* name : {"omega1_mean", "residual_g_per_g", "thickness_um", "T_C", "omega1_surface",
                             "flux_g_cm2_s"}) {
        table.columns.emplace_back(name, py::array_t<double>(static_cast<py::ssize_t>(n)));
        out.push_back(table.columns.back().second.mutable_data());
    }
    table.codes = py::array_t<std::uint16_t>(static_cast<py::ssize_t>(n));
    std::fill_n(table.codes.mutable_data(), n, std::uint16_t{0});
    // Rows after the run stopped have no values, and say why.
    if (result.rows.size() < n) table.messages.push_back(cli::StoppedStatus(result));
    for (std::size_t k = 0; k < n; ++k) {
        if (k >= result.rows.size()) {
            for (double* column : out) column[k] = kNoValue;
            table.codes.mutable_data()[k] = 1;
            continue;
        }
        const filmdry::DryingRow& r = result.rows[k];
        const double values[] = {r.omega1Mean, r.residual, r.thickness, r.T, r.omega1Surface, r.flux};
        for (std::size_t c = 0; c < out.size(); ++c) out[c][k] = values[c];
    }
    return py::make_tuple(table.ToPython(), result.dryTime ? *result.dryTime : kNoValue, run.t_end);
}

/// The dry time [s]: NaN when not dry within t_end. ValueError when the run
/// stopped before.
double DryTime(const std::string& path, const py::dict& params)
{
    const filmdry::DryingParams run = ReadRun(path, params);
    const double end[] = {run.t_end};
    filmdry::DryingResult result;
    {
        py::gil_scoped_release release;
        result = filmdry::RunDrying(run, end);
    }
    if (result.dryTime) return *result.dryTime;
    if (result.status != filmdry::RunStatus::Completed) throw py::value_error(cli::StoppedStatus(result));
    return kNoValue;
}

/// Each case of `values` (one row a case, one column a key of `keys`) run to
/// t_end over the parameters, on `threads` threads (0: every core), as the
/// rows of `solventsuite filmdry --sweep` give them.
py::tuple Sweep(const std::string& path, const py::dict& params, const std::vector<std::string>& keys,
                const py::array_t<double, py::array::c_style | py::array::forcecast>& values, std::size_t threads)
{
    const filmdry::DryingParams base = ReadRun(path, params, false);  // each case is checked as it runs
    std::vector<double filmdry::DryingParams::*> members;
    for (const std::string& key : keys) {
        members.push_back(filmdry::FindNumberKey(key));
        if (!members.back()) throw py::value_error("'" + key + "' is not a numeric key of a filmdry document");
    }
    if (values.ndim() != 2 || static_cast<std::size_t>(values.shape(1)) != keys.size())
        throw py::value_error("the cases must be a table of one column a key");
    const std::size_t n = static_cast<std::size_t>(values.shape(0));
    RowTable table;
    std::vector<double*> out;
    for (const char* name : {"dry_time_s", "omega1_mean_end", "residual_end"}) {
        table.columns.emplace_back(name, py::array_t<double>(static_cast<py::ssize_t>(n)));
        out.push_back(table.columns.back().second.mutable_data());
    }
    table.codes = py::array_t<std::uint16_t>(static_cast<py::ssize_t>(n));
    std::fill_n(table.codes.mutable_data(), n, std::uint16_t{0});
    const double* cells = values.data();
    // One case a chunk: cases differ in length, so each thread takes the next.
    const std::size_t chunk = threads == 0 ? 1 : std::max<std::size_t>(1, (n + threads - 1) / threads);
    ComputeRows(n, chunk, table.codes.mutable_data(), table.messages, [&](std::size_t k, RowFaults& faults) {
        filmdry::DryingParams run = base;
        for (std::size_t a = 0; a < members.size(); ++a) run.*members[a] = cells[k * members.size() + a];
        const cli::DryingCase c = cli::RunDryingCase(run);
        out[0][k] = c.dryTime ? *c.dryTime : kNoValue;
        out[1][k] = c.computed ? c.omega1Mean : kNoValue;
        out[2][k] = c.computed ? c.residual : kNoValue;
        if (!c.status.empty()) faults.Add(k, c.status);
    });
    return table.ToPython();
}

}  // namespace

void AddFilmdryRuns(py::module_& module)
{
    module.def("filmdry_simulate", &Simulate, py::arg("path"), py::arg("params"), py::arg("times"));
    module.def("filmdry_dry_time", &DryTime, py::arg("path"), py::arg("params"));
    module.def("filmdry_sweep", &Sweep, py::arg("path"), py::arg("params"), py::arg("keys"), py::arg("values"),
               py::arg("threads"));
}

}  // namespace pymodule

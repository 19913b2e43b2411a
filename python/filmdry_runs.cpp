#include "filmdry_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "arguments.h"
#include "filmdry/model/filmdry_document.h"
#include "filmdry/model/line_speed_search.h"
#include "filmdry_case.h"
#include "filmdry_line.h"
#include "row_runner.h"

namespace py = pybind11;

namespace pymodule {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr int kDefaultRows = 61;  ///< as the command line: every 10 s of the worked example
constexpr int kRowsPerZone = 20;  ///< as the command line, with zones

/// The run's parameters: the worked example, the document at `path` (when
/// not empty) over it, then `params` (the zones as "zone"); `swept`, the keys
/// a sweep gives. When `checked`, the model's checks refuse them here, naming
/// the data row of a value properties() or a name gave; with `anySpeed` a
/// line with zones may leave its line speed out.
filmdry::DryingParams ReadRun(const std::string& path, const py::dict& params, bool checked = true,
                              const std::vector<std::string>& swept = {}, bool anySpeed = false)
{
    application::Parameters p = ReadArguments(application::FilmdryDocument(), params, path, swept);
    p.SettleTables(swept);
    filmdry::DryingParams run = application::ReadDryingParams(p);
    // The search sets the line speed of each run itself: any will do for the checks.
    if (anySpeed && !run.zones.empty() && std::isnan(run.line_speed)) run.line_speed = 1.0;
    if (checked) p.Check([&run] { filmdry::Validate(run); });
    return run;
}

/// The Progress of a run on a worker: it goes on until the call is to stop.
filmdry::Progress KeepGoingUntil(const StopFlag& stop)
{
    return [&stop](double) { return !stop.Requested(); };
}

/// The figures of a row of simulate(), as the command line's columns, and
/// with zones where the web is.
constexpr const char* kRowColumns[] = {"omega1_mean",    "residual_g_per_g", "thickness_um", "T_C",
                                       "omega1_surface", "flux_g_cm2_s",     "blister_margin", "skin_index",
                                       "residual_ppm",   "residual_mg_m2",   "x_m",          "zone"};
constexpr std::size_t kLineColumns = 2;

/// Bytes a row of simulate() takes: its time, twice (the times given and the
/// t_s column), the model's row (up to twice, as its vector grows), the
/// figures' columns and the status.
constexpr std::size_t kSimulateBytesPerRow = 2 * sizeof(double) + 2 * sizeof(filmdry::DryingRow) +
                                             std::size(kRowColumns) * sizeof(double) + kStatusBytesPerRow;
/// The figures of a case of a sweep.
constexpr const char* kSweepColumns[] = {"dry_time_s",          "omega1_mean_end",   "residual_end",
                                         "peak_blister_margin", "residual_ppm_exit", "t_max_C",
                                         "feasible"};
/// Bytes a case of a sweep takes: its figures and its status.
constexpr std::size_t kSweepBytesPerCase = std::size(kSweepColumns) * sizeof(double) + kStatusBytesPerRow;

/// Rows at `times` (61 from 0 to t_end when None; with zones 20 a zone),
/// with the dry time, the end and the first blister ((t, zone) or None), as
/// `solventsuite filmdry --times` gives them. A row the run reached has its
/// figures and, as its status, the warnings met by its time; a row after a
/// run that stopped has none, and says why.
py::tuple Simulate(const std::string& path, const py::dict& params, const py::object& timesInput)
{
    const filmdry::DryingParams run = ReadRun(path, params);
    const double tEnd = filmdry::EndTime(run);
    const bool zones = !run.zones.empty();
    const bool timesGiven = !timesInput.is_none();
    py::array_t<double, py::array::c_style | py::array::forcecast> given;
    if (timesGiven) {
        given = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(timesInput);
        if (!given || given.ndim() != 1) throw py::value_error("times must be a one-dimensional array of seconds");
    }
    const std::size_t n = timesGiven ? static_cast<std::size_t>(given.size())
                          : zones    ? static_cast<std::size_t>(kRowsPerZone - 1) * run.zones.size() + 1
                                     : std::size_t{kDefaultRows};
    const MemoryBudget budget("filmdry.simulate", n, kSimulateBytesPerRow);
    std::vector<double> times;
    budget.Allocate([&] {
        if (timesGiven)
            times.assign(given.data(), given.data() + given.size());
        else
            times = zones ? filmdry::ZoneTimes(run, kRowsPerZone) : filmdry::EvenTimes(tEnd, kDefaultRows);
    });
    RowTable table;
    std::vector<double*> out;
    budget.Allocate([&] {
        table.columns.emplace_back("t_s", py::array_t<double>(static_cast<py::ssize_t>(n), times.data()));
        for (std::size_t c = 0; c < std::size(kRowColumns) - (zones ? 0 : kLineColumns); ++c) {
            table.columns.emplace_back(kRowColumns[c], py::array_t<double>(static_cast<py::ssize_t>(n)));
            out.push_back(table.columns.back().second.mutable_data());
        }
    });
    RowStatus status({static_cast<py::ssize_t>(n)}, budget);

    filmdry::DryingResult result;
    StopFlag stop;
    RunWorkers(1, stop, [&](std::size_t) {
        result = filmdry::RunDrying(run, times, {}, {}, KeepGoingUntil(stop));
        std::vector<filmdry::DryingRow> rows;
        std::swap(rows, result.rows);  // the figures go into the columns; the rows are freed below
        status.Start(0, n);
        RowFaults faults(status);
        // The status of a reached row changes only when a warning's time is
        // passed: made anew then, not for every row.
        std::vector<double> warned;
        for (const filmdry::DryingWarning& warning : result.warnings) warned.push_back(warning.t);
        std::sort(warned.begin(), warned.end());
        std::size_t met = 0;
        std::string words;
        for (std::size_t k = 0; k < n; ++k) {
            if (k >= rows.size()) {
                for (double* column : out) column[k] = kNoValue;
                continue;
            }
            const filmdry::DryingRow& r = rows[k];
            const double values[] = {r.omega1Mean,     r.residual,    r.thickness,   r.T,
                                     r.omega1Surface,  r.flux,        r.blisterMargin, r.skinIndex,
                                     r.residualPpm,    r.residualMgM2, r.x,          double(r.zone)};
            for (std::size_t c = 0; c < out.size(); ++c) out[c][k] = values[c];
            if (met < warned.size() && warned[met] <= r.t) {
                while (met < warned.size() && warned[met] <= r.t) ++met;
                words = application::CompletedStatus(result, r.t);
            }
            if (r.blisterMargin >= 1) {
                faults.Add(k, application::RowStatus(result, r));  // boiling leads the warnings
            } else if (!words.empty()) {
                faults.Add(k, words);
            }
        }
        if (rows.size() < n) {
            const std::string stopped = application::StoppedStatus(result);
            for (std::size_t k = rows.size(); k < n; ++k) faults.Add(k, stopped);
        }
    });
    const py::object blister =
        result.blister ? py::object(py::make_tuple(result.blister->t, result.blister->zone)) : py::object(py::none());
    return py::make_tuple(table.ToPython(status), result.dryTime ? *result.dryTime : kNoValue, tEnd, blister);
}

/// The dry time [s]: NaN when not dry within t_end. ValueError, with the
/// run's status, when the run did not complete, even when the film was dry
/// before it stopped.
double DryTime(const std::string& path, const py::dict& params)
{
    const filmdry::DryingParams run = ReadRun(path, params);
    const double end[] = {filmdry::EndTime(run)};
    filmdry::DryingResult result;
    StopFlag stop;
    RunWorkers(1, stop, [&](std::size_t) { result = filmdry::RunDrying(run, end, {}, {}, KeepGoingUntil(stop)); });
    if (result.status != filmdry::RunStatus::Completed) throw py::value_error(application::StoppedStatus(result));
    return result.dryTime ? *result.dryTime : kNoValue;
}

/// Each case of `values` (one row a case, one column a key of `keys`) run to
/// t_end over the parameters, on `threads` threads (0: every core), as the
/// rows of `solventsuite filmdry --sweep` give them.
py::tuple Sweep(const std::string& path, const py::dict& params, const std::vector<std::string>& keys,
                const py::array_t<double, py::array::c_style | py::array::forcecast>& values, std::size_t threads)
{
    const filmdry::DryingParams base = ReadRun(path, params, false, keys);  // each case is checked as it runs
    std::vector<filmdry::NumberSetter> setters;
    for (const std::string& key : keys) {
        const std::optional<filmdry::NumberSetter> set = filmdry::FindNumberSetter(key);
        if (!set) throw py::value_error("'" + key + "' is not a numeric key of a filmdry document");
        // A zone the oven lacks fails every case alike: refused once, here.
        filmdry::DryingParams probe = base;
        (*set)(probe, 0.0);
        setters.push_back(*set);
    }
    if (values.ndim() != 2 || static_cast<std::size_t>(values.shape(1)) != keys.size())
        throw py::value_error("the cases must be a table of one column a key");
    const std::size_t n = static_cast<std::size_t>(values.shape(0));
    const MemoryBudget budget("filmdry.sweep", n, kSweepBytesPerCase);
    RowTable table;
    std::vector<double*> out;
    budget.Allocate([&] {
        for (const char* name : kSweepColumns) {
            table.columns.emplace_back(name, py::array_t<double>(static_cast<py::ssize_t>(n)));
            out.push_back(table.columns.back().second.mutable_data());
        }
    });
    RowStatus status({static_cast<py::ssize_t>(n)}, budget);
    const double* cells = values.data();
    // One case a chunk: cases differ in length, so each thread takes the next.
    const std::size_t chunk = threads == 0 ? 1 : std::max<std::size_t>(1, (n + threads - 1) / threads);
    StopFlag stop;
    const filmdry::Progress keepGoing = KeepGoingUntil(stop);
    ComputeRows(n, chunk, ChunkTime::Unbounded, status, stop, [&](std::size_t k, RowFaults& faults) {
        filmdry::DryingParams run = base;
        for (std::size_t a = 0; a < setters.size(); ++a) setters[a](run, cells[k * setters.size() + a]);
        const application::DryingCase c = application::RunDryingCase(run, keepGoing);
        out[0][k] = c.dryTime ? *c.dryTime : kNoValue;
        const double figures[] = {c.omega1Mean, c.residual, c.peakBlisterMargin, c.residualPpmExit, c.tMax,
                                  c.feasible ? 1.0 : 0.0};
        for (std::size_t f = 0; f < std::size(figures); ++f) out[f + 1][k] = c.computed ? figures[f] : kNoValue;
        if (!c.status.empty()) faults.Add(k, c.status);
    });
    return table.ToPython(status);
}

/// The fastest line speed from `min` to `max` [m/min] at which the oven
/// meets every given specification without blisters: (speed, residual ppm at
/// the exit, peak blister margin, the constraint binding above it or None,
/// runs). ValueError with the search's message when no speed is feasible.
py::tuple FastestLineSpeed(const std::string& path, const py::dict& params, double min, double max)
{
    const filmdry::DryingParams run = ReadRun(path, params, true, {}, true);
    std::optional<filmdry::LineSpeedSearch> search;
    StopFlag stop;
    RunWorkers(1, stop, [&](std::size_t) {
        search = filmdry::FastestLineSpeed(run, min, max, {}, 0, [&stop](int, int) { return !stop.Requested(); });
    });
    if (!search) throw py::value_error("the search for the fastest line speed was stopped");
    const py::object binding = search->binding ? py::object(py::str(*search->binding)) : py::object(py::none());
    return py::make_tuple(search->line_speed_m_min, search->residual_ppm_exit, search->peak_blister_margin, binding,
                          search->runs);
}

}  // namespace

void AddFilmdryRuns(py::module_& module)
{
    module.def("filmdry_simulate", &Simulate, py::arg("path"), py::arg("params"), py::arg("times"));
    module.def("filmdry_dry_time", &DryTime, py::arg("path"), py::arg("params"));
    module.def("filmdry_fastest_line_speed", &FastestLineSpeed, py::arg("path"), py::arg("params"), py::arg("min"),
               py::arg("max"));
    module.def("filmdry_sweep", &Sweep, py::arg("path"), py::arg("params"), py::arg("keys"), py::arg("values"),
               py::arg("threads"));
}

}  // namespace pymodule

/*
 * Fits chosen keys of a filmdry document to a measured curve and returns the outcome as a dict.
 * FitCurve takes the curve from CSV text or from columns, builds and checks the starting
 * parameters, then runs the fit on one worker. Fit errors are rethrown as InputError or
 * ResultError, the types RegisterErrors turns into ValueError.
 */
#include "filmdry_curve_fit.h"

#include <pybind11/stl.h>

#include "arguments.h"
#include "filmdry/model/curve_fit.h"
#include "filmdry/model/filmdry_document.h"
#include "filmdry_line.h"
#include "fit_result.h"
#include "program_parameters.h"
#include "row_runner.h"
#include "run_errors.h"

namespace py = pybind11;

namespace pymodule {

namespace {

/// The curve of `columns`: t_s, one quantity's column, and sigma or None.
filmdry::DryingCurve CurveOfColumns(const py::dict& columns)
{
    filmdry::DryingCurve curve;
    int quantities = 0;
    // Every quantity is tried and counted instead of stopping at the first, so that two measured
    // columns are refused below, not silently reduced to one.
    for (const filmdry::CurveQuantity q :
         {filmdry::CurveQuantity::Mass, filmdry::CurveQuantity::Residual, filmdry::CurveQuantity::Omega1Mean}) {
        const std::string name(filmdry::CurveColumn(q));
        if (!columns.contains(name)) continue;
        curve.quantity = q;
        curve.value = FitColumn(columns[name.c_str()], name.c_str());
        ++quantities;
    }
    if (quantities != 1 || !columns.contains("t_s"))
        throw py::value_error("a curve's columns are t_s and one of mass_g_m2, residual_g_per_g or omega1_mean, "
                              "with sigma optional");
    // Exactly one quantity is known to be present here, so anything besides it, t_s and sigma is a
    // stray name, such as a misspelled "sigma".
    for (const auto& [key, value] : columns) {
        const std::string name = py::str(key);
        if (name != "t_s" && name != "sigma" && name != filmdry::CurveColumn(curve.quantity))
            throw py::value_error("'" + name + "' is not a column of a drying curve");
    }
    curve.t = FitColumn(columns["t_s"], "t_s");
    if (columns.contains("sigma") && !columns["sigma"].is_none()) curve.sigma = FitColumn(columns["sigma"], "sigma");
    // An empty sigma means none was given and passes. Otherwise 10 times need 10 values and 10
    // sigmas.
    if (curve.value.size() != curve.t.size() || (!curve.sigma.empty() && curve.sigma.size() != curve.t.size()))
        throw py::value_error("t_s, the measured column (and sigma) must be of the same length");
    return curve;
}

/// Fits `keys` of the document at `path` (none when empty) under `params`
/// to the curve: `text`, a CSV named `name`, or else `columns`.
py::dict FitCurve(const py::object& text, const std::string& name, const py::object& columns,
                  const std::vector<std::string>& keys, const std::string& path, const py::dict& params)
{
    filmdry::DryingCurve curve;
    try {
        // The name is used only with text; columns are read only when text is None.
        curve = text.is_none() ? CurveOfColumns(columns) : filmdry::ParseDryingCurve(text.cast<std::string>(), name);
    } catch (const suite::fit::FitInputError& e) {
        throw application::InputError(e.what());
    }
    application::Parameters p = ReadArguments(application::FilmdryDocument(), params, path);
    p.SettleTables({});
    const filmdry::DryingParams start = application::ReadDryingParams(p);
    // The starting point is validated before the worker starts, so a bad parameter is refused
    // without running a fit.
    p.Check([&start] { filmdry::Validate(start); });
    filmdry::CurveFit fit;
    StopFlag stop;
    try {
        // The worker handles only C++ values; the Python dict is built after RunWorkers returns.
        // The callback yields false once a stop is requested, which tells the fit to end.
        RunWorkers(1, stop, [&](std::size_t) {
            fit = filmdry::FitDryingCurve(start, curve, keys, [&stop] { return !stop.Requested(); });
        });
    } catch (const suite::fit::FitInputError& e) {
        throw application::InputError(e.what());
    } catch (const suite::fit::NoFitError& e) {
        throw application::ResultError(std::string("no fit: ") + e.what());
    }
    py::dict result = FitResultDict(fit.keys, fit.fit, fit.warnings);
    result["quantity"] = std::string(filmdry::CurveColumn(fit.quantity));
    return result;
}

}  // namespace

void AddFilmdryCurveFit(py::module_& module)
{
    // No argument has a default, so the caller must pass all six, with None for text when the
    // curve comes as columns.
    module.def("filmdry_fit_curve", &FitCurve, py::arg("text"), py::arg("name"), py::arg("columns"), py::arg("keys"),
               py::arg("path"), py::arg("params"), "(text, name, columns, keys, path, params) -> dict; see the package.");
}

}  // namespace pymodule

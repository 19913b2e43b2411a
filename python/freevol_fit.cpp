/*
 * Fits the parameters chosen by keys to measured columns, starting from params, and returns the
 * answer as a dict. Python input is converted first, so that the fit itself works on plain C++
 * data with the GIL released. Its two kinds of failure are translated into the module's own
 * errors.
 */
#include "freevol_fit.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "arguments.h"
#include "fit_result.h"
#include "freevol/model/diffusion_fit.h"
#include "program_parameters.h"
#include "run_errors.h"

namespace py = pybind11;

namespace pymodule {

namespace {

py::dict Fit(const py::object& T, const py::object& omega1, const py::object& D, const std::vector<std::string>& keys,
             const py::object& sigma, bool selfDiffusion, const py::dict& params)
{
    freevol::FitData data;
    data.T = FitColumn(T, "T");
    data.omega1 = FitColumn(omega1, "omega1");
    data.D = FitColumn(D, "D");
    // An empty sigmaLnD stands for no sigma, and the length check below passes over it; an empty
    // array therefore counts as None does.
    if (!sigma.is_none()) data.sigmaLnD = FitColumn(sigma, "sigma");
    data.selfDiffusion = selfDiffusion;
    if (data.T.size() != data.D.size() || data.omega1.size() != data.D.size() ||
        (!data.sigmaLnD.empty() && data.sigmaLnD.size() != data.D.size()))
        throw py::value_error("T, omega1, D (and sigma) must be of the same length");
    const freevol::FreeVolumeParams start =
        application::FreevolParameters(ReadArguments(application::FreevolDocument(), params));
    freevol::DiffusionFit fit;
    try {
        // Unwinding ends this scope before a catch block runs, so the GIL is held again when the
        // errors are translated.
        py::gil_scoped_release release;
        fit = freevol::FitDiffusion(start, data, keys);
    } catch (const freevol::FitInputError& e) {
        throw application::InputError(e.what());
    } catch (const freevol::NoFitError& e) {
        throw application::ResultError(std::string("no fit: ") + e.what());
    }
    return FitResultDict(fit.keys, fit.fit, fit.warnings);
}

}  // namespace

void AddFreevolFit(py::module_& module)
{
    module.def("freevol_fit", &Fit, py::arg("T"), py::arg("omega1"), py::arg("D"), py::arg("keys"), py::arg("sigma"),
               py::arg("self_diffusion"), py::arg("params"), "(T, omega1, D, keys, sigma, self_diffusion, params) -> dict; see the package.");
}

}  // namespace pymodule

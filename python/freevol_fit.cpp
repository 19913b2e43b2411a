#include "freevol_fit.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "arguments.h"
#include "freevol/model/diffusion_fit.h"
#include "program_parameters.h"
#include "run_errors.h"

namespace py = pybind11;

namespace pymodule {

namespace {

using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;

std::vector<double> ColumnOf(const py::object& input, const char* name)
{
    const Column column = Column::ensure(input);
    if (!column || column.ndim() != 1) throw py::value_error(std::string(name) + " must be a one-dimensional array of numbers");
    return {column.data(), column.data() + column.size()};
}

py::object Optional(const std::optional<double>& value) { return value ? py::object(py::float_(*value)) : py::none(); }

/// A p×p matrix as numpy, NaN where it has no value.
py::array_t<double> MatrixOf(const std::vector<double>& values, std::size_t p)
{
    py::array_t<double> out({static_cast<py::ssize_t>(p), static_cast<py::ssize_t>(p)});
    std::copy(values.begin(), values.end(), out.mutable_data());
    return out;
}

py::dict Fit(const py::object& T, const py::object& omega1, const py::object& D, const std::vector<std::string>& keys,
             const py::object& sigma, bool selfDiffusion, const py::dict& params)
{
    freevol::FitData data;
    data.T = ColumnOf(T, "T");
    data.omega1 = ColumnOf(omega1, "omega1");
    data.D = ColumnOf(D, "D");
    if (!sigma.is_none()) data.sigmaLnD = ColumnOf(sigma, "sigma");
    data.selfDiffusion = selfDiffusion;
    if (data.T.size() != data.D.size() || data.omega1.size() != data.D.size() ||
        (!data.sigmaLnD.empty() && data.sigmaLnD.size() != data.D.size()))
        throw py::value_error("T, omega1, D (and sigma) must be of the same length");
    const freevol::FreeVolumeParams start =
        application::FreevolParameters(ReadArguments(application::FreevolDocument(), params));
    freevol::DiffusionFit fit;
    try {
        py::gil_scoped_release release;
        fit = freevol::FitDiffusion(start, data, keys);
    } catch (const freevol::FitInputError& e) {
        throw application::InputError(e.what());
    } catch (const freevol::NoFitError& e) {
        throw application::ResultError(std::string("no fit: ") + e.what());
    }
    const std::size_t p = fit.keys.size();
    py::dict values;
    py::list order;
    for (const freevol::FittedKey& key : fit.keys) {
        py::dict entry;
        entry["value"] = key.value;
        entry["stderr"] = Optional(key.standardError);
        entry["ci95"] = key.interval95 ? py::object(py::make_tuple((*key.interval95)[0], (*key.interval95)[1])) : py::none();
        values[py::str(key.key)] = entry;
        order.append(key.key);
    }
    const auto matrix = [p](const suite::fit::DenseMatrix& m) {
        return MatrixOf(m.empty() ? std::vector<double>(p * p, std::nan("")) : m.values, p);
    };
    py::dict result;
    result["keys"] = order;
    result["fit"] = values;
    result["covariance"] = matrix(fit.fit.covariance);
    result["correlation"] = matrix(fit.fit.correlation);
    result["residuals"] = py::array_t<double>(static_cast<py::ssize_t>(fit.fit.residuals.size()), fit.fit.residuals.data());
    result["rms"] = fit.fit.rms;
    result["max_residual"] = fit.fit.largestResidual;
    result["points"] = fit.fit.residuals.size();
    result["iterations"] = fit.fit.iterations;
    result["warnings"] = fit.warnings;
    return result;
}

}  // namespace

void AddFreevolFit(py::module_& module)
{
    module.def("freevol_fit", &Fit, py::arg("T"), py::arg("omega1"), py::arg("D"), py::arg("keys"), py::arg("sigma"),
               py::arg("self_diffusion"), py::arg("params"), "(T, omega1, D, keys, sigma, self_diffusion, params) -> dict; see the package.");
}

}  // namespace pymodule

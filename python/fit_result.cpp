/*
 * Turns Python input into plain vectors for a fit, and the fit's answer back into a dict.
 * FitColumn serves before a fit and FitResultDict after it; both handle Python objects, so the
 * caller must hold the GIL. What the fit could not give becomes None for a single value and NaN
 * throughout for a matrix.
 */
#include "fit_result.h"

#include <cmath>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

namespace py = pybind11;

namespace pymodule {

namespace {

py::object Optional(const std::optional<double>& value) { return value ? py::object(py::float_(*value)) : py::none(); }

/// A p×p matrix as numpy, NaN where it has no value.
py::array_t<double> MatrixOf(const std::vector<double>& values, std::size_t p)
{
    py::array_t<double> out({static_cast<py::ssize_t>(p), static_cast<py::ssize_t>(p)});
    // Copies values.size() doubles unchecked, so values must hold exactly p·p of them, row by row:
    // for p = 2, element 2 lands at [1, 0].
    std::copy(values.begin(), values.end(), out.mutable_data());
    return out;
}

}  // namespace

std::vector<double> FitColumn(const py::object& input, const char* name)
{
    using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;
    // ensure gives a null array, with Python's error cleared, when the input cannot be converted.
    // c_style makes the elements contiguous, which the pointer range returned below relies on.
    const Column column = Column::ensure(input);
    if (!column || column.ndim() != 1) throw py::value_error(std::string(name) + " must be a one-dimensional array of numbers");
    return {column.data(), column.data() + column.size()};
}

py::dict FitResultDict(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                       const std::vector<std::string>& warnings)
{
    const std::size_t p = keys.size();
    py::dict values;
    py::list order;
    for (const suite::fit::FittedKey& key : keys) {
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
    result["covariance"] = matrix(fit.covariance);
    result["correlation"] = matrix(fit.correlation);
    // Without a base object numpy copies the data, so the dict may outlive fit.
    result["residuals"] = py::array_t<double>(static_cast<py::ssize_t>(fit.residuals.size()), fit.residuals.data());
    result["rms"] = fit.rms;
    result["max_residual"] = fit.largestResidual;
    result["points"] = fit.residuals.size();
    result["iterations"] = fit.iterations;
    result["warnings"] = warnings;
    return result;
}

}  // namespace pymodule

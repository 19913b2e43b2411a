#pragma once

#include <pybind11/pybind11.h>

// filmdry's keys fitted to a measured drying curve, given as the text of its
// CSV or as columns: the fit runs on a worker, Ctrl+C stops it.

namespace pymodule {

void AddFilmdryCurveFit(pybind11::module_& module);

}  // namespace pymodule

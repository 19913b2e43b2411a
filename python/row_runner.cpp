#include "row_runner.h"

#include <algorithm>

#include <pybind11/stl.h>

namespace py = pybind11;

namespace pymodule {

namespace {

constexpr std::size_t kRowsPerThread = 16384;

}  // namespace

void RowFaults::Add(std::size_t row, const std::string& message)
{
    auto found = std::find(messages_.begin(), messages_.end(), message);
    if (found == messages_.end()) found = messages_.insert(found, message);
    codes_[row] = static_cast<std::uint16_t>(found - messages_.begin() + 1);
}

RowInputs::RowInputs(const py::object& firstInput, const py::object& secondInput)
{
    const py::module_ numpy = py::module_::import("numpy");
    const py::object asarray = numpy.attr("asarray");
    const py::object float64 = numpy.attr("float64");
    const py::tuple both = numpy.attr("broadcast_arrays")(asarray(firstInput, float64), asarray(secondInput, float64));
    first = py::array_t<double, py::array::c_style>::ensure(both[0]);
    second = py::array_t<double, py::array::c_style>::ensure(both[1]);
    shape.assign(first.shape(), first.shape() + first.ndim());
    size = static_cast<std::size_t>(first.size());
}

py::array_t<double> RowInputs::NewColumn() const { return py::array_t<double>(shape); }

py::tuple RowTable::ToPython() const
{
    py::list names, arrays;
    for (const auto& [name, array] : columns) {
        names.append(name);
        arrays.append(array);
    }
    return py::make_tuple(names, arrays, codes, messages);
}

void MergeFaults(std::vector<RowRange>& ranges, std::uint16_t* codes, std::vector<std::string>& messages)
{
    for (RowRange& range : ranges)
        if (range.error) std::rethrow_exception(range.error);
    for (RowRange& range : ranges) {
        const std::vector<std::string>& own = range.faults.Messages();
        if (own.empty()) continue;
        std::vector<std::uint16_t> renumbered;
        for (const std::string& message : own) {
            auto found = std::find(messages.begin(), messages.end(), message);
            if (found == messages.end()) found = messages.insert(found, message);
            renumbered.push_back(static_cast<std::uint16_t>(found - messages.begin() + 1));
        }
        for (std::size_t row = range.begin; row < range.end; ++row)
            if (codes[row] != 0) codes[row] = renumbered[codes[row] - 1u];
    }
}

std::size_t ThreadsFor(std::size_t n)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(n / kRowsPerThread, 1, cores);
}

}  // namespace pymodule

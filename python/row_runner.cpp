/*
 * Turns the two inputs into contiguous buffers of one shape, numbers the messages of failed rows,
 * and hands the finished table to Python. Threads report faults through a RowFaults of their own
 * into one shared MessageList, which gives equal messages the same code.
 */
#include "row_runner.h"

#include <pybind11/stl.h>

namespace py = pybind11;

namespace pymodule {

std::uint16_t MessageList::CodeOf(const std::string& message)
{
    const std::lock_guard lock(mutex_);
    auto found = std::find(messages_.begin(), messages_.end(), message);
    if (found == messages_.end()) found = messages_.insert(found, message);
    return static_cast<std::uint16_t>(found - messages_.begin() + 1);
}

void RowFaults::Add(std::size_t row, const std::string& message)
{
    // The code is tested as well as the text: last_ starts out empty and would match an empty
    // first message. A repeated message gets by without the shared lock.
    if (lastCode_ == 0 || message != last_) {
        lastCode_ = messages_.CodeOf(message);
        last_ = message;
    }
    codes_[row] = lastCode_;
}

RowInputs::RowInputs(const py::object& firstInput, const py::object& secondInput)
{
    const py::module_ numpy = py::module_::import("numpy");
    const py::object asarray = numpy.attr("asarray");
    const py::object float64 = numpy.attr("float64");
    const py::tuple both = numpy.attr("broadcast_arrays")(asarray(firstInput, float64), asarray(secondInput, float64));
    // Broadcasting can yield views that repeat one element in memory, so both are made contiguous
    // before rows index them directly.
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

}  // namespace pymodule

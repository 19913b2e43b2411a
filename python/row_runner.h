#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

// Computes the rows of a table on the machine's cores with the GIL released,
// and collects each row's status: 0 where it was computed, else the number of
// its message in the table's list of messages (from 1).

namespace pymodule {

/// The faults of the rows one thread computes: their messages, each once.
class RowFaults {
public:
    explicit RowFaults(std::uint16_t* codes) : codes_(codes) {}

    /// Row `row` has no result, for the reason `message`.
    void Add(std::size_t row, const std::string& message);

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::uint16_t* codes_;
    std::vector<std::string> messages_;
};

/// The inputs of a two-input table, broadcast against each other as numpy
/// does and laid out contiguously, and arrays of their shape for the results.
struct RowInputs {
    RowInputs(const pybind11::object& first, const pybind11::object& second);

    /// A new array of the inputs' shape.
    pybind11::array_t<double> NewColumn() const;

    pybind11::array_t<double, pybind11::array::c_style> first, second;
    std::vector<pybind11::ssize_t> shape;
    std::size_t size = 0;
};

/// A computed table as the Python side takes it: the columns by name, in
/// order, then each row's status code and the messages the codes number.
struct RowTable {
    std::vector<std::pair<std::string, pybind11::array_t<double>>> columns;
    pybind11::array_t<std::uint16_t> codes;
    std::vector<std::string> messages;

    pybind11::tuple ToPython() const;
};

/// The rows [begin, end) one thread computes, and their faults.
struct RowRange {
    std::size_t begin, end;
    RowFaults faults;
    std::exception_ptr error;
};

/// Numbers the messages of every range's faults into `messages` (from 1),
/// rewrites `codes` to match and rethrows the first error a range met.
void MergeFaults(std::vector<RowRange>& ranges, std::uint16_t* codes, std::vector<std::string>& messages);

/// How many threads share `n` rows: one per core, each with enough rows to
/// be worth starting.
std::size_t ThreadsFor(std::size_t n);

/// Splits rows [0, n) among the cores and calls compute(row, faults) for each
/// with the GIL released; `codes` (n of them, zero) gets each row's status.
template <class Compute>
void ComputeRows(std::size_t n, std::uint16_t* codes, std::vector<std::string>& messages, const Compute& compute)
{
    const std::size_t threads = ThreadsFor(n);
    std::vector<RowRange> ranges;
    for (std::size_t t = 0; t < threads; ++t)
        ranges.push_back({n * t / threads, n * (t + 1) / threads, RowFaults(codes), nullptr});
    {
        pybind11::gil_scoped_release release;
        const auto run = [&compute](RowRange& range) {
            try {
                for (std::size_t row = range.begin; row < range.end; ++row) compute(row, range.faults);
            } catch (...) {
                range.error = std::current_exception();
            }
        };
        std::vector<std::thread> helpers;
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(run, std::ref(ranges[t]));
        run(ranges[0]);
        for (std::thread& helper : helpers) helper.join();
    }
    MergeFaults(ranges, codes, messages);
}

}  // namespace pymodule

#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

// Computes the rows of a table on the machine's cores with the GIL released,
// and keeps each row's status: 0 where it was computed, else the number of its
// message in the table's list of messages (from 1).

namespace pymodule {

/// The messages of a table's faults, each once, shared by its threads.
class MessageList {
public:
    /// The number of `message`, from 1, added when it is new.
    std::uint16_t CodeOf(const std::string& message);

    std::vector<std::string> Take() { return std::move(messages_); }

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
};

/// Where one thread records the faults of its rows. Rows fail alike in runs,
/// so the last message's code is kept at hand.
class RowFaults {
public:
    RowFaults(MessageList& messages, std::uint16_t* codes) : messages_(messages), codes_(codes) {}

    /// Row `row` has no result, for the reason `message`.
    void Add(std::size_t row, const std::string& message);

private:
    MessageList& messages_;
    std::uint16_t* codes_;
    std::string last_;
    std::uint16_t lastCode_ = 0;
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

/// Calls compute(row, faults) for rows [0, n) with the GIL released, on as
/// many threads as there are cores, each taking `chunk` rows at a time;
/// `codes` (n of them, zero) gets each row's status, `messages` what they
/// number. An exception other than what `compute` records is rethrown.
template <class Compute>
void ComputeRows(std::size_t n, std::size_t chunk, std::uint16_t* codes, std::vector<std::string>& messages,
                 const Compute& compute)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::clamp<std::size_t>((n + chunk - 1) / chunk, 1, cores);
    MessageList list;
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(threads);
    {
        pybind11::gil_scoped_release release;
        const auto run = [&](std::size_t thread) {
            RowFaults faults(list, codes);
            try {
                for (std::size_t begin = next.fetch_add(chunk); begin < n; begin = next.fetch_add(chunk))
                    for (std::size_t row = begin; row < std::min(begin + chunk, n); ++row) compute(row, faults);
            } catch (...) {
                errors[thread] = std::current_exception();
                next = n;
            }
        };
        std::vector<std::thread> helpers;
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(run, t);
        run(0);
        for (std::thread& helper : helpers) helper.join();
    }
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
    messages = list.Take();
}

}  // namespace pymodule

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "row_chunks.h"

// How the module's long calls run: on worker threads with the GIL released,
// while the calling thread runs Python's signal handlers, so that Ctrl+C
// stops them within a fraction of a second; their arrays reserved before any
// work; and the rows of a table computed on the machine's cores, each with
// its status.

namespace pymodule {

/// Requested when a call is to end without its results: a signal handler
/// raised (KeyboardInterrupt) or a worker failed. Its workers look at it as
/// they go (between chunks of rows, in filmdry's Progress) and return early.
using suite::StopFlag;

/// What a worker throws to leave its work once `stop` is requested, from
/// code that has no way of returning early (a model's pass over rows).
struct Stopped {};

/// Runs work(worker) for each worker in [0, workers), each on a thread of its
/// own, with the GIL released. The calling thread, which holds the GIL, waits
/// for them, waking every 50 ms to run Python's signal handlers
/// (PyErr_CheckSignals). When a handler raises (Ctrl+C's KeyboardInterrupt),
/// `stop` is requested, the workers are joined, and that exception is thrown
/// as pybind11::error_already_set. A worker's exception requests `stop` too,
/// and the first one is rethrown once all are joined. The workers must not
/// touch Python objects. Every long call of the module runs through here.
void RunWorkers(std::size_t workers, StopFlag& stop, const std::function<void(std::size_t worker)>& work);

/// Runs `work` on the calling thread with the GIL released, without a look
/// at the signals: for work of a few milliseconds at most, which a thread
/// would cost more than (starting one takes tens of microseconds).
void RunBriefly(const std::function<void()>& work);

/// The memory of a call's arrays, estimated before they are made: `rows`
/// rows of `bytesPerRow` bytes.
class MemoryBudget {
public:
    /// Raises MemoryError (naming the call, the rows and the bytes) when that
    /// much memory cannot be allocated now, before anything is computed.
    MemoryBudget(std::string call, std::size_t rows, std::size_t bytesPerRow);

    /// make(), with an allocation that fails in it (numpy's MemoryError,
    /// std::bad_alloc) raised as the same MemoryError.
    template <class Make>
    auto Allocate(const Make& make) const -> decltype(make())
    {
        try {
            return make();
        } catch (const pybind11::error_already_set& e) {
            if (!e.matches(PyExc_MemoryError)) throw;
        } catch (const std::bad_alloc&) {
        }
        Fail();
    }

    [[noreturn]] void Fail() const;

private:
    std::string call_;
    std::size_t rows_;
    double bytes_;
};

/// Bytes a row's status takes: its str object's pointer.
constexpr std::size_t kStatusBytesPerRow = sizeof(void*);

/// The messages of a table's statuses, each once, numbered from 1, shared by
/// its threads.
class MessageList {
public:
    /// The number of `message`, from 1, added when it is new.
    std::uint32_t CodeOf(const std::string& message);

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
    std::unordered_map<std::string, std::uint32_t> codes_;
};

/// The status column of a table, as Python gets it: an array of str objects
/// (numpy's object dtype) with one str for each message, shared by every row
/// that has it, and the empty str shared by the rows computed without a word:
/// 8 bytes a row, however long the messages.
///
/// The workers fill it without the GIL: Start() gives the rows of a chunk
/// the empty str (a reference not yet counted), and a row with a message
/// then holds the message's number in `messages`, tagged (odd, where an
/// object's address is even). Finish() then, with the GIL, adds the empty
/// str's rows to its references (as as many Py_INCREFs would) and, when there
/// are messages, puts each one's str in place of its number. So the writing
/// of every row is the workers', in parallel, and each row's memory is
/// written before it is read (reading a fresh page first maps it twice).
class RowStatus {
public:
    /// The status of rows of `shape`, none set. The column is allocated here,
    /// before the rows are computed (MemoryError as `budget`'s).
    RowStatus(const std::vector<pybind11::ssize_t>& shape, const MemoryBudget& budget);
    /// An unfinished column (the call failed) is emptied before it is freed.
    ~RowStatus();
    RowStatus(const RowStatus&) = delete;
    RowStatus& operator=(const RowStatus&) = delete;

    /// Rows [begin, end) are computed without a word, until SetCode says
    /// otherwise (from any thread, once for each row, before its SetCode).
    void Start(std::size_t begin, std::size_t end);
    /// Row `row` has message number `code` (from any thread).
    void SetCode(std::size_t row, std::uint32_t code);

    /// The column, with the GIL held, once the rows are computed. A row never
    /// started nor set is computed without a word.
    pybind11::array Finish();

    MessageList messages;

private:
    pybind11::array column_;
    PyObject** cells_ = nullptr;
    std::size_t size_ = 0;
    pybind11::str empty_;
    std::atomic<std::size_t> startedRows_{0};
    std::atomic<bool> anyMessage_{false};
    bool finished_ = false;
};

/// Where one thread records the statuses of its rows. Rows fail alike in
/// runs, so the last message's code is kept at hand.
class RowFaults {
public:
    explicit RowFaults(RowStatus& status) : status_(status) {}

    /// Row `row` has no result, for the reason `message` (or a warning beside it).
    void Add(std::size_t row, const std::string& message);

private:
    RowStatus& status_;
    std::string last_;
    std::uint32_t lastCode_ = 0;
};

/// The inputs of a two-input table, broadcast against each other as numpy
/// does and laid out contiguously, and arrays of their shape for the results.
struct RowInputs {
    /// Reserves, before the inputs are copied, the memory of the two inputs,
    /// `resultColumns` columns and the status for the rows of `call`.
    RowInputs(const pybind11::object& first, const pybind11::object& second, const char* call,
              std::size_t resultColumns);

    /// A new array of the inputs' shape (MemoryError as the budget's).
    pybind11::array_t<double> NewColumn() const;

    std::vector<pybind11::ssize_t> shape;
    std::size_t size = 0;
    MemoryBudget budget;
    pybind11::array_t<double, pybind11::array::c_style> first, second;

private:
    RowInputs(const pybind11::tuple& broadcast, const char* call, std::size_t resultColumns);
};

/// A computed table as the Python side takes it: the columns by name, in
/// order, then the status column.
struct RowTable {
    std::vector<std::pair<std::string, pybind11::array_t<double>>> columns;

    /// (names, columns, status) for solventsuite.Table.
    pybind11::tuple ToPython(RowStatus& status) const;
};

/// How long a chunk of rows may take.
enum class ChunkTime {
    Brief,      ///< milliseconds: a table of one chunk runs through RunBriefly
    Unbounded,  ///< (a drying run) always on workers, through RunWorkers
};

/// Calls compute(row, faults) for rows [0, n) through RunWorkers, on as many
/// threads as there are cores, each taking `chunk` rows at a time and
/// recording its rows' statuses in `status`. The workers stop between chunks
/// once `stop` is requested (also visible to `compute`). An exception
/// `compute` throws is rethrown.
template <class Compute>
void ComputeRows(std::size_t n, std::size_t chunk, ChunkTime time, RowStatus& status, StopFlag& stop,
                 const Compute& compute)
{
    suite::RowChunks chunks(chunk);
    chunks.Reset(n);
    const auto work = [&](std::size_t) {
        RowFaults faults(status);
        chunks.Take(
            [&](std::size_t, std::size_t begin, std::size_t end) {
                status.Start(begin, end);
                for (std::size_t row = begin; row < end; ++row) compute(row, faults);
            },
            &stop);
    };
    if (time == ChunkTime::Brief && n <= chunk) return RunBriefly([&] { work(0); });
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    RunWorkers(std::clamp<std::size_t>((n + chunk - 1) / chunk, 1, cores), stop, work);
}

template <class Compute>
void ComputeRows(std::size_t n, std::size_t chunk, ChunkTime time, RowStatus& status, const Compute& compute)
{
    StopFlag stop;
    ComputeRows(n, chunk, time, status, stop, compute);
}

}  // namespace pymodule

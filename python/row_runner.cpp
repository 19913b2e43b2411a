/*
 * Runs computations with the GIL released and hands their columns, with a status for each row, to
 * Python. A table call builds RowInputs, which checks the memory budget before it makes full-size
 * arrays, and then a RowStatus. Workers write status cells without the GIL, as message numbers or
 * uncounted pointers, because they may not create or count Python objects. Once they are done,
 * ToPython has Finish turn the cells into real references.
 */
#include "row_runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <pybind11/stl.h>

#include "worker_threads.h"

namespace py = pybind11;

namespace pymodule {

namespace {

/// How often the calling thread runs Python's signal handlers while its
/// workers compute.
constexpr std::chrono::milliseconds kSignalInterval{50};

/// 1234567 as "1,234,567".
std::string Grouped(unsigned long long value)
{
    std::string digits = std::to_string(value);
    // The position is signed so that the loop can end below zero: 1234567 gets commas at 4, then
    // at 1, while three digits start at 0 and get none.
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

/// 23200000000 as "23.2 GB".
std::string Sized(double bytes)
{
    const char* const units[] = {"bytes", "kB", "MB", "GB", "TB", "PB"};
    int unit = 0;
    while (bytes >= 1000.0 && unit < 5) {
        bytes /= 1000.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, units[unit]);
    return text;
}

}  // namespace

void RunWorkers(std::size_t workers, StopFlag& stop, const std::function<void(std::size_t)>& work)
{
    suite::WorkerThreads threads(stop);
    // The join comes before any throw, since the workers still use stop and work, which belong to
    // the caller. Releasing the GIL meanwhile lets other Python threads go on.
    const auto joinAll = [&] {
        const py::gil_scoped_release release;
        threads.Join();
    };
    try {
        threads.Start(workers, work);
    } catch (...) {
        // A thread that could not start: the others stop, then the error.
        stop.Request();
        joinAll();
        throw;
    }
    bool interrupted = false;
    for (;;) {
        bool done = false;
        {
            const py::gil_scoped_release release;
            done = threads.WaitFor(kSignalInterval);
        }
        if (done) break;
        if (PyErr_CheckSignals() != 0) {
            // The handler's exception stays set on this thread until thrown.
            interrupted = true;
            stop.Request();
            break;
        }
    }
    joinAll();
    // A signal handler's exception takes precedence over a worker's error, which is then not
    // rethrown.
    if (interrupted) throw py::error_already_set();
    threads.RethrowFirstError();
}

void RunBriefly(const std::function<void()>& work)
{
    const py::gil_scoped_release release;
    work();
}

MemoryBudget::MemoryBudget(std::string call, std::size_t rows, std::size_t bytesPerRow)
    : call_(std::move(call)), rows_(rows), bytes_(static_cast<double>(rows) * static_cast<double>(bytesPerRow))
{
    // A block of the whole size, taken and given back untouched: with the
    // kernel's overcommit only its address space is asked for, which is what
    // a limit (ulimit -v) or a heuristic refusal of an impossible size sees.
    if (bytesPerRow != 0 && rows > std::numeric_limits<std::size_t>::max() / bytesPerRow) Fail();
    const std::size_t bytes = rows * bytesPerRow;
    // malloc(0) may return null, which would read as a failure, yet a table without rows is valid.
    if (bytes == 0) return;
    void* probe = std::malloc(bytes);
    if (probe == nullptr) Fail();
    std::free(probe);
}

void MemoryBudget::Fail() const
{
    const bool countable = bytes_ < 1e19;  // within unsigned long long
    const std::string message = call_ + ": " + Grouped(rows_) + (rows_ == 1 ? " row needs " : " rows need ") +
                                Sized(bytes_) +
                                (countable ? " (" + Grouped(static_cast<unsigned long long>(bytes_)) + " bytes)" : "") +
                                " for their arrays, more memory than can be allocated; nothing was computed";
    PyErr_SetString(PyExc_MemoryError, message.c_str());
    throw py::error_already_set();
}

std::uint32_t MessageList::CodeOf(const std::string& message)
{
    const std::lock_guard lock(mutex_);
    // Numbers start at 1 so that 0 stays free: RowFaults takes it as no message yet, and Finish
    // keeps the empty str in that slot.
    const auto [found, added] = codes_.try_emplace(message, static_cast<std::uint32_t>(messages_.size() + 1));
    if (added) messages_.push_back(message);
    return found->second;
}

namespace {

// Code 3 is stored as 7, shifted left by one with the low bit set, and CodeOfTag shifts it back to
// 3. A null cell does not count as tagged.
PyObject* Tagged(std::uint32_t code) { return reinterpret_cast<PyObject*>((std::uintptr_t{code} << 1) | 1); }
bool IsTagged(const PyObject* cell) { return (reinterpret_cast<std::uintptr_t>(cell) & 1) != 0; }
std::uint32_t CodeOfTag(const PyObject* cell)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(cell) >> 1);
}

}  // namespace

RowStatus::RowStatus(const std::vector<py::ssize_t>& shape, const MemoryBudget& budget) : empty_("")
{
    // numpy fills a new object array with null pointers: no row set.
    column_ = budget.Allocate([&] { return py::array(py::dtype("O"), shape); });
    cells_ = static_cast<PyObject**>(column_.mutable_data());
    size_ = static_cast<std::size_t>(column_.size());
}

// column_ is released after this body, so the nulls are in place by then. After Finish the caller
// shares the array, and its cells must stay.
RowStatus::~RowStatus()
{
    // Tags and uncounted references are no objects: numpy is to free nulls.
    if (!finished_ && cells_ != nullptr) std::fill_n(cells_, size_, nullptr);
}

void RowStatus::SetCode(std::size_t row, std::uint32_t code)
{
    cells_[row] = Tagged(code);
    // Reading first means that, once the flag is set, failing rows no longer write to memory all
    // threads share.
    if (!anyMessage_.load(std::memory_order_relaxed)) anyMessage_.store(true, std::memory_order_relaxed);
}

void RowStatus::Start(std::size_t begin, std::size_t end)
{
    std::fill(cells_ + begin, cells_ + end, empty_.ptr());
    startedRows_.fetch_add(end - begin, std::memory_order_relaxed);
}

// Call it once, after the workers are done: a second call would count the empty str's rows again.
py::array RowStatus::Finish()
{
    // The strs first: making them is all that can fail.
    const std::vector<std::string>& texts = messages.Messages();
    std::vector<py::str> strings;
    strings.reserve(texts.size() + 1);
    strings.push_back(empty_);
    for (const std::string& text : texts) strings.emplace_back(text);
    PyObject* const empty = empty_.ptr();
    std::size_t emptyRows = size_;
    // With no message and all rows started, each cell already holds the empty str, so the loop is
    // skipped and size_ references are added. Otherwise the loop counts them: 5 rows, one with a
    // message, give 4.
    if (anyMessage_.load() || startedRows_.load() != size_) {
        emptyRows = 0;
        for (std::size_t row = 0; row < size_; ++row) {
            PyObject*& cell = cells_[row];
            if (cell == nullptr) cell = empty;
            if (cell == empty) {
                ++emptyRows;
            } else if (IsTagged(cell)) {
                cell = strings[CodeOfTag(cell)].ptr();
                // strings gives up its own references on return, so each cell needs one of its
                // own.
                Py_INCREF(cell);
            }
        }
    }
    // The empty str's references, all at once (no effect on an immortal
    // str, as Py_INCREF).
    Py_SET_REFCNT(empty, Py_REFCNT(empty) + static_cast<Py_ssize_t>(emptyRows));
    // From here the cells hold counted references, which the destructor must not overwrite with
    // nulls.
    finished_ = true;
    return column_;
}

void RowFaults::Add(std::size_t row, const std::string& message)
{
    // The test for 0 matters when the first message is empty: it equals the initial last_ and
    // would otherwise be recorded under code 0.
    if (lastCode_ == 0 || message != last_) {
        lastCode_ = status_.messages.CodeOf(message);
        last_ = message;
    }
    status_.SetCode(row, lastCode_);
}

namespace {

// Broadcasting yields views: shapes (3, 1) and (4) become (3, 4) without full-size copies, which
// wait until the budget is checked.
py::tuple BroadcastViews(const py::object& firstInput, const py::object& secondInput)
{
    const py::module_ numpy = py::module_::import("numpy");
    const py::object asarray = numpy.attr("asarray");
    const py::object float64 = numpy.attr("float64");
    return numpy.attr("broadcast_arrays")(asarray(firstInput, float64), asarray(secondInput, float64));
}

std::vector<py::ssize_t> ShapeOf(const py::handle& array)
{
    const py::array view = py::reinterpret_borrow<py::array>(array);
    return {view.shape(), view.shape() + view.ndim()};
}

std::size_t SizeOf(const std::vector<py::ssize_t>& shape)
{
    // Starting at 1 makes two scalars, whose shape is empty, one row; an extent of 0 makes no
    // rows.
    std::size_t size = 1;
    for (const py::ssize_t extent : shape) size *= static_cast<std::size_t>(extent);
    return size;
}

}  // namespace

RowInputs::RowInputs(const py::object& firstInput, const py::object& secondInput, const char* call,
                     std::size_t resultColumns)
    : RowInputs(BroadcastViews(firstInput, secondInput), call, resultColumns)
{
}

// Members are initialised in their declared order, and the later ones here use the earlier. With 7
// result columns and 8-byte pointers the budget is (2 + 7) · 8 + 8 = 80 bytes a row, so
// 290,000,000 rows need 23.2 GB.
RowInputs::RowInputs(const py::tuple& both, const char* call, std::size_t resultColumns)
    : shape(ShapeOf(both[0])),
      size(SizeOf(shape)),
      budget(call, size, (2 + resultColumns) * sizeof(double) + kStatusBytesPerRow),
      first(budget.Allocate([&] { return py::array_t<double, py::array::c_style>(both[0]); })),
      second(budget.Allocate([&] { return py::array_t<double, py::array::c_style>(both[1]); }))
{
}

// The new values are uninitialised, so the computation must write each row, with NaN where there
// is no result.
py::array_t<double> RowInputs::NewColumn() const
{
    return budget.Allocate([&] { return py::array_t<double>(shape); });
}

py::tuple RowTable::ToPython(RowStatus& status) const
{
    py::list names, arrays;
    for (const auto& [name, array] : columns) {
        names.append(name);
        arrays.append(array);
    }
    return py::make_tuple(names, arrays, status.Finish());
}

}  // namespace pymodule

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

// How a table's rows are shared out among threads, by the command line and the
// Python module alike: in chunks, each taken once by whichever thread asks
// first, so that every thread stays busy while each chunk's rows keep their
// order, and a run can be stopped between chunks.

namespace suite {

/// Set when a run is to end without its results (an interrupt, a failed
/// thread); its threads look at it between chunks and return early.
class StopFlag {
public:
    bool Requested() const noexcept { return flag_.load(std::memory_order_relaxed); }
    void Request() noexcept { flag_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<bool> flag_{false};
};

/// Rows [0, rows) in chunks of a fixed number of rows, the last one shorter.
class RowChunks {
public:
    explicit RowChunks(std::size_t chunkRows) : chunkRows_(chunkRows) {}

    /// Rows [0, rows), none of them taken yet. Not while threads take chunks.
    void Reset(std::size_t rows)
    {
        rows_ = rows;
        next_ = 0;
    }

    std::size_t Count() const { return (rows_ + chunkRows_ - 1) / chunkRows_; }

    /// Calls compute(chunk, begin, end) for each chunk not yet taken, chunk
    /// the number of rows [begin, end), until none is left or `stop` (when
    /// given) is requested. Threads may call it together.
    template <class Compute>
    void Take(const Compute& compute, const StopFlag* stop = nullptr)
    {
        const std::size_t count = Count();
        for (std::size_t chunk = next_.fetch_add(1); chunk < count && !(stop && stop->Requested());
             chunk = next_.fetch_add(1)) {
            const std::size_t begin = chunk * chunkRows_;
            compute(chunk, begin, std::min(begin + chunkRows_, rows_));
        }
    }

private:
    std::size_t chunkRows_;
    std::size_t rows_ = 0;
    std::atomic<std::size_t> next_{0};
};

}  // namespace suite

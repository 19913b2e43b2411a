#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "row_chunks.h"

// The threads a table's rows are computed on beside the calling thread, for
// the command line and the Python module alike: what a worker throws stops
// the others (through their StopFlag) and is rethrown once all are joined.

namespace suite {

class WorkerThreads {
public:
    /// Workers whose failure requests `stop`.
    explicit WorkerThreads(StopFlag& stop) : stop_(stop) {}
    /// Joins the workers still running.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    /// Runs work(worker) for each worker in [0, count), each on a thread of
    /// its own; called once. Throws what starting a thread throws (std::system_error when
    /// the system has none to give); the workers started before run on.
    void Start(std::size_t count, std::function<void(std::size_t worker)> work);

    /// Whether every worker has finished, after waiting up to `timeout` for it.
    bool WaitFor(std::chrono::milliseconds timeout);

    /// Waits for every worker to finish.
    void Join();

    /// After Join: rethrows the first exception a worker threw, if any.
    void RethrowFirstError() const;

private:
    StopFlag& stop_;
    std::function<void(std::size_t)> work_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::size_t running_ = 0;
    std::exception_ptr firstError_;
    std::vector<std::thread> threads_;
};

}  // namespace suite

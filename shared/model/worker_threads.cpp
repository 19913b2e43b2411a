/*
 * Runs one callable on several threads, keeping under one mutex a count of unfinished workers for
 * timed waits and the first exception for rethrowing after the join.
 */
#include "worker_threads.h"

namespace suite {

WorkerThreads::~WorkerThreads() { Join(); }

void WorkerThreads::Start(std::size_t count, std::function<void(std::size_t)> work)
{
    work_ = std::move(work);
    threads_.reserve(threads_.size() + count);
    const auto body = [this](std::size_t worker) {
        std::exception_ptr error;
        try {
            work_(worker);
        } catch (...) {
            // An exception leaving a thread's function would end the process, so it is kept here
            // and the stop flag is raised.
            error = std::current_exception();
            stop_.Request();
        }
        const std::lock_guard lock(mutex_);
        if (error && !firstError_) firstError_ = error;
        --running_;
        finished_.notify_all();
    };
    for (std::size_t worker = 0; worker < count; ++worker) {
        {
            // Counted before the thread exists: a quick worker would otherwise decrement running_
            // from 0 and wrap it around.
            const std::lock_guard lock(mutex_);
            ++running_;
        }
        try {
            threads_.emplace_back(body, worker);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            --running_;
            throw;
        }
    }
}

bool WorkerThreads::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, timeout, [&] { return running_ == 0; });
}

void WorkerThreads::Join()
{
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
}

void WorkerThreads::RethrowFirstError() const
{
    if (firstError_) std::rethrow_exception(firstError_);
}

}  // namespace suite

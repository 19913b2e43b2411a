#pragma once

#include <QObject>
#include <functional>
#include <mutex>

namespace suite {

/// The way from a worker thread back to the window's thread. A worker may
/// outlive the window (it can wait for ever on a dead network share), so it
/// keeps the mailbox, not the window: once the window closes it, calls
/// posted later are dropped.
class WorkerMailbox {
public:
    explicit WorkerMailbox(QObject* receiver) : receiver_(receiver) {}
    WorkerMailbox(const WorkerMailbox&) = delete;
    WorkerMailbox& operator=(const WorkerMailbox&) = delete;

    /// Runs `call` on the receiver's thread, in its event loop, unless the
    /// mailbox is closed by then. Safe from any thread.
    void Post(std::function<void()> call);

    /// Drops every later call; the receiver calls it before it goes.
    void Close();

private:
    std::mutex mutex_;
    QObject* receiver_;
};

}  // namespace suite

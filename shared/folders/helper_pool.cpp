/*
 * Runs work in helper processes under a time limit, with a bounded number of them for each place.
 * Ask starts a detached thread that takes a place, starts the helper, collects its bytes up to the
 * deadline, posts the answer, and only then ends the helper and frees the place. The counts in
 * alive_ are shared by these threads and guarded by mutex_.
 */
#include "helper_pool.h"

#include <poll.h>
#include <unistd.h>

#include <thread>

namespace suite {

namespace {

using Clock = std::chrono::steady_clock;

/// Writes all of `bytes` to `output`; gives up when nobody listens any more.
void WriteAll(int output, const std::string& bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t written = write(output, bytes.data() + at, bytes.size() - at);
        if (written <= 0) return;
        at += static_cast<std::size_t>(written);
    }
}

/// The helper's bytes up to its end, or nullopt at `deadline`.
HelperPool::Answer ReadUntil(int input, Clock::time_point deadline)
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        // Rounded up, so that 0.4 ms left still polls for 1 ms; rounded down it would be 0 and
        // give up early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd wait{input, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left));
        if (ready < 0) continue;
        if (ready == 0) return std::nullopt;
        const ssize_t length = read(input, buffer, sizeof buffer);
        if (length < 0) continue;
        // End of file means the write end is closed, so the answer is whole; at the deadline a
        // partial one is dropped.
        if (length == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(length));
    }
}

}  // namespace

HelperPool& HelperPool::Shared()
{
    static HelperPool* const pool = new HelperPool;  // never destroyed: detached threads use it to the end
    return *pool;
}

int HelperPool::Alive(const std::string& where) const
{
    const std::lock_guard lock(mutex_);
    const auto found = alive_.find(where);
    return found == alive_.end() ? 0 : found->second;
}

bool HelperPool::TakePlace(const std::string& where, Clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    const auto free = [&] {
        const auto found = alive_.find(where);
        return found == alive_.end() || found->second < kMostHelpers;
    };
    // False only if the place is still full at the deadline; the lock is held again here, so check
    // and count are one step.
    if (!freed_.wait_until(lock, deadline, free)) return false;
    ++alive_[where];
    return true;
}

void HelperPool::FreePlace(const std::string& where)
{
    {
        const std::lock_guard lock(mutex_);
        if (--alive_[where] == 0) alive_.erase(where);
    }
    // Waiters for different places share this condition; waking just one could pick a thread whose
    // own place is still full.
    freed_.notify_all();
}

void HelperPool::Ask(const std::string& where, std::function<std::string()> work, std::chrono::milliseconds limit,
                     const std::shared_ptr<WorkerMailbox>& mailbox, std::function<void(Answer)> answered)
{
    const Clock::time_point deadline = Clock::now() + limit;
    // Detached: nothing waits for it, not the window, not the program's end.
    std::thread([this, where, work = std::move(work), deadline, mailbox, answered = std::move(answered)] {
        if (!TakePlace(where, deadline)) {
            mailbox->Post([answered] { answered(std::nullopt); });
            return;
        }
        const std::optional<HelperProcess> helper = StartHelper([&](int output) { WriteAll(output, work()); });
        const Answer answer = helper ? ReadUntil(helper->output, deadline) : std::nullopt;
        // Posted before EndHelper, which may wait for ever on a hung helper; the place stays taken
        // until that wait is over.
        mailbox->Post([answered, answer] { answered(answer); });
        if (helper) EndHelper(*helper, !answer);
        FreePlace(where);
    }).detach();
}

}  // namespace suite

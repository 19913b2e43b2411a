/*
 * Runs each question on a detached thread of its own, which prepares the request, takes a place,
 * starts a helper, reads its reply, posts the answer and then gives the place back. One deadline,
 * fixed when the question is asked, bounds the waits for a place and for the reply. The threads
 * share only the count of helpers by place, guarded by the mutex.
 */
#include "helper_pool.h"

#include <poll.h>
#include <unistd.h>

#include <thread>

namespace suite {

namespace {

using Clock = std::chrono::steady_clock;

/// The helper's reply, or nullopt at `deadline` or when its output ends
/// without a whole reply of this protocol.
HelperPool::Answer ReadUntil(int input, Clock::time_point deadline)
{
    // Keeps incomplete frames between reads, so a reply may be longer than the buffer or arrive in
    // pieces.
    fs::FrameReader frames;
    char buffer[4096];
    for (;;) {
        try {
            if (const std::optional<std::string> payload = frames.Next()) return fs::DecodeReply(*payload);
        } catch (const fs::ProtocolError&) {
            return std::nullopt;
        }
        // Rounded up, so that 0.3 ms left waits 1 ms instead of counting as expired. It is worked
        // out anew each round, so a retry does not extend the limit.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd wait{input, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left));
        if (ready < 0) continue;
        if (ready == 0) return std::nullopt;
        const ssize_t length = read(input, buffer, sizeof buffer);
        if (length < 0) continue;
        if (length == 0) return std::nullopt;
        frames.Add({buffer, static_cast<std::size_t>(length)});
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
    // Checking and counting happen under one lock, so two threads cannot both take the last place.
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
    // Waiters for different places share this condition, so waking just one could pick a thread
    // whose place is still full.
    freed_.notify_all();
}

void HelperPool::Ask(const std::string& where, Prepare prepare, std::chrono::milliseconds limit,
                     const std::shared_ptr<WorkerMailbox>& mailbox, std::function<void(Answer)> answered)
{
    const Clock::time_point deadline = Clock::now() + limit;
    // Detached: nothing waits for it, not the window, not the program's end.
    std::thread([this, where, prepare = std::move(prepare), deadline, mailbox, answered = std::move(answered)] {
        // What cannot be prepared is answered as a helper that ended without a reply.
        std::variant<fs::Request, fs::Reply> prepared;
        try {
            prepared = prepare();
        } catch (...) {
            mailbox->Post([answered] { answered(std::nullopt); });
            return;
        }
        if (const auto* reply = std::get_if<fs::Reply>(&prepared)) {
            mailbox->Post([answered, answer = Answer(*reply)] { answered(answer); });
            return;
        }
        if (!TakePlace(where, deadline)) {
            mailbox->Post([answered] { answered(std::nullopt); });
            return;
        }
        const std::optional<HelperProcess> helper = StartHelper(std::get<fs::Request>(prepared), deadline);
        const Answer answer = helper ? ReadUntil(helper->output, deadline) : std::nullopt;
        // Posted before the helper is ended, so the window need not wait for that.
        mailbox->Post([answered, answer] { answered(answer); });
        if (helper) EndHelper(*helper, !answer);
        // Comes after EndHelper, so a helper still being ended counts: with two of them for one
        // share, a third question waits until its deadline and gets nullopt.
        FreePlace(where);
    }).detach();
}

}  // namespace suite

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "helper_process.h"
#include "worker_mailbox.h"

// The one worker that asks the file system on the windows' behalf: probes,
// reports and documents all run in its helper processes (see
// helper_process.h), so a dead share can hold a helper but never a thread the
// program waits for.

namespace suite {

/// How long a window waits for the file system before it gives up. Under
/// AddressSanitizer every helper starts and runs several times slower, and a
/// healthy folder would not answer in time.
#ifdef __SANITIZE_ADDRESS__
constexpr std::chrono::milliseconds kAnswerLimit{6000};
#else
constexpr std::chrono::milliseconds kAnswerLimit{2000};
#endif

/// Helper processes, at most kMostHelpers alive at once for one place in the
/// file system (a folder, a volume), hung ones included: a helper given up
/// on is killed, but one stuck in a dead share ends only when the share
/// answers, and keeps its place until then. Work that finds no place within
/// its limit is answered "no answer" without a helper, so clicks on a dead
/// share never pile up processes, and a dead share never holds up work
/// elsewhere.
class HelperPool {
public:
    static constexpr int kMostHelpers = 2;

    /// The pool every window of the process shares.
    static HelperPool& Shared();

    HelperPool() = default;
    HelperPool(const HelperPool&) = delete;
    HelperPool& operator=(const HelperPool&) = delete;

    /// What a helper says back: its reply, or nothing when the limit passed
    /// first (or the helper ended without a reply of this protocol).
    using Answer = std::optional<fs::Reply>;

    /// The request to send, made on the pool's thread (a document's text,
    /// say); or the answer itself, when there is nothing to ask (a document
    /// that would not read back is refused before any helper). One that
    /// throws is answered nullopt.
    using Prepare = std::function<std::variant<fs::Request, fs::Reply>()>;

    /// Asks a helper what `prepare` makes of the file system about `where`
    /// (the folder or volume it touches); its reply comes to `answered`,
    /// through `mailbox`, on the window's thread, or nullopt once `limit`
    /// (from now, the wait for a place included) has passed.
    void Ask(const std::string& where, Prepare prepare, std::chrono::milliseconds limit,
             const std::shared_ptr<WorkerMailbox>& mailbox, std::function<void(Answer)> answered);

    /// The helpers alive now for `where`, hung ones included.
    int Alive(const std::string& where) const;

private:
    /// Takes a place for `where`, waiting until `deadline` at most.
    bool TakePlace(const std::string& where, std::chrono::steady_clock::time_point deadline);
    void FreePlace(const std::string& where);

    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::map<std::string, int> alive_;  ///< helpers alive by place; places with none are left out
};

}  // namespace suite

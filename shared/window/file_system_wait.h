#pragma once

#include <QString>
#include <string>

#include "helper_pool.h"

class QWidget;

namespace suite {

/// What a window's wait for file-system work came to.
struct FileSystemReply {
    enum class Kind {
        Answered,  ///< `reply` holds the helper's reply
        NoAnswer,  ///< the limit passed first: the file system does not answer
        Quitting,  ///< the program is quitting: show nothing more
    };
    Kind kind = Kind::NoAnswer;
    fs::Reply reply;

    /// The reply when it is a `T`; null otherwise (no answer, or another kind).
    template <typename T>
    const T* As() const
    {
        return kind == Kind::Answered ? std::get_if<T>(&reply) : nullptr;
    }
};

/// Asks a helper of the shared pool (see helper_pool.h) what `prepare`
/// makes, on the pool's thread, about the folder `where`, so that the
/// window's thread never touches the file system, and waits for its reply,
/// kAnswerLimit at most. Meanwhile `window` answers keys and paints, shows a
/// busy cursor and `doing` ("Saving…") in its caption; the program may quit,
/// and then does not wait.
FileSystemReply WaitForFileSystem(QWidget* window, const QString& doing, const std::string& where,
                                  HelperPool::Prepare prepare);

/// True while a window of the program waits for file-system work: commands
/// that would start another wait are not taken meanwhile.
bool WaitingForFileSystem();

}  // namespace suite

#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace suite {

/// What a window's wait for file-system work came to.
struct FileSystemReply {
    enum class Kind {
        Answered,  ///< `bytes` holds what the work returned
        NoAnswer,  ///< the limit passed first: the file system does not answer
        Quitting,  ///< the program is quitting: show nothing more
    };
    Kind kind = Kind::NoAnswer;
    std::string bytes;
};

/// Runs `work`, which touches the folder `where`, in a helper of the shared
/// pool (see helper_pool.h), so that the window's thread never touches the
/// file system, and waits for its answer, kAnswerLimit at most. Meanwhile `window` answers keys and paints,
/// shows a busy cursor and `doing` ("Saving…") in its caption; the program
/// may quit, and then does not wait. `work` runs in a forked child: our own
/// plain C++ and system calls only, no Qt.
FileSystemReply WaitForFileSystem(QWidget* window, const QString& doing, const std::string& where,
                                  std::function<std::string()> work);

/// True while a window of the program waits for file-system work: commands
/// that would start another wait are not taken meanwhile.
bool WaitingForFileSystem();

}  // namespace suite

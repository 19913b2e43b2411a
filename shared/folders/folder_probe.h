#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "helper_pool.h"

// Questions to the file system that may never be answered (a dead network
// share), each asked in a helper of the pool (see helper_pool.h) with a time
// limit.

namespace suite {

enum class VolumeAnswer {
    Ready,      ///< a folder with room for files
    NoDrive,    ///< a file mounted into the tree, an empty or failing volume
    NoAnswer,   ///< nothing within the limit
};

enum class FolderAnswer {
    Opens,       ///< its volume, the folder and its first entries answered
    CannotOpen,  ///< missing, not a folder, or refused
    NoAnswer,    ///< nothing within the limit
};

/// Asks whether the volume mounted at `root` is ready. `answered` runs once,
/// through `mailbox`, on the window's thread.
void ProbeVolume(const std::string& root, const std::shared_ptr<WorkerMailbox>& mailbox,
                 std::function<void(VolumeAnswer)> answered, std::chrono::milliseconds limit = kAnswerLimit);

/// Asks whether `folder` can be opened: its volume, the folder itself and the
/// first of its entries. `answered` runs once, through `mailbox`.
void ProbeFolder(const std::string& folder, const std::shared_ptr<WorkerMailbox>& mailbox,
                 std::function<void(FolderAnswer)> answered, std::chrono::milliseconds limit = kAnswerLimit);

}  // namespace suite

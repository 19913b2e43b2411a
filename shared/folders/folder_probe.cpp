/*
 * Finds out whether a volume is ready or a folder opens while the caller goes on without waiting.
 * Each probe packs its system calls into a question that runs in a helper of the shared pool and
 * comes back as one byte, the number of an enum value. The callback run through the mailbox turns
 * that byte back into the enum, and a missing byte into NoAnswer.
 */
#include "folder_probe.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <optional>

namespace suite {

namespace {

/// Asks `question` about `where` in a helper of the shared pool; its
/// one-byte answer, or nullopt once `limit` has passed.
void AskWithin(const std::string& where, std::function<int()> question, std::chrono::milliseconds limit,
               const std::shared_ptr<WorkerMailbox>& mailbox, std::function<void(std::optional<int>)> answered)
{
    // The answer travels as a single byte, so the enum values sent this way have to stay within 0
    // to 255.
    HelperPool::Shared().Ask(where, [question = std::move(question)] { return std::string(1, static_cast<char>(question())); },
                             limit, mailbox, [answered = std::move(answered)](const HelperPool::Answer& answer) {
                                 // A helper that ends without writing yields an empty string, not
                                 // nullopt; the size check turns both into no answer.
                                 if (answer && answer->size() == 1) {
                                     answered(static_cast<unsigned char>((*answer)[0]));
                                 } else {
                                     answered(std::nullopt);
                                 }
                             });
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void ProbeVolume(const std::string& root, const std::shared_ptr<WorkerMailbox>& mailbox,
                 std::function<void(VolumeAnswer)> answered, std::chrono::milliseconds limit)
{
    const auto question = [root] {
        struct statfs volume {};
        // A file mounted into the tree can pass statfs but fails IsFolder; a volume of zero blocks
        // is turned down unless it is "/".
        const bool ready = statfs(root.c_str(), &volume) == 0 && (volume.f_blocks > 0 || root == "/") && IsFolder(root);
        return static_cast<int>(ready ? VolumeAnswer::Ready : VolumeAnswer::NoDrive);
    };
    AskWithin(root, question, limit, mailbox, [answered = std::move(answered)](std::optional<int> value) {
        answered(value ? static_cast<VolumeAnswer>(*value) : VolumeAnswer::NoAnswer);
    });
}

void ProbeFolder(const std::string& folder, const std::shared_ptr<WorkerMailbox>& mailbox,
                 std::function<void(FolderAnswer)> answered, std::chrono::milliseconds limit)
{
    const auto question = [folder] {
        struct statfs volume {};
        if (statfs(folder.c_str(), &volume) != 0 || !IsFolder(folder) || access(folder.c_str(), R_OK | X_OK) != 0)
            return static_cast<int>(FolderAnswer::CannotOpen);
        const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return static_cast<int>(FolderAnswer::CannotOpen);
        alignas(dirent64) char entries[4096];
        // One buffer is enough to show that entries can be read; a result of 0 counts as success
        // too.
        const bool read = syscall(SYS_getdents64, dir, entries, sizeof entries) >= 0;
        close(dir);
        return static_cast<int>(read ? FolderAnswer::Opens : FolderAnswer::CannotOpen);
    };
    AskWithin(folder, question, limit, mailbox, [answered = std::move(answered)](std::optional<int> value) {
        answered(value ? static_cast<FolderAnswer>(*value) : FolderAnswer::NoAnswer);
    });
}

}  // namespace suite

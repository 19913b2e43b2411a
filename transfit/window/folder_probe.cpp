/*
 * Finds out whether a volume or folder is usable without making the caller wait for the file
 * system. Each probe packs its system calls into a question that AskWithin runs in a helper
 * process, while a detached thread waits for one byte of answer. The result goes through the
 * mailbox to the callback as an enum value, with NoAnswer when no byte came.
 */
#include "folder_probe.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "helper_process.h"

namespace transfit {

namespace {

/// Asks `question` in a helper process and posts its answer, or nullopt
/// once `limit` has passed without one. The waiting thread is never waited
/// for; it ends once the helper has ended, hung helpers being killed.
void AskWithin(std::function<int()> question, std::chrono::milliseconds limit,
               const std::shared_ptr<WorkerMailbox>& mailbox, std::function<void(std::optional<int>)> answered)
{
    std::thread([question = std::move(question), limit, mailbox, answered = std::move(answered)] {
        const std::optional<HelperProcess> helper = StartHelper([&](int output) {
            // The answer travels as a single byte, so the enum values returned by a question must
            // lie between 0 and 255.
            const unsigned char value = static_cast<unsigned char>(question());
            [[maybe_unused]] const ssize_t written = write(output, &value, 1);
        });
        std::optional<int> value;
        if (helper) {
            pollfd wait{helper->output, POLLIN, 0};
            unsigned char byte = 0;
            // poll also returns 1 on a hang-up without data, so only a byte really read counts as
            // an answer.
            if (poll(&wait, 1, static_cast<int>(limit.count())) == 1 && read(helper->output, &byte, 1) == 1)
                value = byte;
        }
        // Posted before the helper is ended, so the answer is not held up by that. It is posted
        // without a helper too, which makes a failed start come out as NoAnswer.
        mailbox->Post([answered, value] { answered(value); });
        if (helper) EndHelper(*helper, !value);
    }).detach();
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
        // Pseudo file systems such as /proc report zero blocks and so do not count as drives; the
        // root is exempt from that test alone.
        const bool ready = statfs(root.c_str(), &volume) == 0 && (volume.f_blocks > 0 || root == "/") && IsFolder(root);
        return static_cast<int>(ready ? VolumeAnswer::Ready : VolumeAnswer::NoDrive);
    };
    AskWithin(question, limit, mailbox, [answered = std::move(answered)](std::optional<int> value) {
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
        // No opendir: it allocates, which a helper must not (see helper_process.h).
        const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return static_cast<int>(FolderAnswer::CannotOpen);
        alignas(dirent64) char entries[4096];
        // Reading one batch of entries shows that the folder can be listed, not merely opened. A
        // result of 0, the end of the folder, counts as success.
        const bool read = syscall(SYS_getdents64, dir, entries, sizeof entries) >= 0;
        close(dir);
        return static_cast<int>(read ? FolderAnswer::Opens : FolderAnswer::CannotOpen);
    };
    AskWithin(question, limit, mailbox, [answered = std::move(answered)](std::optional<int> value) {
        answered(value ? static_cast<FolderAnswer>(*value) : FolderAnswer::NoAnswer);
    });
}

}  // namespace transfit

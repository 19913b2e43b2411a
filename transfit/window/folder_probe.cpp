#include "folder_probe.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace transfit {

namespace {

/// Runs `question` on a detached thread and posts its answer, or nullopt once
/// `limit` has passed without one. Neither thread is ever waited for.
void AskWithin(std::function<int()> question, std::chrono::milliseconds limit,
               const std::shared_ptr<WorkerMailbox>& mailbox, std::function<void(std::optional<int>)> answered)
{
    struct Answer {
        std::mutex mutex;
        std::condition_variable given;
        std::optional<int> value;
    };
    auto answer = std::make_shared<Answer>();
    std::thread([answer, question = std::move(question)] {
        const int value = question();
        const std::lock_guard lock(answer->mutex);
        answer->value = value;
        answer->given.notify_all();
    }).detach();
    std::thread([answer, limit, mailbox, answered = std::move(answered)] {
        std::unique_lock lock(answer->mutex);
        answer->given.wait_for(lock, limit, [&] { return answer->value.has_value(); });
        const std::optional<int> value = answer->value;
        lock.unlock();
        mailbox->Post([answered, value] { answered(value); });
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
        DIR* dir = opendir(folder.c_str());
        if (!dir) return static_cast<int>(FolderAnswer::CannotOpen);
        errno = 0;
        const bool read = readdir(dir) != nullptr || errno == 0;
        closedir(dir);
        return static_cast<int>(read ? FolderAnswer::Opens : FolderAnswer::CannotOpen);
    };
    AskWithin(question, limit, mailbox, [answered = std::move(answered)](std::optional<int> value) {
        answered(value ? static_cast<FolderAnswer>(*value) : FolderAnswer::NoAnswer);
    });
}

}  // namespace transfit

/*
 * Narrows the pool's reply in two steps: AskWithin turns it into yes, no or nothing, and each
 * probe maps those three onto its own enum. The path serves twice, as what the helper is asked
 * about and as the place whose helpers are counted.
 */
#include "folder_probe.h"

#include <optional>

namespace suite {

namespace {

/// Asks `request` about `where` in a helper of the shared pool; the probe's
/// answer, or nullopt once `limit` has passed.
void AskWithin(const std::string& where, fs::Request request, std::chrono::milliseconds limit,
               const std::shared_ptr<WorkerMailbox>& mailbox, std::function<void(std::optional<bool>)> answered)
{
    HelperPool::Shared().Ask(
        where, [request = std::move(request)] { return request; }, limit, mailbox,
        [answered = std::move(answered)](const HelperPool::Answer& answer) {
            // The test for an answer comes first, since an empty optional must not be
            // dereferenced. A reply of another kind also ends as nullopt.
            const auto* probe = answer ? std::get_if<fs::ProbeReply>(&*answer) : nullptr;
            answered(probe ? std::optional<bool>(probe->yes) : std::nullopt);
        });
}

}  // namespace

void ProbeVolume(const std::string& root, const std::shared_ptr<WorkerMailbox>& mailbox,
                 std::function<void(VolumeAnswer)> answered, std::chrono::milliseconds limit)
{
    AskWithin(root, fs::ProbeVolumeRequest{root}, limit, mailbox, [answered = std::move(answered)](std::optional<bool> ready) {
        // An empty `ready` is tested before its value is read: false gives NoDrive, while no value
        // gives NoAnswer.
        answered(!ready ? VolumeAnswer::NoAnswer : *ready ? VolumeAnswer::Ready : VolumeAnswer::NoDrive);
    });
}

void ProbeFolder(const std::string& folder, const std::shared_ptr<WorkerMailbox>& mailbox,
                 std::function<void(FolderAnswer)> answered, std::chrono::milliseconds limit)
{
    AskWithin(folder, fs::ProbeFolderRequest{folder}, limit, mailbox, [answered = std::move(answered)](std::optional<bool> opens) {
        answered(!opens ? FolderAnswer::NoAnswer : *opens ? FolderAnswer::Opens : FolderAnswer::CannotOpen);
    });
}

}  // namespace suite

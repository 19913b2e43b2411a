#include "folder_reader.h"

#include <QFile>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "helper_process.h"

namespace suite {

namespace {

using Clock = std::chrono::steady_clock;

/// How often the entries read so far go to the window, at most; a batch
/// also waits until the window has taken the one before.
constexpr auto kBatchInterval = std::chrono::milliseconds(25);
/// How long changes to the files are gathered, once they stop coming, before
/// they go to the window ...
constexpr auto kChangeGathering = std::chrono::milliseconds(20);
/// ... and how long at most, however fast the folder keeps changing.
constexpr auto kLongestGathering = std::chrono::milliseconds(250);
/// The events the watch asks for; overflow, unmount and the watch's end come anyway.
constexpr std::uint32_t kWatchedEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

bool TakeWatchEvents(std::string_view events, QList<FileChange>& changes)
{
    constexpr std::uint32_t kLostTrack = IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;
    for (std::size_t at = 0; at + sizeof(inotify_event) <= events.size();) {
        inotify_event event;
        std::memcpy(&event, events.data() + at, sizeof event);
        const char* name = events.data() + at + sizeof event;
        at += sizeof event + event.len;
        if (event.mask & kLostTrack) return true;
        // No file is asked about here (this thread must never hang on a
        // dead share): a link to a folder made later is listed as a file.
        if (event.len == 0 || (event.mask & IN_ISDIR)) continue;
        changes.append({QFile::decodeName(name), (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0});
    }
    return false;
}

struct FolderReader::Shared {
    QString folder;
    Delivery delivery;
    std::shared_ptr<WorkerMailbox> mailbox;
    Reports reports;
    std::atomic<bool> stopped{false};
    std::atomic<bool> batchInFlight{false};
    std::atomic<bool> watching{false};
    int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    ~Shared()
    {
        if (wakeFd >= 0) close(wakeFd);
    }

    /// Posts `call` unless the reader has been stopped; the check runs again
    /// on the window's thread, since the reader may stop in between.
    void Post(std::function<void(const Reports&)> call, const std::shared_ptr<Shared>& self)
    {
        if (stopped) return;
        mailbox->Post([self, call = std::move(call)] {
            if (!self->stopped) call(self->reports);
        });
    }

    void Run(const std::shared_ptr<Shared>& self);
    /// Takes the helper's records and posts them; starts the watch once the
    /// folder has answered. False when the folder cannot be read.
    bool Read(const std::shared_ptr<Shared>& self, const HelperProcess& helper, int watchFd);
    void Watch(const std::shared_ptr<Shared>& self, int watchFd);
};

void FolderReader::Shared::Run(const std::shared_ptr<Shared>& self)
{
    GiveWayToWindow();
    const QByteArray path = QFile::encodeName(folder);
    const std::optional<HelperProcess> helper = StartHelper(fs::ListFolderRequest{path.toStdString()});
    const int watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    bool readable = false;
    if (helper) {
        readable = Read(self, *helper, watchFd);
        EndHelper(*helper, stopped);
    }
    Post([readable](const Reports& reports) { reports.readingDone(readable); }, self);
    if (readable && watchFd >= 0) Watch(self, watchFd);
    if (watchFd >= 0) close(watchFd);
}

bool FolderReader::Shared::Read(const std::shared_ptr<Shared>& self, const HelperProcess& helper, int watchFd)
{
    QStringList folders;
    QStringList files;
    SortedNames allFiles;  // sorted here, so that the window only shows them
    auto lastPost = Clock::now();
    const auto post = [&] {
        batchInFlight = true;
        allFiles = MergeNames(allFiles, SortNames(files));
        Post([self, folders = SortNames(folders), allFiles](const Reports& reports) {
                 reports.entriesRead(folders, allFiles);
                 self->batchInFlight = false;
             },
             self);
        folders.clear();
        files.clear();
        lastPost = Clock::now();
    };
    bool watchTried = false;
    fs::FrameReader frames;
    char buffer[64 * 1024];
    while (!stopped) {
        pollfd waits[2] = {{helper.output, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) continue;
        if (stopped) break;
        const ssize_t length = read(helper.output, buffer, sizeof buffer);
        if (length <= 0) return false;  // the helper ended without the list's end
        frames.Add({buffer, static_cast<std::size_t>(length)});
        if (!watchTried && watchFd >= 0) {
            // The folder answers: watching it cannot hang now. A change made
            // since the helper began may come twice; adding twice is harmless.
            const int added = inotify_add_watch(watchFd, QFile::encodeName(folder).constData(), kWatchedEvents);
            watching = added >= 0;
            watchTried = true;
        }
        try {
            while (const std::optional<std::string> payload = frames.Next()) {
                const fs::Reply reply = fs::DecodeReply(*payload);
                if (const auto* end = std::get_if<fs::ListEndReply>(&reply)) {
                    if (end->readable) post();
                    return end->readable;
                }
                const auto* read = std::get_if<fs::EntriesReply>(&reply);
                if (!read) return false;
                for (const fs::EntriesReply::Entry& entry : read->entries)
                    (entry.folder ? folders : files) << QFile::decodeName(entry.name.c_str());
            }
        } catch (const fs::ProtocolError&) {
            return false;
        }
        if (delivery == Delivery::AsRead && !batchInFlight && Clock::now() - lastPost >= kBatchInterval) post();
    }
    return false;
}

void FolderReader::Shared::Watch(const std::shared_ptr<Shared>& self, int watchFd)
{
    alignas(inotify_event) char buffer[64 * 1024];
    QList<FileChange> changes;
    Clock::time_point due;  // when the gathered changes go at the latest
    while (!stopped) {
        pollfd waits[2] = {{watchFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        // While changes are gathered, wait only until they are due.
        int timeout = -1;
        if (!changes.isEmpty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
            timeout = static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), kChangeGathering).count());
        }
        const int ready = poll(waits, 2, timeout);
        if (stopped) break;
        if (ready < 0) continue;
        if (ready > 0) {
            const ssize_t length = read(watchFd, buffer, sizeof buffer);
            if (length < 0) continue;
            if (changes.isEmpty()) due = Clock::now() + kLongestGathering;
            if (TakeWatchEvents({buffer, static_cast<std::size_t>(length)}, changes)) {
                watching = false;
                Post([](const Reports& reports) { reports.lostTrack(); }, self);
                return;
            }
            if (changes.isEmpty() || Clock::now() < due) continue;
        }
        if (changes.isEmpty()) continue;
        Post([changes](const Reports& reports) { reports.filesChanged(changes); }, self);
        changes.clear();
    }
}

FolderReader::FolderReader(const QString& folder, Delivery delivery, std::shared_ptr<WorkerMailbox> mailbox,
                           Reports reports)
    : shared_(std::make_shared<Shared>())
{
    shared_->folder = folder;
    shared_->delivery = delivery;
    shared_->mailbox = std::move(mailbox);
    shared_->reports = std::move(reports);
    // Detached: nothing waits for it, not the window, not the program's end.
    std::thread([shared = shared_] { shared->Run(shared); }).detach();
}

bool FolderReader::Watching() const
{
    return shared_->watching;
}

FolderReader::~FolderReader()
{
    shared_->stopped = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = write(shared_->wakeFd, &one, sizeof one);
}

}  // namespace suite

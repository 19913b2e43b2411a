#include "folder_reader.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// What the helper writes: one record a subfolder or file, a kind letter and
// the name ending in NUL; then one end record.
constexpr char kFolderRecord = 'd';
constexpr char kFileRecord = 'f';
constexpr char kReadRecord = 'E';        ///< the folder was read to its end
constexpr char kUnreadableRecord = 'X';  ///< the folder could not be opened

/// A subfolder or a link to one; everything else is listed as a file, as
/// QDir::Files | QDir::System lists devices, pipes and broken links.
bool IsFolderEntry(int folderFd, const dirent64* entry)
{
    if (entry->d_type == DT_DIR) return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(folderFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

/// The helper's work: reads `folder` and writes its records to `output`.
/// Only system calls and buffers on the stack: a forked child of a program
/// with threads must not take a lock another thread may have held.
void WriteEntries(const char* folder, int output)
{
    char records[32 * 1024];
    std::size_t used = 0;
    bool listened = true;  // until the program stops listening
    const auto send = [&] {
        for (std::size_t at = 0; listened && at < used;) {
            const ssize_t written = write(output, records + at, used - at);
            listened = written > 0;
            if (listened) at += static_cast<std::size_t>(written);
        }
        used = 0;
    };
    const auto add = [&](char kind, const char* name) {
        const std::size_t length = std::strlen(name) + 2;
        if (used + length > sizeof records) send();
        records[used] = kind;
        std::memcpy(records + used + 1, name, length - 1);
        used += length;
    };
    const int folderFd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        add(kUnreadableRecord, "");
        send();
        return;
    }
    alignas(dirent64) char entries[32 * 1024];
    bool first = true;
    for (long length; listened && (length = syscall(SYS_getdents64, folderFd, entries, sizeof entries)) > 0;) {
        for (long at = 0; at < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            add(IsFolderEntry(folderFd, entry) ? kFolderRecord : kFileRecord, name);
        }
        // The first entries go at once: they tell that the folder answers.
        if (first) send();
        first = false;
    }
    // Closed here, not left to the helper's end: while it is open, the watch
    // on the folder hears nothing of its deletion.
    close(folderFd);
    add(kReadRecord, "");
    send();
}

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
    const std::optional<HelperProcess> helper = StartHelper([&](int output) { WriteEntries(path.constData(), output); });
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
    std::string pending;
    char buffer[64 * 1024];
    while (!stopped) {
        pollfd waits[2] = {{helper.output, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) continue;
        if (stopped) break;
        const ssize_t length = read(helper.output, buffer, sizeof buffer);
        if (length <= 0) return false;  // the helper ended without its end record
        pending.append(buffer, static_cast<std::size_t>(length));
        if (!watchTried && watchFd >= 0) {
            // The folder answers: watching it cannot hang now. A change made
            // since the helper began may come twice; adding twice is harmless.
            const int added = inotify_add_watch(watchFd, QFile::encodeName(folder).constData(), kWatchedEvents);
            watching = added >= 0;
            watchTried = true;
        }
        std::size_t at = 0;
        for (std::size_t end; (end = pending.find('\0', at)) != std::string::npos; at = end + 1) {
            const char kind = pending[at];
            if (kind == kUnreadableRecord) return false;
            if (kind == kReadRecord) {
                post();
                return true;
            }
            (kind == kFolderRecord ? folders : files) << QFile::decodeName(pending.data() + at + 1);
        }
        pending.erase(0, at);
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

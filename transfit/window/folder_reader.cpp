#include "folder_reader.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace transfit {

namespace {

using Clock = std::chrono::steady_clock;

/// How often the entries read so far go to the window, at most; a batch
/// also waits until the window has taken the one before.
constexpr auto kBatchInterval = std::chrono::milliseconds(25);
/// How long changes to the files are gathered before they go to the window.
constexpr auto kChangeGathering = std::chrono::milliseconds(20);

/// A subfolder or a link to one; everything else is listed as a file, as
/// QDir::Files | QDir::System lists devices, pipes and broken links.
bool IsFolderEntry(int folderFd, const dirent* entry)
{
    if (entry->d_type == DT_DIR) return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(folderFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

bool IsFolderName(int folderFd, const char* name)
{
    struct stat st {};
    return fstatat(folderFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

struct FolderReader::Shared {
    QString folder;
    Delivery delivery;
    std::shared_ptr<WorkerMailbox> mailbox;
    Reports reports;
    std::atomic<bool> stopped{false};
    std::atomic<bool> batchInFlight{false};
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
    /// Reads the folder's entries; false when it cannot be opened.
    bool Read(const std::shared_ptr<Shared>& self, int folderFd);
    void Watch(const std::shared_ptr<Shared>& self, int watchFd, int folderFd);
};

void FolderReader::Shared::Run(const std::shared_ptr<Shared>& self)
{
    const QByteArray path = QFile::encodeName(folder);
    const int watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watchFd >= 0) {
        inotify_add_watch(watchFd, path.constData(),
                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR);
    }
    const int folderFd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool readable = folderFd >= 0 && Read(self, folderFd);
    Post([readable](const Reports& reports) { reports.readingDone(readable); }, self);
    if (readable && watchFd >= 0) Watch(self, watchFd, folderFd);
    if (folderFd >= 0) close(folderFd);
    if (watchFd >= 0) close(watchFd);
}

bool FolderReader::Shared::Read(const std::shared_ptr<Shared>& self, int folderFd)
{
    DIR* dir = fdopendir(dup(folderFd));
    if (!dir) return false;
    QStringList folders;
    QStringList files;
    auto lastPost = Clock::now();
    const auto post = [&] {
        batchInFlight = true;
        Post([self, folders = SortNames(folders), files = SortNames(files)](const Reports& reports) {
                 reports.entriesRead(folders, files);
                 self->batchInFlight = false;
             },
             self);
        folders.clear();
        files.clear();
        lastPost = Clock::now();
    };
    int sinceCheck = 0;
    while (const dirent* entry = readdir(dir)) {
        if (stopped) break;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        (IsFolderEntry(folderFd, entry) ? folders : files) << QFile::decodeName(name);
        if (delivery == Delivery::AsRead && ++sinceCheck >= 256) {
            sinceCheck = 0;
            if (!batchInFlight && Clock::now() - lastPost >= kBatchInterval) post();
        }
    }
    closedir(dir);
    if (!stopped) post();
    return true;
}

void FolderReader::Shared::Watch(const std::shared_ptr<Shared>& self, int watchFd, int folderFd)
{
    alignas(inotify_event) char buffer[64 * 1024];
    QList<FileChange> changes;
    while (!stopped) {
        pollfd waits[2] = {{watchFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        // While changes are gathered, wait only until they are due.
        const int timeout = changes.isEmpty() ? -1 : static_cast<int>(kChangeGathering.count());
        const int ready = poll(waits, 2, timeout);
        if (stopped) break;
        if (ready == 0) {
            Post([changes](const Reports& reports) { reports.filesChanged(changes); }, self);
            changes.clear();
            continue;
        }
        if (ready < 0) continue;
        const ssize_t length = read(watchFd, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || (event->mask & IN_ISDIR)) continue;
            const bool exists = event->mask & (IN_CREATE | IN_MOVED_TO);
            // A link to a folder is listed with the folders.
            if (exists && IsFolderName(folderFd, event->name)) continue;
            changes.append({QFile::decodeName(event->name), exists});
        }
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
    // Detached: a thread that waits on a dead share must not hold up the
    // window or the program's exit.
    std::thread([shared = shared_] { shared->Run(shared); }).detach();
}

FolderReader::~FolderReader()
{
    shared_->stopped = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = write(shared_->wakeFd, &one, sizeof one);
}

}  // namespace transfit

#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include "sorted_names.h"
#include "worker_mailbox.h"

namespace suite {

/// A change to the files of a watched folder, made by any program.
struct FileChange {
    QString name;
    bool exists;  ///< created or renamed into the folder; else removed or renamed away
};

/// Takes a buffer of the watch's inotify events: the changes to files go to
/// the end of `changes`; true when the watch lost track instead (see
/// FolderReader::Reports::lostTrack).
bool TakeWatchEvents(std::string_view events, QList<FileChange>& changes);

/// Reads the subfolders and files of one folder, and then follows changes to
/// its files. A helper process reads the folder (see helper_process.h) and a
/// thread of our own takes its entries; the watch starts as soon as the
/// folder answers, while it is still read. Nothing blocks the window: a
/// folder on a dead share just never reports.
class FolderReader {
public:
    enum class Delivery {
        AsRead,   ///< in sorted batches as the entries arrive
        AtTheEnd  ///< once, all of them, when the reading is done
    };

    /// What the reader reports, each call on the window's thread.
    struct Reports {
        /// Entries read: the subfolders read since the last report, and all
        /// the files read so far, each sorted.
        std::function<void(const SortedNames& newFolders, const SortedNames& allFiles)> entriesRead;
        /// The reading is done; `readable` is false when the folder could not
        /// be read at all.
        std::function<void(bool readable)> readingDone;
        /// Files created, renamed or removed since, in the order they happened.
        std::function<void(const QList<FileChange>& changes)> filesChanged;
        /// The watch lost track (its queue overflowed, the folder went, its
        /// volume was unmounted) and has stopped: read the folder afresh.
        std::function<void()> lostTrack;
    };

    FolderReader(const QString& folder, Delivery delivery, std::shared_ptr<WorkerMailbox> mailbox, Reports reports);
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;
    /// Stops the thread at its next step; nothing is reported after this.
    ~FolderReader();

    /// True once the folder is watched: its file changes are reported.
    bool Watching() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace suite

#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "folder_probe.h"
#include "live_file_list.h"
#include "mount_table.h"

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace transfit {

class FolderReader;
class WorkerMailbox;

/// The chained drive box, folder list and file list that choose where the
/// results files go. The folder the lists show is always the process's
/// current folder, so a file created under a bare name lands in it.
///
/// Nothing here waits on the file system on the window's thread: the lists
/// are read by a worker thread (through a helper process), the drives and a
/// chosen folder are asked in helper processes with a time limit, so a dead
/// network share costs the window nothing but a message, and never stops the
/// program from ending.
class FolderChain : public QObject {
    Q_OBJECT

public:
    /// Builds the three lists into `parent` and starts reading the current folder.
    explicit FolderChain(QWidget* parent);
    ~FolderChain() override;

    QComboBox* DriveBox() const { return driveBox_; }
    QTreeWidget* FolderList() const { return folderList_; }
    QListWidget* FileList() const { return fileList_; }

    /// Reads the files of the shown folder again; the listed ones stay until
    /// the new reading is done.
    void RefreshFiles();
    /// Reads the files again unless the folder is watched (as it is once
    /// read, where the system can watch it): the list then follows by itself.
    void RefreshFilesUnlessWatched();

    /// True while the shown folder's lists, or a refresh of its files, are read.
    bool Reading() const;
    /// True once the shown folder has answered: it was read or opened.
    bool FolderAnswers() const { return answered_; }
    /// The files listed, the placeholder not among them.
    QStringList ListedFiles() const { return files_.Names(); }

signals:
    /// The lists of the shown folder, or a refresh of its files, are read.
    void ReadingFinished();
    /// A chosen folder or drive was opened or refused (after its box closed).
    void ChoiceSettled();

private:
    /// Makes `path` the current folder and shows it, once it has answered; a
    /// folder that cannot be opened or does not answer in time is reported
    /// in the error box and nothing changes.
    void OpenFolder(const QString& path);
    void FolderAnswered(const QString& folder, FolderAnswer answer);
    void DriveChosen(int index);
    void FolderDoubleClicked(QTreeWidgetItem* item);

    void FillDrives();
    void VolumeAnswered(const QString& root, VolumeAnswer answer);
    /// The drive of `folder` by the mount table, the file system not asked.
    QString DriveOfFolder(const QString& folder) const;
    void ShowDriveOf(const QString& folder);
    /// Shows the chain of the shown folder and starts reading it.
    void ShowFolder();
    /// Tells that the lists are read, once the file list shows all its folder.
    void FilesSettled();
    /// Adds a sorted batch of subfolders under the shown folder.
    void AddFolders(const SortedNames& folders);

    std::shared_ptr<WorkerMailbox> mailbox_;
    std::vector<Mount> mounts_;
    QComboBox* driveBox_;
    QTreeWidget* folderList_;
    QListWidget* fileList_;
    LiveFileList files_;
    QIcon openFolderIcon_;    ///< the shown folder and the folders above it
    QIcon closedFolderIcon_;  ///< its subfolders
    QString folder_;                        ///< the shown folder, absolute
    bool answered_ = false;                 ///< the shown folder has answered
    QTreeWidgetItem* shownItem_ = nullptr;  ///< its entry in the folder list
    QTreeWidgetItem* folderPlaceholder_ = nullptr;  ///< under it while it is read
    QStringList folderKeys_;                ///< the sort keys of its subfolders
    std::unique_ptr<FolderReader> reader_;     ///< reads and watches the shown folder
    std::unique_ptr<FolderReader> refresher_;  ///< reads its files again
    int choice_ = 0;                        ///< counts the folders chosen; only the last one counts
    QHash<QString, QString> driveFolders_;  ///< the folder last shown on each drive
};

}  // namespace transfit

#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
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


/// The chained drive box, folder list and file list that choose where the
/// results files go: the folder they show (the process's current folder at
/// the start), kept here, never made the process's current folder.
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
    /// the new reading is done. Asked while a reading is under way, it
    /// follows that one.
    void RefreshFiles();
    /// Reads the files again unless the folder is watched (as it is once
    /// read, where the system can watch it): the list then follows by itself.
    void RefreshFilesUnlessWatched();

    /// True while the shown folder's lists, or a refresh of its files, are read.
    bool Reading() const;
    /// True once the shown folder has answered: it was read or opened.
    bool FolderAnswers() const { return answered_; }
    /// The shown folder, absolute.
    QString Folder() const { return folder_; }
    /// The local path of `name` in the shown folder; an absolute name stays as it is.
    std::string PathOf(const QString& name) const;
    /// The files listed, the placeholder not among them.
    QStringList ListedFiles() const { return files_.Names(); }

signals:
    /// A chosen folder or drive was opened or refused (after its box closed).
    void ChoiceSettled();

private:
    /// Shows the folder `path`, once it has answered; a
    /// folder that cannot be opened or does not answer in time is reported
    /// in the error box and nothing changes.
    void OpenFolder(const QString& path);
    void FolderAnswered(const QString& folder, suite::FolderAnswer answer);
    void DriveChosen(int index);
    void FolderDoubleClicked(QTreeWidgetItem* item);

    /// Lists the volumes of the mount table, the shown folder's among them.
    void FillDrives();
    /// Asks each listed volume whether it is ready.
    void ProbeDrives();
    void VolumeAnswered(const QString& root, suite::VolumeAnswer answer);
    /// The drive of `folder` by the mount table, the file system not asked.
    QString DriveOfFolder(const QString& folder) const;
    void ShowDriveOf(const QString& folder);
    /// Shows the chain of the shown folder and starts reading it.
    void ShowFolder();
    /// Shows the chain of the shown folder, its lists waiting to be read.
    void ShowFolderPath();
    /// Reads the shown folder's subfolders and files, then watches it.
    void StartReading();
    /// Once the lists are read, starts the refresh of the files asked for meanwhile.
    void FilesSettled();
    /// Adds a sorted batch of subfolders under the shown folder.
    void AddFolders(const suite::SortedNames& folders);

    std::shared_ptr<suite::WorkerMailbox> mailbox_;
    std::vector<suite::Mount> mounts_;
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
    std::unique_ptr<suite::FolderReader> reader_;     ///< reads and watches the shown folder
    std::unique_ptr<suite::FolderReader> refresher_;  ///< reads its files again
    bool refreshPending_ = false;  ///< read its files again once the reading under way is shown
    int choice_ = 0;                        ///< counts the folders chosen; only the last one counts
    QHash<QString, QString> driveFolders_;  ///< the folder last shown on each drive
};

}  // namespace transfit

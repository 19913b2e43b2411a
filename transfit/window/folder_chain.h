#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace transfit {

/// The chained drive box, folder list and file list that choose where the
/// results files go. The folder the lists show is always the process's
/// current folder, so a file created under a bare name lands in it.
class FolderChain : public QObject {
    Q_OBJECT

public:
    /// Builds the three lists into `parent` and shows the current folder.
    explicit FolderChain(QWidget* parent);

    QComboBox* DriveBox() const { return driveBox_; }
    QTreeWidget* FolderList() const { return folderList_; }
    QListWidget* FileList() const { return fileList_; }

    /// Reads the files of the shown folder again.
    void RefreshFiles();

private:
    /// Makes `path` the current folder and shows it; a folder that cannot be
    /// opened is reported in the error box and nothing changes.
    void OpenFolder(const QString& path);
    void DriveChosen(int index);
    void FolderDoubleClicked(QTreeWidgetItem* item);

    void FillDrives();
    void ShowDriveOf(const QString& folder);
    void FillFolders();

    QComboBox* driveBox_;
    QTreeWidget* folderList_;
    QListWidget* fileList_;
    QIcon openFolderIcon_;    ///< the shown folder and the folders above it
    QIcon closedFolderIcon_;  ///< its subfolders
    QString folder_;                        ///< the shown folder, absolute
    QTreeWidgetItem* shownItem_ = nullptr;  ///< its entry in the folder list
    QHash<QString, QString> driveFolders_;  ///< the folder last shown on each drive
};

}  // namespace transfit

#include "folder_chain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

#include "handler_guard.h"
#include "main_window_controls.h"
#include "message_boxes.h"
#include "style_glyphs.h"
#include "suite_fonts.h"

namespace transfit {

namespace {

constexpr int kListFont = 12;
constexpr int kFolderIndent = 10;

/// The root folder of the volume holding `folder` ("/" on most systems).
QString DriveOf(const QString& folder)
{
    const QString root = QStorageInfo(folder).rootPath();
    return root.isEmpty() ? QDir::rootPath() : root;
}

QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, QTreeWidget* list, const QString& text,
                               const QString& path, const QIcon& icon)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(list);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, path);
    item->setIcon(0, icon);
    return item;
}

}  // namespace

FolderChain::FolderChain(QWidget* parent)
    : QObject(parent),
      driveBox_(new QComboBox(parent)),
      folderList_(new QTreeWidget(parent)),
      fileList_(new QListWidget(parent)),
      openFolderIcon_(suite::StyleGlyph(QStyle::SP_DirOpenIcon)),
      closedFolderIcon_(suite::StyleGlyph(QStyle::SP_DirClosedIcon)),
      folder_(QDir::currentPath())
{
    driveBox_->setObjectName("DriveComboBox1");
    folderList_->setObjectName("DirectoryListBox1");
    fileList_->setObjectName("FileListBox1");
    driveBox_->setGeometry(controls::kDriveBoxPlace);
    folderList_->setGeometry(controls::kFolderListPlace);
    fileList_->setGeometry(controls::kFileListPlace);
    for (QWidget* list : {static_cast<QWidget*>(driveBox_), static_cast<QWidget*>(folderList_),
                          static_cast<QWidget*>(fileList_)}) {
        list->setFont(suite::GothicFont(kListFont));
    }
    folderList_->setHeaderHidden(true);
    folderList_->setRootIsDecorated(false);
    folderList_->setIndentation(kFolderIndent);
    folderList_->setItemsExpandable(false);

    driveFolders_.insert(DriveOf(folder_), folder_);
    FillDrives();
    ShowDriveOf(folder_);
    FillFolders();
    RefreshFiles();

    connect(driveBox_, &QComboBox::activated, this, &FolderChain::DriveChosen);
    connect(folderList_, &QTreeWidget::itemDoubleClicked, this, &FolderChain::FolderDoubleClicked);
}

void FolderChain::RefreshFiles()
{
    fileList_->clear();
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    fileList_->addItems(QDir(folder_).entryList(files, QDir::Name | QDir::IgnoreCase));
}

void FolderChain::OpenFolder(const QString& path)
{
    const QString folder = QDir(path).absolutePath();
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !QDir::setCurrent(folder)) {
        // The drive box and the folder list go back to the shown folder.
        ShowDriveOf(folder_);
        folderList_->setCurrentItem(shownItem_);
        suite::ShowErrorBox(folderList_->window(), QString("フォルダ '%1' を開けません").arg(folder));
        return;
    }
    folder_ = QDir::currentPath();
    driveFolders_.insert(DriveOf(folder_), folder_);
    ShowDriveOf(folder_);
    FillFolders();
    RefreshFiles();
}

void FolderChain::DriveChosen(int index)
{
    suite::RunGuarded(folderList_->window(), [&] {
        const QString drive = driveBox_->itemText(index);
        OpenFolder(driveFolders_.value(drive, drive));
    });
}

void FolderChain::FolderDoubleClicked(QTreeWidgetItem* item)
{
    suite::RunGuarded(folderList_->window(), [&] { OpenFolder(item->data(0, Qt::UserRole).toString()); });
}

void FolderChain::FillDrives()
{
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Single files mounted into the tree (common in containers) are no drives.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            drives << volume.rootPath();
        }
    }
    drives << DriveOf(folder_);
    drives.removeDuplicates();
    drives.sort();
    driveBox_->addItems(drives);
}

void FolderChain::ShowDriveOf(const QString& folder)
{
    const QString drive = DriveOf(folder);
    int index = driveBox_->findText(drive);
    if (index < 0) {
        driveBox_->addItem(drive);
        index = driveBox_->count() - 1;
    }
    driveBox_->setCurrentIndex(index);
}

// The shown folder's path from the root down, one level further indented
// each, then its subfolders.
void FolderChain::FillFolders()
{
    folderList_->clear();
    QStringList chain{folder_};
    for (QDir dir(folder_); !dir.isRoot() && dir.cdUp();) chain.prepend(dir.absolutePath());
    QTreeWidgetItem* shown = nullptr;
    for (const QString& path : chain) {
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        shown = AddFolderItem(shown, folderList_, name, path, openFolderIcon_);
    }
    const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;
    const QDir dir(folder_);
    for (const QString& name : dir.entryList(folders, QDir::Name | QDir::IgnoreCase)) {
        AddFolderItem(shown, folderList_, name, dir.absoluteFilePath(name), closedFolderIcon_);
    }
    folderList_->expandAll();
    folderList_->setCurrentItem(shown);
    folderList_->scrollToItem(shown);
    shownItem_ = shown;
}

}  // namespace transfit

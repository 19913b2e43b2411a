/*
 * Lists drives, the path to one folder with its subfolders, and its files in three linked boxes,
 * with file access left to probes and readers that report back through a shared mailbox. A choice
 * in the drive box or folder list goes through OpenFolder to FolderAnswered, which either puts the
 * boxes back or makes the folder the shown one. ShowFolderPath must then run before StartReading,
 * because it builds the entry and placeholder that the reader's reports fill and remove. A refresh
 * of the files uses a second reader, which takes the first one's place when it is done, and waits
 * while another reading is under way.
 */
#include "folder_chain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStyle>
#include <QTreeWidget>
#include <utility>

#include "first_paint.h"
#include "folder_reader.h"
#include "handler_guard.h"
#include "transfit_form_controls.h"
#include "message_boxes.h"
#include "style_glyphs.h"
#include "suite_fonts.h"
#include "worker_mailbox.h"

namespace transfit {

namespace {

constexpr int kListFont = 12;
constexpr int kFolderIndent = 10;

// The full path travels with the item under Qt::UserRole, where FolderDoubleClicked reads it; the
// text shown is only a label.
QTreeWidgetItem* NewFolderItem(const QString& text, const QString& path, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, Qt::UserRole, path);
    item->setIcon(0, icon);
    return item;
}

/// `folder` and the folders above it, from the root down, by the path alone.
QStringList FolderChainOf(QString folder)
{
    QStringList chain{folder};
    while (folder != "/") {
        folder = folder.left(folder.lastIndexOf('/'));
        if (folder.isEmpty()) folder = "/";
        chain.prepend(folder);
    }
    return chain;
}

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

// The members are initialised in the order the class declares them: files_ needs fileList_ before
// it, and DriveOfFolder, called in the body, needs mounts_ already read.
FolderChain::FolderChain(QWidget* parent)
    : QObject(parent),
      mailbox_(std::make_shared<suite::WorkerMailbox>(this)),
      mounts_(suite::ReadMountTable()),
      driveBox_(new QComboBox(parent)),
      folderList_(new QTreeWidget(parent)),
      fileList_(new QListWidget(parent)),
      files_(fileList_, [this] { FilesSettled(); }),
      openFolderIcon_(suite::StyleGlyph(QStyle::SP_DirOpenIcon)),
      closedFolderIcon_(suite::StyleGlyph(QStyle::SP_DirClosedIcon)),
      folder_(QDir::currentPath())
{
    setObjectName("FolderChain");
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
    // Items cannot be collapsed, so a double click only opens a folder and the whole chain stays
    // in view.
    folderList_->setItemsExpandable(false);
    folderList_->setUniformRowHeights(true);

    driveFolders_.insert(DriveOfFolder(folder_), folder_);
    FillDrives();
    ShowDriveOf(folder_);
    ShowFolderPath();
    // The window opens first: nothing is read, probed, watched or spawned
    // before its first paint.
    suite::AfterFirstPaint(folderList_, [this] {
        ProbeDrives();
        StartReading();
    });

    // Qt emits activated only for a choice by the user, so setCurrentIndex in ShowDriveOf does not
    // come back here as a new choice.
    connect(driveBox_, &QComboBox::activated, this, &FolderChain::DriveChosen);
    connect(folderList_, &QTreeWidget::itemDoubleClicked, this, &FolderChain::FolderDoubleClicked);
}

FolderChain::~FolderChain()
{
    // Workers still waiting on a file system report to nobody from now on.
    mailbox_->Close();
}

std::string FolderChain::PathOf(const QString& name) const
{
    // Cleaning also folds dot segments: "../a.txt" with "/data/run" shown gives "/data/a.txt".
    return LocalPath(QDir::cleanPath(QDir(folder_).filePath(name)));
}

bool FolderChain::Reading() const
{
    // The placeholder exists from ShowFolderPath on, so this is already true before the reader
    // itself is started.
    return files_.Busy() || folderPlaceholder_ || refresher_;
}

void FolderChain::FilesSettled()
{
    // The flag is taken only when nothing is being read; otherwise the short circuit leaves it set
    // for the next call.
    if (!Reading() && std::exchange(refreshPending_, false)) RefreshFiles();
}

void FolderChain::RefreshFilesUnlessWatched()
{
    if (!reader_ || !reader_->Watching()) RefreshFiles();
}

void FolderChain::RefreshFiles()
{
    if (Reading()) {
        // One flag stands for however many requests arrive meanwhile, so they end in a single
        // further reading.
        refreshPending_ = true;  // once the list shows what is read now
        return;
    }
    suite::FolderReader::Reports reports;
    // Only the files are taken over; the subfolders in the report are ignored, so a refresh leaves
    // the folder list alone.
    reports.entriesRead = [this](const suite::SortedNames&, const suite::SortedNames& files) { files_.Show(files); };
    reports.readingDone = [this](bool readable) {
        // Its watch goes on; a folder that went is watched no more and lists nothing.
        reader_ = readable ? std::move(refresher_) : nullptr;
        // refresher_ must be empty before FilesSettled, because Reading() counts it and a pending
        // refresh would not start. After a readable result the move has emptied it already.
        refresher_.reset();
        if (!readable) files_.Show({});
        FilesSettled();
    };
    reports.filesChanged = [this](const QList<suite::FileChange>& changes) { files_.Apply(changes); };
    reports.lostTrack = [this] { RefreshFiles(); };
    refresher_ = std::make_unique<suite::FolderReader>(folder_, suite::FolderReader::Delivery::AtTheEnd, mailbox_, reports);
}

void FolderChain::OpenFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // Each request takes a number and its answer counts only if that is still the latest. If
    // folder 2 is chosen before folder 1 answers, the answer for 1 finds choice_ at 2 and is
    // dropped, without a ChoiceSettled.
    const int choice = ++choice_;
    suite::ProbeFolder(LocalPath(folder), mailbox_, [this, folder, choice](suite::FolderAnswer answer) {
        if (choice != choice_) return;  // another folder was chosen meanwhile
        suite::RunGuarded(folderList_->window(), [&] { FolderAnswered(folder, answer); });
        emit ChoiceSettled();
    });
}

void FolderChain::FolderAnswered(const QString& folder, suite::FolderAnswer answer)
{
    if (answer != suite::FolderAnswer::Opens) {
        // The drive box and the folder list go back to the shown folder.
        ShowDriveOf(folder_);
        // The user's click may have moved the current item; shownItem_ is still valid because the
        // list has not been rebuilt.
        folderList_->setCurrentItem(shownItem_);
        suite::ShowErrorBox(folderList_->window(), QString("フォルダ '%1' を開けません").arg(folder));
        return;
    }
    folder_ = folder;
    // Remembered per drive, so that choosing this drive again returns here.
    driveFolders_.insert(DriveOfFolder(folder_), folder_);
    ShowDriveOf(folder_);
    ShowFolder();
    // Set after ShowFolder, because ShowFolderPath resets it to false.
    answered_ = true;
}

void FolderChain::DriveChosen(int index)
{
    suite::RunGuarded(folderList_->window(), [&] {
        const QString drive = driveBox_->itemData(index).toString();
        // Falls back to the drive's own root when no folder on it has been shown yet.
        OpenFolder(driveFolders_.value(drive, drive));
    });
}

void FolderChain::FolderDoubleClicked(QTreeWidgetItem* item)
{
    const QString path = item->data(0, Qt::UserRole).toString();
    if (path.isEmpty()) return;  // the placeholder
    suite::RunGuarded(folderList_->window(), [&] { OpenFolder(path); });
}

// The volumes come from the mount table; each is asked on its own whether it
// is ready, and one that does not answer is marked, not waited for.
void FolderChain::FillDrives()
{
    QStringList drives;
    for (const suite::Mount& mount : mounts_) {
        if (suite::HoldsUserFiles(mount)) drives << QFile::decodeName(mount.root.c_str());
    }
    // Added even if the filter above left it out, so the shown folder has its entry; a repeat is
    // removed next.
    drives << DriveOfFolder(folder_);
    drives.removeDuplicates();
    drives.sort();
    for (const QString& drive : drives) driveBox_->addItem(drive, drive);
}

void FolderChain::ProbeDrives()
{
    for (int index = 0; index < driveBox_->count(); ++index) {
        const QString drive = driveBox_->itemData(index).toString();
        // The answer carries the drive's path and not its row, since removing another drive
        // meanwhile shifts the rows.
        suite::ProbeVolume(LocalPath(drive), mailbox_, [this, drive](suite::VolumeAnswer answer) {
            VolumeAnswered(drive, answer);
        });
    }
}

void FolderChain::VolumeAnswered(const QString& root, suite::VolumeAnswer answer)
{
    const int index = driveBox_->findData(root);
    if (index < 0) return;
    if (answer == suite::VolumeAnswer::NoAnswer) {
        // Only the text changes; the item's data keeps the plain path, so findData and DriveChosen
        // still work.
        driveBox_->setItemText(index, root + " (not responding)");
    } else if (answer == suite::VolumeAnswer::NoDrive && root != DriveOfFolder(folder_)) {
        // A single file mounted into the tree (common in containers) is no drive.
        driveBox_->removeItem(index);
    }
}

QString FolderChain::DriveOfFolder(const QString& folder) const
{
    // Uses the mount table read at construction, so the result does not reflect later mounts.
    return QFile::decodeName(suite::DriveOf(LocalPath(folder), mounts_).c_str());
}

void FolderChain::ShowDriveOf(const QString& folder)
{
    const QString drive = DriveOfFolder(folder);
    int index = driveBox_->findData(drive);
    // Happens for a drive not listed at the start or removed since; it goes to the end, outside
    // the sorted order.
    if (index < 0) {
        driveBox_->addItem(drive, drive);
        index = driveBox_->count() - 1;
    }
    driveBox_->setCurrentIndex(index);
}

void FolderChain::ShowFolder()
{
    ShowFolderPath();
    StartReading();
}

// The shown folder's path from the root down, one level further indented
// each, then its subfolders as they are read.
void FolderChain::ShowFolderPath()
{
    // Deletes the items too, so shownItem_ and folderPlaceholder_ point to nothing valid until
    // they are set again below. The keys are cleared along with the items they describe.
    folderList_->clear();
    folderKeys_.clear();
    QTreeWidgetItem* shown = nullptr;
    for (const QString& path : FolderChainOf(folder_)) {
        // The root keeps its "/" as label, because the part after its last slash would be empty.
        QTreeWidgetItem* item = NewFolderItem(path == "/" ? path : path.mid(path.lastIndexOf('/') + 1), path,
                                              openFolderIcon_);
        if (shown) {
            shown->addChild(item);
        } else {
            folderList_->addTopLevelItem(item);
        }
        shown = item;
    }
    // Carries no path in its data, by which FolderDoubleClicked knows it.
    folderPlaceholder_ = new QTreeWidgetItem(shown, {ReadingPlaceholder()});
    folderPlaceholder_->setFlags(Qt::NoItemFlags);
    folderList_->expandAll();
    folderList_->setCurrentItem(shown);
    folderList_->scrollToItem(shown);
    shownItem_ = shown;

    files_.StartReading();
    refresher_.reset();
    reader_.reset();
    refreshPending_ = false;
    answered_ = false;
}

void FolderChain::StartReading()
{
    suite::FolderReader::Reports reports;
    reports.entriesRead = [this](const suite::SortedNames& newFolders, const suite::SortedNames& allFiles) {
        answered_ = true;
        AddFolders(newFolders);
        files_.Show(allFiles);
    };
    reports.readingDone = [this](bool) {
        answered_ = true;
        // Deleting the item also takes it out of the tree. The pointer is cleared before
        // EndReading so that Reading() no longer counts it if FilesSettled is called back.
        delete folderPlaceholder_;
        folderPlaceholder_ = nullptr;
        files_.EndReading();
    };
    reports.filesChanged = [this](const QList<suite::FileChange>& changes) { files_.Apply(changes); };
    reports.lostTrack = [this] { RefreshFiles(); };
    reader_ = std::make_unique<suite::FolderReader>(folder_, suite::FolderReader::Delivery::AsRead, mailbox_, reports);
}

// Keeps folderKeys_ parallel to the children of shownItem_: key i belongs to child i, and the
// placeholder, which has no key, stays behind them.
void FolderChain::AddFolders(const suite::SortedNames& folders)
{
    if (folders.isEmpty()) return;
    const QDir dir(folder_);
    const auto newItem = [&](qsizetype i) {
        return NewFolderItem(folders.names[i], dir.absoluteFilePath(folders.names[i]), closedFolderIcon_);
    };
    const QList<suite::Insertion> plan = suite::PlanInsertions(folderKeys_, folders.keys);
    // Counts the separate places of insertion, not the folders: a thousand new folders in one gap
    // are a single step.
    if (plan.size() > 64) {
        // Many places: all subfolders again in one go, the placeholder last.
        QList<QTreeWidgetItem*> children = shownItem_->takeChildren();
        QList<QTreeWidgetItem*> merged;
        QStringList keys;
        qsizetype listed = 0;
        for (qsizetype i = 0; i < folders.size() || listed < folderKeys_.size();) {
            // Takes the listed entry when the new ones are used up or its key is not greater, so
            // on equal keys the listed one comes first.
            if (i == folders.size() || (listed < folderKeys_.size() && !(folders.keys[i] < folderKeys_[listed]))) {
                merged << children[listed];
                keys << folderKeys_[listed++];
            } else {
                merged << newItem(i);
                keys << folders.keys[i++];
            }
        }
        if (folderPlaceholder_) merged << folderPlaceholder_;
        shownItem_->addChildren(merged);
        folderKeys_ = keys;
        return;
    }
    // Back to front, so that the positions of the steps still to come stay right. With b, d listed
    // and a, c new, c goes in at 1 and then a at 0, giving a, b, c, d; the other way round c would
    // land before b.
    for (auto step = plan.crbegin(); step != plan.crend(); ++step) {
        QList<QTreeWidgetItem*> items;
        for (qsizetype i = step->first; i < step->first + step->count; ++i) items << newItem(i);
        shownItem_->insertChildren(static_cast<int>(step->at), items);
        // Inserting the last key first at one fixed position leaves the batch in ascending order.
        for (qsizetype i = step->count - 1; i >= 0; --i) folderKeys_.insert(step->at, folders.keys[step->first + i]);
    }
}

}  // namespace transfit

#pragma once

#include <QList>
#include <QStringList>

#include "folder_reader.h"
#include "sorted_names.h"

class QListWidget;
class QListWidgetItem;

namespace transfit {

/// The text that stands in a list while its folder is read.
QString ReadingPlaceholder();

/// Keeps a list widget's entries sorted as names arrive, and shows the
/// placeholder while a folder is read. Every change goes through here, so
/// the sort keys stay beside the entries.
class LiveFileList {
public:
    explicit LiveFileList(QListWidget* list);

    /// Empties the list and shows the placeholder: another folder is read.
    void StartReading();
    /// Removes the placeholder.
    void EndReading();
    bool Reading() const { return placeholder_ != nullptr; }

    /// Adds a sorted batch of names read.
    void Add(const SortedNames& batch);
    /// Puts the names of a folder read again in place of the listed ones,
    /// changing only the entries that differ.
    void Replace(const SortedNames& names);
    /// Follows files created and removed by other programs.
    void Apply(const QList<FileChange>& changes);

    /// The names listed, the placeholder not among them.
    QStringList Names() const;

private:
    void AddPlaceholder();
    /// Inserts a sorted batch where it belongs.
    void Insert(const SortedNames& batch);
    void Remove(qsizetype row);
    qsizetype RowOf(const QString& name) const;
    /// The first entry shown, by its key, to be shown first again later.
    QString TopKey() const;
    void ShowFirst(const QString& key);

    QListWidget* list_;
    QStringList keys_;  ///< one for each entry, the placeholder excepted
    QListWidgetItem* placeholder_ = nullptr;
};

}  // namespace transfit

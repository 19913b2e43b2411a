#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "folder_reader.h"
#include "sorted_names.h"

class QListWidget;
class QListWidgetItem;
class QTimer;

namespace transfit {

/// The text that stands in a list while its folder is read.
QString ReadingPlaceholder();

/// Keeps a list widget showing the sorted names of a folder as they arrive,
/// with the placeholder while the folder is read. The widget is brought to
/// the names in slices of a few milliseconds, between which the window
/// answers keys and paints: 200,000 entries cost the window's thread far
/// more than one slice. Every change goes through here, so the names and
/// their sort keys stay beside the entries.
class LiveFileList {
public:
    /// `settled` is called whenever the list shows all of a folder read.
    LiveFileList(QListWidget* list, std::function<void()> settled);

    /// Empties the list and shows the placeholder: another folder is read.
    void StartReading();
    /// The folder is read; the placeholder goes once all of it is shown.
    void EndReading();
    /// True while a folder is read or the list is not yet brought to it.
    bool Busy() const;

    /// Brings the list to `names`, all the names read so far, sorted. While
    /// a folder is read, the list may be laid out afresh from the first
    /// entry that differs; otherwise (a folder read again) only the entries
    /// that differ change, and the first entry shown stays in place.
    void Show(const suite::SortedNames& names);
    /// Follows files created and removed by other programs, keeping the
    /// first entry shown in place.
    void Apply(const QList<suite::FileChange>& changes);

    /// The names listed, the placeholder not among them.
    QStringList Names() const { return names_; }

private:
    /// One slice of bringing the list to target_.
    void Step();
    void Settle();
    void AddPlaceholder();
    void InsertRows(qsizetype row, const suite::SortedNames& from, qsizetype first, qsizetype count);
    void RemoveRows(qsizetype row, qsizetype count);
    /// The row of `name` in `names` (sorted by `keys`), or where it would go.
    static qsizetype Find(const QStringList& names, const QStringList& keys, const QString& name, bool& found);
    /// The first entry shown, by its key, to be shown first again later.
    QString TopKey() const;
    void ShowFirst(const QString& key);

    QListWidget* list_;
    std::function<void()> settled_;
    QTimer* stepper_;
    QStringList names_;  ///< one for each entry, the placeholder excepted
    QStringList keys_;
    QListWidgetItem* placeholder_ = nullptr;
    bool read_ = true;   ///< the folder is read to its end
    suite::SortedNames target_;  ///< what the list is being brought to
    bool bringing_ = false;
    bool refill_ = false;  ///< lay the list out afresh from the first difference
    qsizetype row_ = 0;    ///< the entries before row_ ...
    qsizetype at_ = 0;     ///< ... match target_ before at_
    qsizetype changed_ = 0;
    QString top_;  ///< the first entry shown when a folder read again arrived
};

}  // namespace transfit

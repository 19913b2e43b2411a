#include "live_file_list.h"

#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

namespace transfit {

namespace {

/// A batch this large against the list is laid in by filling the list
/// afresh, which costs about as much as a few hundred single insertions.
bool RefillIsCheaper(qsizetype insertions, qsizetype listed)
{
    return insertions > 64 && insertions * 64 > listed;
}

}  // namespace

QString ReadingPlaceholder()
{
    return QStringLiteral("(reading\u2026)");
}

LiveFileList::LiveFileList(QListWidget* list) : list_(list)
{
    // Every entry is one line of one font: the list need not measure each
    // of 200,000 names to lay them out.
    list_->setUniformItemSizes(true);
}

void LiveFileList::StartReading()
{
    list_->clear();
    keys_.clear();
    AddPlaceholder();
}

void LiveFileList::AddPlaceholder()
{
    // Last in the list, below every name inserted meanwhile.
    placeholder_ = new QListWidgetItem(ReadingPlaceholder(), list_);
    placeholder_->setFlags(Qt::NoItemFlags);  // never selected, never current
}

void LiveFileList::EndReading()
{
    delete placeholder_;
    placeholder_ = nullptr;
}

void LiveFileList::Add(const SortedNames& batch)
{
    // The list stays at its top while it fills, unless the user scrolled.
    const QString top = list_->verticalScrollBar()->value() > 0 ? TopKey() : QString();
    Insert(batch);
    if (!top.isNull()) ShowFirst(top);
}

void LiveFileList::Replace(const SortedNames& names)
{
    const QString top = TopKey();
    // Walk both sorted lists: names only listed go, names only read come.
    SortedNames added;
    QList<qsizetype> removed;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < keys_.size() || j < names.size()) {
        if (j == names.size() || (i < keys_.size() && keys_[i] < names.keys[j])) {
            removed << i++;
        } else if (i == keys_.size() || names.keys[j] < keys_[i]) {
            added.names << names.names[j];
            added.keys << names.keys[j++];
        } else if (list_->item(static_cast<int>(i))->text() == names.names[j]) {
            ++i, ++j;
        } else {
            removed << i++;  // same key, another name ("A.txt" for "a.txt")
        }
    }
    for (auto row = removed.crbegin(); row != removed.crend(); ++row) Remove(*row);
    Insert(added);
    ShowFirst(top);
}

void LiveFileList::Apply(const QList<FileChange>& changes)
{
    const QString top = TopKey();
    for (const FileChange& change : changes) {
        const qsizetype row = RowOf(change.name);
        if (change.exists && row < 0) {
            Insert({{change.name}, {SortKey(change.name)}});
        } else if (!change.exists && row >= 0) {
            Remove(row);
        }
    }
    ShowFirst(top);
}

QStringList LiveFileList::Names() const
{
    QStringList names;
    names.reserve(keys_.size());
    for (qsizetype row = 0; row < keys_.size(); ++row) names << list_->item(static_cast<int>(row))->text();
    return names;
}

void LiveFileList::Insert(const SortedNames& batch)
{
    if (batch.isEmpty()) return;
    const QList<Insertion> plan = PlanInsertions(keys_, batch.keys);
    if (RefillIsCheaper(plan.size(), keys_.size())) {
        const QString current = list_->currentItem() && list_->currentItem() != placeholder_
                                    ? list_->currentItem()->text()
                                    : QString();
        const SortedNames merged = MergeNames({Names(), keys_}, batch);
        const bool reading = Reading();
        list_->clear();
        placeholder_ = nullptr;
        list_->addItems(merged.names);
        keys_ = merged.keys;
        if (reading) AddPlaceholder();
        if (!current.isNull()) list_->setCurrentRow(static_cast<int>(RowOf(current)));
        return;
    }
    for (auto step = plan.crbegin(); step != plan.crend(); ++step) {
        list_->insertItems(static_cast<int>(step->at), batch.names.mid(step->first, step->count));
        keys_.insert(step->at, step->count, QString());
        std::copy_n(batch.keys.cbegin() + step->first, step->count, keys_.begin() + step->at);
    }
}

void LiveFileList::Remove(qsizetype row)
{
    delete list_->takeItem(static_cast<int>(row));
    keys_.removeAt(row);
}

qsizetype LiveFileList::RowOf(const QString& name) const
{
    const QString key = SortKey(name);
    const auto first = std::lower_bound(keys_.cbegin(), keys_.cend(), key);
    for (auto it = first; it != keys_.cend() && *it == key; ++it) {
        const qsizetype row = it - keys_.cbegin();
        if (list_->item(static_cast<int>(row))->text() == name) return row;
    }
    return -1;
}

QString LiveFileList::TopKey() const
{
    const QListWidgetItem* top = list_->itemAt(0, 0);
    if (!top || top == placeholder_) return QString();
    return keys_[list_->row(top)];
}

void LiveFileList::ShowFirst(const QString& key)
{
    if (key.isNull()) return;
    const qsizetype row = std::lower_bound(keys_.cbegin(), keys_.cend(), key) - keys_.cbegin();
    if (row < keys_.size()) list_->scrollToItem(list_->item(static_cast<int>(row)), QAbstractItemView::PositionAtTop);
}

}  // namespace transfit

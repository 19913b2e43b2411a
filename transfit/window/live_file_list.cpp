#include "live_file_list.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace transfit {

namespace {

using Clock = std::chrono::steady_clock;

/// How long one slice may hold the window's thread.
constexpr auto kSlice = std::chrono::milliseconds(3);
/// Entries added or removed at once within a slice.
constexpr qsizetype kChunk = 500;
/// Beyond this many single changes, a folder read again is laid out afresh.
constexpr qsizetype kMostSingleChanges = 2000;

/// Lets go of `names` on a thread of its own: freeing 200,000 names takes
/// the window's thread longer than a slice, when this held the last copy.
void FreeElsewhere(suite::SortedNames&& names)
{
    std::thread([names = std::move(names)] {}).detach();
}

}  // namespace

QString ReadingPlaceholder()
{
    return QStringLiteral("(reading\u2026)");
}

LiveFileList::LiveFileList(QListWidget* list, std::function<void()> settled)
    : list_(list), settled_(std::move(settled)), stepper_(new QTimer(list))
{
    // Every entry is one line of one font: the list need not measure each
    // of 200,000 names to lay them out.
    list_->setUniformItemSizes(true);
    // Laid out a slice at a time as well, between which the window answers.
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(static_cast<int>(kChunk));
    stepper_->setSingleShot(true);
    stepper_->setInterval(0);
    QObject::connect(stepper_, &QTimer::timeout, list_, [this] { Step(); });
}

void LiveFileList::StartReading()
{
    stepper_->stop();
    bringing_ = false;
    target_ = {};
    list_->clear();
    names_.clear();
    keys_.clear();
    read_ = false;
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
    read_ = true;
    if (!bringing_) Settle();
}

bool LiveFileList::Busy() const
{
    return !read_ || bringing_;
}

void LiveFileList::Show(const suite::SortedNames& names)
{
    FreeElsewhere(std::exchange(target_, names));
    row_ = at_ = changed_ = 0;
    refill_ = !read_;
    if (!bringing_) top_ = read_ ? TopKey() : QString();
    bringing_ = true;
    stepper_->start();
}

void LiveFileList::Apply(const QList<suite::FileChange>& changes)
{
    if (bringing_) {
        // Changed in what the list is being brought to; the walk starts again.
        for (const suite::FileChange& change : changes) {
            bool found = false;
            const qsizetype at = Find(target_.names, target_.keys, change.name, found);
            if (change.exists && !found) {
                target_.names.insert(at, change.name);
                target_.keys.insert(at, suite::SortKey(change.name));
            } else if (!change.exists && found) {
                target_.names.removeAt(at);
                target_.keys.removeAt(at);
            }
        }
        row_ = at_ = 0;
        return;
    }
    const QString top = TopKey();
    for (const suite::FileChange& change : changes) {
        bool found = false;
        const qsizetype row = Find(names_, keys_, change.name, found);
        if (change.exists && !found) {
            InsertRows(row, {{change.name}, {suite::SortKey(change.name)}}, 0, 1);
        } else if (!change.exists && found) {
            RemoveRows(row, 1);
        }
    }
    ShowFirst(top);
}

void LiveFileList::Step()
{
    const Clock::time_point end = Clock::now() + kSlice;
    for (int compared = 0;;) {
        const bool rowsLeft = row_ < names_.size();
        const bool targetLeft = at_ < target_.size();
        if (!rowsLeft && !targetLeft) break;
        if (rowsLeft && targetLeft && names_[row_] == target_.names[at_]) {
            ++row_, ++at_;
            if (++compared % 256 == 0 && Clock::now() >= end) break;
            continue;
        }
        if (refill_ || changed_ > kMostSingleChanges) {
            // Afresh from here: the rest goes from the end, then the target's rest comes.
            if (rowsLeft) {
                const qsizetype from = std::max(row_, names_.size() - kChunk);
                RemoveRows(from, names_.size() - from);
            } else {
                const qsizetype count = std::min(kChunk, target_.size() - at_);
                InsertRows(row_, target_, at_, count);
                row_ += count, at_ += count;
            }
        } else if (rowsLeft && (!targetLeft || !(target_.keys[at_] < keys_[row_]))) {
            RemoveRows(row_, 1);  // not read again (or the same key, another name)
            ++changed_;
        } else {
            qsizetype count = 1;
            while (at_ + count < target_.size() && count < kChunk &&
                   (!rowsLeft || target_.keys[at_ + count] < keys_[row_]))
                ++count;
            InsertRows(row_, target_, at_, count);
            row_ += count, at_ += count, changed_ += count;
        }
        if (Clock::now() >= end) break;
    }
    ShowFirst(top_);
    if (row_ < names_.size() || at_ < target_.size()) {
        stepper_->start();
        return;
    }
    bringing_ = false;
    FreeElsewhere(std::exchange(target_, {}));
    if (read_) Settle();
}

void LiveFileList::Settle()
{
    delete placeholder_;
    placeholder_ = nullptr;
    settled_();
}

void LiveFileList::InsertRows(qsizetype row, const suite::SortedNames& from, qsizetype first, qsizetype count)
{
    list_->insertItems(static_cast<int>(row), from.names.mid(first, count));
    names_.insert(row, count, QString());
    keys_.insert(row, count, QString());
    std::copy_n(from.names.cbegin() + first, count, names_.begin() + row);
    std::copy_n(from.keys.cbegin() + first, count, keys_.begin() + row);
}

void LiveFileList::RemoveRows(qsizetype row, qsizetype count)
{
    list_->model()->removeRows(static_cast<int>(row), static_cast<int>(count));
    names_.remove(row, count);
    keys_.remove(row, count);
}

qsizetype LiveFileList::Find(const QStringList& names, const QStringList& keys, const QString& name, bool& found)
{
    const QString key = suite::SortKey(name);
    const auto first = std::lower_bound(keys.cbegin(), keys.cend(), key);
    auto it = first;
    for (; it != keys.cend() && *it == key; ++it) {
        if (names[it - keys.cbegin()] == name) {
            found = true;
            return it - keys.cbegin();
        }
    }
    found = false;
    return it - keys.cbegin();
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

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The order of the folder and file lists: by the lower-case name, as
// QDir::Name | QDir::IgnoreCase sorts (not by the locale, not numerically).

namespace suite {

/// Names with the keys they sort by, in that order.
struct SortedNames {
    QStringList names;
    QStringList keys;

    qsizetype size() const { return names.size(); }
    bool isEmpty() const { return names.isEmpty(); }
};

/// The key `name` sorts by.
inline QString SortKey(const QString& name) { return name.toLower(); }

/// `names` in list order; names of equal keys keep their order.
SortedNames SortNames(const QStringList& names);

/// Where a sorted batch goes into a sorted list: `count` names from `first`
/// on in the batch go in front of the list's entry `at` (at = size: at the
/// end). Names of a key already listed go after it.
struct Insertion {
    qsizetype at;
    qsizetype first;
    qsizetype count;
};

/// The insertions of `batch` into `listed`, with `at` counted in `listed`
/// as it was; apply them from the last to the first.
QList<Insertion> PlanInsertions(const QStringList& listedKeys, const QStringList& batchKeys);

/// `a` and `b` merged into one sorted list.
SortedNames MergeNames(const SortedNames& a, const SortedNames& b);

}  // namespace suite

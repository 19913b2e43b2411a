/*
 * Sorts names by their lower-case keys and fits a sorted batch into a sorted list. SortNames
 * computes each key once and keeps it at its name's index, so the other two compare stored keys.
 * PlanInsertions and MergeNames need sorted input and agree on ties: listed entries come first.
 */
#include "sorted_names.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace suite {

SortedNames SortNames(const QStringList& names)
{
    QStringList keys;
    keys.reserve(names.size());
    for (const QString& name : names) keys << SortKey(name);
    // Sorting indices rather than names lets one order rearrange both lists.
    std::vector<qsizetype> order(static_cast<std::size_t>(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    SortedNames sorted;
    sorted.names.reserve(names.size());
    sorted.keys.reserve(names.size());
    for (qsizetype i : order) {
        sorted.names << names[i];
        sorted.keys << keys[i];
    }
    return sorted;
}

QList<Insertion> PlanInsertions(const QStringList& listedKeys, const QStringList& batchKeys)
{
    QList<Insertion> plan;
    auto from = listedKeys.cbegin();
    for (qsizetype i = 0; i < batchKeys.size(); ++i) {
        // The search resumes at the last position, which is right only for a sorted batch. Listed
        // a, c with batch b, b, d gives {1, 0, 2} and {2, 2, 1}.
        from = std::upper_bound(from, listedKeys.cend(), batchKeys[i]);
        const qsizetype at = from - listedKeys.cbegin();
        if (!plan.isEmpty() && plan.last().at == at) {
            ++plan.last().count;
        } else {
            plan.append({at, i, 1});
        }
    }
    return plan;
}

SortedNames MergeNames(const SortedNames& a, const SortedNames& b)
{
    SortedNames merged;
    merged.names.reserve(a.size() + b.size());
    merged.keys.reserve(a.size() + b.size());
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() || j < b.size()) {
        // On equal keys the entry already listed (a) comes first.
        const bool fromA = j == b.size() || (i < a.size() && !(b.keys[j] < a.keys[i]));
        const SortedNames& from = fromA ? a : b;
        // A reference, so ++k advances the side just taken.
        qsizetype& k = fromA ? i : j;
        merged.names << from.names[k];
        merged.keys << from.keys[k];
        ++k;
    }
    return merged;
}

}  // namespace suite

/*
 * Covers sorting names, merging a sorted batch into a sorted list, and planning the same merge as
 * a series of insertions. `SortNames` yields names with their sort keys, and its results feed both
 * `MergeNames` and `PlanInsertions`. The last test ties the two together: carrying out the plan by
 * hand must give exactly what the merge gives.
 */
#include <QtTest>

#include "sorted_names.h"

/// The order of the folder and file lists, and how batches of names read
/// later go into a list already shown.
class TestSortedNames : public QObject {
    Q_OBJECT

private slots:
    void sortNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("by the lower-case name") << QStringList{"b", "A", "c"} << QStringList{"A", "b", "c"};
        // All three share one lower-case key, so only a stable sort leaves them in the order
        // given.
        QTest::newRow("equal keys keep their order") << QStringList{"Readme", "README", "readme"}
                                                     << QStringList{"Readme", "README", "readme"};
        // Compared character by character, "file10" precedes "file9" because '1' is below '9'.
        QTest::newRow("not numerically") << QStringList{"file10", "file9", "file1"}
                                         << QStringList{"file1", "file10", "file9"};
        // "é" is U+00E9, above "f" at U+0066, whereas many locales would place it beside "e".
        QTest::newRow("not by the locale: code points") << QStringList{"é", "f", "e"} << QStringList{"e", "f", "é"};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }

    void sortNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        const suite::SortedNames result = suite::SortNames(names);
        QCOMPARE(result.names, sorted);
        QCOMPARE(result.keys.size(), sorted.size());
        // Names and keys are parallel lists: the key at an index must belong to the name at that
        // index.
        for (qsizetype i = 0; i < sorted.size(); ++i) QCOMPARE(result.keys[i], suite::SortKey(sorted[i]));
    }

    void mergeNames_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("batch");
        QTest::addColumn<QStringList>("merged");
        QTest::newRow("interleaved") << QStringList{"a", "c", "e"} << QStringList{"b", "d", "f"}
                                     << QStringList{"a", "b", "c", "d", "e", "f"};
        QTest::newRow("listed entry first on equal keys") << QStringList{"Name"} << QStringList{"name"}
                                                          << QStringList{"Name", "name"};
        // The batch is given unsorted because `mergeNames` sorts both sides before merging.
        QTest::newRow("into nothing") << QStringList{} << QStringList{"b", "a"} << QStringList{"a", "b"};
        QTest::newRow("nothing into a list") << QStringList{"a"} << QStringList{} << QStringList{"a"};
    }

    void mergeNames()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, batch);
        QFETCH(QStringList, merged);
        QCOMPARE(suite::MergeNames(suite::SortNames(listed), suite::SortNames(batch)).names, merged);
    }

    // Each insertion is counted in the list as it was; applied from the last
    // to the first they give the merged list.
    void planInsertions_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("batch");
        QTest::addColumn<QString>("plan");  // at:first:count ...
        QTest::newRow("all in front") << QStringList{"x", "y"} << QStringList{"a", "b"} << "0:0:2";
        QTest::newRow("all at the end") << QStringList{"a"} << QStringList{"b", "c"} << "1:0:2";
        // "d" goes in at 2, the place of "e" in the listed names, and not at 3, where "e" stands
        // once "b" is in.
        QTest::newRow("one between each") << QStringList{"a", "c", "e"} << QStringList{"b", "d"} << "1:0:1 2:1:1";
        // The keys of "A" and "a" are equal, so the newcomer goes behind the listed entry, at 1
        // and not 0.
        QTest::newRow("after a listed equal key") << QStringList{"A", "b"} << QStringList{"a"} << "1:0:1";
        QTest::newRow("into nothing") << QStringList{} << QStringList{"a", "b"} << "0:0:2";
    }

    void planInsertions()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, batch);
        QFETCH(QString, plan);
        const suite::SortedNames list = suite::SortNames(listed);
        const suite::SortedNames sortedBatch = suite::SortNames(batch);
        // Planning needs the keys alone; the names come in only when the plan is carried out.
        const QList<suite::Insertion> insertions = suite::PlanInsertions(list.keys, sortedBatch.keys);
        QStringList steps;
        for (const suite::Insertion& step : insertions) steps << QString("%1:%2:%3").arg(step.at).arg(step.first).arg(step.count);
        QCOMPARE(steps.join(' '), plan);

        QStringList applied = list.names;
        // With a, c, e and the plan "1:0:1 2:1:1", "d" goes in at 2 and then "b" at 1, giving a,
        // b, c, d, e. Going forwards, "b" would shift the rest and "d" would land before "c".
        for (auto step = insertions.crbegin(); step != insertions.crend(); ++step) {
            // Each name of a run is inserted at the same index and pushes the earlier ones back,
            // hence the countdown: for "0:0:2", "b" goes in first, then "a" in front of it.
            for (qsizetype i = step->count - 1; i >= 0; --i) applied.insert(step->at, sortedBatch.names[step->first + i]);
        }
        QCOMPARE(applied, suite::MergeNames(list, sortedBatch).names);
    }
};

QTEST_APPLESS_MAIN(TestSortedNames)
#include "test_sorted_names.moc"

/*
 * Presses arrow keys and Tab in the main window and checks where the focus lands, what scrolls and
 * what stays unchanged. A new window over a folder with known contents is built before each test
 * and each data row, so no focus or scroll position carries over. A test focuses its start
 * control, sends keys to whatever has the focus, and compares the name of the control reached. The
 * 120 grid cells are numbered down the columns, 40 to a column, so one column to the right adds
 * 40: Edit17 is row 17 of column 1 and Edit57 the same row of column 2.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

#include "modal_answer.h"
#include "suite_fonts.h"
#include "window_under_test.h"

using suite::testing::AnswerModals;
using transfit::testing::FocusName;
using transfit::testing::WindowUnderTest;

/// The arrow keys of the main window, pressed where the focus is.
class TestTransfitGridKeys : public transfit::testing::WindowTest {
    Q_OBJECT

private:
    // Sets the starting point of a test. A failed check returns from this helper, not from the
    // test that called it.
    void FocusOn(const QString& name)
    {
        QWidget* control = window_->Find(name);
        QVERIFY2(control, qPrintable(name));
        control->setFocus();
        // Polls, since the focus may change only once events have been processed.
        QTRY_COMPARE(FocusName(), name);
    }

    // Looks up the focus widget at every call, so a second press goes to the control that the
    // first one reached.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Fetched from the form on each call, so no pointer outlives the window that init() replaces.
    QScrollBar* ScrollBar() const { return window_->Form().findChild<QScrollArea*>()->verticalScrollBar(); }

    /// True when all of the control is inside the scrolled view.
    bool InView(const QString& name) const
    {
        QWidget* control = window_->Find(name);
        QWidget* viewport = window_->Form().findChild<QScrollArea*>()->viewport();
        // The control's rectangle in viewport coordinates: a cell scrolled off the top gets a
        // negative y and is not contained, and neither is one that is cut in half.
        const QRect place(control->mapTo(viewport, QPoint(0, 0)), control->size());
        return viewport->rect().contains(place);
    }

private slots:
    void init()
    {
        window_ = std::make_unique<WindowUnderTest>();
        // The folder is filled before Open(), so the lists have entries to show. Three files leave
        // row 1, which a later test selects, room to move both up and down.
        for (const char* name : {"a", "b", "c"}) {
            QDir(window_->Folder()).mkdir(name);
            // Opening for writing creates the empty file, and the temporary QFile closes it at the
            // end of the statement.
            QFile(window_->Folder() + "/" + name + ".txt").open(QIODevice::WriteOnly);
        }
        QVERIFY(window_->Open());
    }

    void keyMoves_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        // Keys and modifiers travel as int, because the type of each value must match its column;
        // keyMoves() casts them back.
        const int none = Qt::NoModifier;
        // Left and Right: across the columns of one row, wrapping around.
        QTest::newRow("Right 1 to 2") << "Edit17" << int(Qt::Key_Right) << none << "Edit57";
        QTest::newRow("Right 2 to 3") << "Edit57" << int(Qt::Key_Right) << none << "Edit97";
        QTest::newRow("Right 3 wraps to 1") << "Edit97" << int(Qt::Key_Right) << none << "Edit17";
        // From column 1 the way left goes to column 3, which adds 80: Edit1 to Edit81.
        QTest::newRow("Left 1 wraps to 3") << "Edit1" << int(Qt::Key_Left) << none << "Edit81";
        QTest::newRow("Left 2 to 1") << "Edit41" << int(Qt::Key_Left) << none << "Edit1";
        QTest::newRow("Left 3 to 2 in row 40") << "Edit120" << int(Qt::Key_Left) << none << "Edit80";
        QTest::newRow("Right outside grid moves nothing") << "Edit122" << int(Qt::Key_Right) << none << "Edit122";
        QTest::newRow("Left in a list moves nothing") << "FileListBox1" << int(Qt::Key_Left) << none << "FileListBox1";
        // Up and Down: along the Tab order.
        QTest::newRow("Down a column") << "Edit5" << int(Qt::Key_Down) << none << "Edit6";
        QTest::newRow("Up a column") << "Edit6" << int(Qt::Key_Up) << none << "Edit5";
        QTest::newRow("Down row 40 col 1 to row 1 col 2") << "Edit40" << int(Qt::Key_Down) << none << "Edit41";
        QTest::newRow("Down row 40 col 2 to row 1 col 3") << "Edit80" << int(Qt::Key_Down) << none << "Edit81";
        QTest::newRow("Up row 1 col 2 to row 40 col 1") << "Edit41" << int(Qt::Key_Up) << none << "Edit40";
        QTest::newRow("Up row 1 col 3 to row 40 col 2") << "Edit81" << int(Qt::Key_Up) << none << "Edit80";
        // The count, Edit121, comes next but is disabled while the window is locked, so the focus
        // goes on to BitBtn2.
        QTest::newRow("Down row 40 col 3 passes the count") << "Edit120" << int(Qt::Key_Down) << none << "BitBtn2";
        // With the count locked there is no stop above Edit1, and Up does not wrap round to the
        // end.
        QTest::newRow("Up in Edit1 stays") << "Edit1" << int(Qt::Key_Up) << none << "Edit1";
        QTest::newRow("Down in Edit122 to OK 2") << "Edit122" << int(Qt::Key_Down) << none << "BitBtn4";
        QTest::newRow("Up in Edit122 to file list") << "Edit122" << int(Qt::Key_Up) << none << "FileListBox1";
        // The drive box and the lists would use Up and Down for their own entries; here the keys
        // must leave the control instead.
        QTest::newRow("Up in drive box") << "DriveComboBox1" << int(Qt::Key_Up) << none << "BitBtn3";
        QTest::newRow("Down in drive box") << "DriveComboBox1" << int(Qt::Key_Down) << none << "DirectoryListBox1";
        QTest::newRow("Up in folder list") << "DirectoryListBox1" << int(Qt::Key_Up) << none << "DriveComboBox1";
        QTest::newRow("Down in folder list") << "DirectoryListBox1" << int(Qt::Key_Down) << none << "FileListBox1";
        QTest::newRow("Down in file list") << "FileListBox1" << int(Qt::Key_Down) << none << "Edit122";
        // Shift, Ctrl and Alt change nothing.
        QTest::newRow("Shift+Right") << "Edit17" << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "Edit57";
        // Ctrl+Left is a word jump in a line edit, but here it wraps like plain Left: 17 + 80 =
        // 97.
        QTest::newRow("Ctrl+Left") << "Edit17" << int(Qt::Key_Left) << int(Qt::ControlModifier) << "Edit97";
        QTest::newRow("Alt+Down") << "Edit17" << int(Qt::Key_Down) << int(Qt::AltModifier) << "Edit18";
        // Alt+Down usually opens a combo box's list, so this row shows that the focus moves all
        // the same.
        QTest::newRow("Alt+Down in drive box") << "DriveComboBox1" << int(Qt::Key_Down) << int(Qt::AltModifier)
                                               << "DirectoryListBox1";
        QTest::newRow("Shift+Up") << "Edit18" << int(Qt::Key_Up) << int(Qt::ShiftModifier) << "Edit17";
    }

    void keyMoves()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        FocusOn(from);

        // Pressed under AnswerModals(), so that an unexpected box is recorded and fails the check
        // below instead of blocking the run.
        const auto seen = AnswerModals([&] { Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });

        QCOMPARE(FocusName(), to);
        QVERIFY(seen.isEmpty());  // no box, also for Up in Edit1
    }

    // Covers every cell in both directions, where keyMoves() takes samples: 120 cells, two keys
    // and three presses each.
    void leftRightStayInRowAndComeBackAfterThree()
    {
        for (int cell = 1; cell <= 120; ++cell) {
            const QString start = QString("Edit%1").arg(cell);
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
                FocusOn(start);
                for (int press = 1; press <= 3; ++press) {
                    Press(key);
                    // Cuts off "Edit" to get the cell number. A name without a number there gives
                    // 0, and (0 - 1) % 40 is -1, which matches no row.
                    const int now = FocusName().mid(4).toInt();
                    // Cells of one row differ by multiples of 40. From Edit17 the presses reach
                    // 57, 97 and 17, and (n - 1) % 40 is 16 for each.
                    QVERIFY2((now - 1) % 40 == (cell - 1) % 40, qPrintable(start + " -> " + FocusName()));
                }
                QCOMPARE(FocusName(), start);
            }
        }
    }

    // The key is not used up: the field it was pressed in still sees it.
    void leftRightStillReachTheField()
    {
        // Outside the grid first: Right moves the text cursor and the focus stays.
        FocusOn("Edit122");
        auto* name = window_->Find<QLineEdit>("Edit122");
        name->setCursorPosition(0);
        Press(Qt::Key_Right);
        QCOMPARE(name->cursorPosition(), 1);

        FocusOn("Edit1");
        // The pointer is kept because the focus moves on to Edit41, while the cursor to be checked
        // is the one in Edit1.
        auto* cell = window_->Find<QLineEdit>("Edit1");
        // Starts at 0, so that a key seen by the field shows as position 1; this needs at least
        // one character in the cell.
        cell->setCursorPosition(0);
        Press(Qt::Key_Right);
        QCOMPARE(FocusName(), QString("Edit41"));
        QCOMPARE(cell->cursorPosition(), 1);
    }

    void leftRightKeepScrollPosition_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("viewAtTop");
        QTest::addColumn<QString>("to");
        // With the view at the top row 40 is out of sight, and with it at the bottom row 1 is, so
        // a scroll towards the new focus would change the bar's value.
        QTest::newRow("Right in row 39, view at the top") << "Edit39" << int(Qt::Key_Right) << true << "Edit79";
        QTest::newRow("Left in row 40, view at the top") << "Edit40" << int(Qt::Key_Left) << true << "Edit120";
        QTest::newRow("Right in row 38, view at the bottom") << "Edit118" << int(Qt::Key_Right) << false << "Edit38";
        QTest::newRow("Left in row 1, view at the bottom") << "Edit41" << int(Qt::Key_Left) << false << "Edit1";
    }

    void leftRightKeepScrollPosition()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(bool, viewAtTop);
        QFETCH(QString, to);
        FocusOn(from);
        // Set after FocusOn(), since giving a cell the focus could itself scroll the view.
        ScrollBar()->setValue(viewAtTop ? ScrollBar()->minimum() : ScrollBar()->maximum());
        const int position = ScrollBar()->value();

        Press(Qt::Key(key));

        QCOMPARE(FocusName(), to);
        QCOMPARE(ScrollBar()->value(), position);
    }

    void upDownScrollIntoView_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("Down from row 40 to row 1") << "Edit40" << int(Qt::Key_Down) << "Edit41";
        QTest::newRow("Up from row 1 to row 40") << "Edit81" << int(Qt::Key_Up) << "Edit80";
        QTest::newRow("Down from Edit39") << "Edit39" << int(Qt::Key_Down) << "Edit40";
    }

    void upDownScrollIntoView()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        FocusOn(from);
        // Show the far end of the grid, so that the target is out of view.
        const bool toBottom = window_->Find(to)->y() < 400;
        // Row 1 has a small y and gets the view at the bottom; row 40 lies further down than 400
        // and gets the view at the top.
        ScrollBar()->setValue(toBottom ? ScrollBar()->maximum() : ScrollBar()->minimum());
        // Without this check a target already in view would pass the test with no scrolling at
        // all.
        QVERIFY(!InView(to));

        Press(Qt::Key(key));

        QCOMPARE(FocusName(), to);
        QVERIFY(InView(to));
    }

    void upDownInListsKeepTheirSelection_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        for (const char* list : {"DriveComboBox1", "DirectoryListBox1", "FileListBox1"}) {
            // addRow() formats the row name, giving six rows: two keys for each of the three
            // lists.
            QTest::addRow("Up in %s", list) << list << int(Qt::Key_Up);
            QTest::addRow("Down in %s", list) << list << int(Qt::Key_Down);
        }
    }

    void upDownInListsKeepTheirSelection()
    {
        QFETCH(QString, list);
        QFETCH(int, key);
        auto* drives = window_->Find<QComboBox>("DriveComboBox1");
        auto* folders = window_->Find<QTreeWidget>("DirectoryListBox1");
        auto* files = window_->Find<QListWidget>("FileListBox1");
        // Makes sure that the file list has a current item, which selection() dereferences.
        files->setCurrentRow(1);
        const auto selection = [&] {
            return QStringList{drives->currentText(), folders->currentItem()->text(0), files->currentItem()->text()};
        };
        const QStringList before = selection();
        // Choosing a folder can change the current folder, so an unchanged path shows that no list
        // acted on the key.
        const QString cwd = QDir::currentPath();
        // Focused after the snapshot, so a selection changed by the focus alone would be noticed
        // too.
        FocusOn(list);

        Press(Qt::Key(key));

        QVERIFY(FocusName() != list);
        QCOMPARE(selection(), before);
        QCOMPARE(QDir::currentPath(), cwd);
    }

    // Tab visits the 120 cells, the buttons, the lists, the file name and
    // "OK 2", passes over the disabled fields, and starts again at Edit1.
    void tabOrderVisitsEveryStop()
    {
        QStringList expected;
        // Begins at 2 because Edit1 has the focus already; it comes last in the list, as the stop
        // where the order closes.
        for (int cell = 2; cell <= 120; ++cell) expected << QString("Edit%1").arg(cell);
        expected << "BitBtn2" << "BitBtn1" << "BitBtn3" << "DriveComboBox1" << "DirectoryListBox1" << "FileListBox1"
                 << "Edit122" << "BitBtn4" << "Edit1";
        FocusOn("Edit1");
        QStringList visited;
        // One press for each expected stop: 119 cells and 9 further stops make 128.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            Press(Qt::Key_Tab);
            visited << FocusName();
        }
        QCOMPARE(visited, expected);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here
// for the program to link.
QTEST_MAIN(TestTransfitGridKeys)
#include "test_transfit_grid_keys.moc"

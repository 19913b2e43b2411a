/*
 * Checks how copied spreadsheet text is spread over the grid, at two levels. The layOut and
 * singleValueIsNoBlock tests call LayOutGridPaste() directly with a text, a row and a column, and
 * look at the cells and the number of dropped values. The others put text on the clipboard, focus
 * a field, paste as a user would, and read the fields and any message box. Both levels share one
 * rule: a text with more than one cell is a block for the grid, and a single value is left to the
 * field's ordinary paste.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

#include "grid_paste.h"
#include "modal_answer.h"
#include "suite_fonts.h"
#include "window_under_test.h"

using suite::testing::AnswerModals;
using transfit::testing::FocusName;
using transfit::testing::WindowUnderTest;

namespace {

/// How the user pastes.
enum class Route { CtrlV, ShiftInsert, ContextMenu };

/// "row,column=text" for each pasted cell, in order.
QStringList Described(const transfit::GridPaste& paste)
{
    // Flattened to strings so that one comparison covers position, text and order, and a failure
    // prints readably.
    QStringList cells;
    for (const auto& cell : paste.cells) cells << QString("%1,%2=%3").arg(cell.row).arg(cell.column).arg(cell.text);
    return cells;
}

}  // namespace

// Lets QTest carry a Route in a data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Route)

/// Blocks copied from a spreadsheet pasted into the data grid, by the
/// layout rule alone and through the window's keys and context menu.
class TestTransfitPaste : public transfit::testing::WindowTest {
    Q_OBJECT

private:
    QLineEdit* Field(const QString& name) const { return window_->Find<QLineEdit>(name); }

    /// Puts `text` on the clipboard, and the focus and cursor in `cell`.
    void Prepare(const QString& text, const QString& cell)
    {
        QApplication::clipboard()->setText(text);
        // The clipboard is filled first, then the focus is waited for, because Paste() sends its
        // keys to whatever has the focus.
        Field(cell)->setFocus();
        QTRY_COMPARE(FocusName(), cell);
    }

    /// Pastes into the focused field by `route`.
    static void Paste(Route route)
    {
        QWidget* focused = QApplication::focusWidget();
        switch (route) {
        case Route::CtrlV:
            QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
            break;
        case Route::ShiftInsert:
            QTest::keyClick(focused, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Route::ContextMenu: {
            // A right click, then P, the menu's letter for Paste.
            const QPoint centre = focused->rect().center();
            // Sent as an event of its own, since a simulated mouse click does not by itself
            // produce a context menu event.
            QContextMenuEvent click(QContextMenuEvent::Mouse, centre, focused->mapToGlobal(centre));
            QApplication::sendEvent(focused, &click);
            // The menu may appear after sendEvent() has returned; pressing P earlier would find no
            // popup to receive it.
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
            // Returns once the menu has closed, so that callers read the fields after its action.
            QTRY_VERIFY(!QApplication::activePopupWidget());
            break;
        }
        }
    }

private slots:
    void layOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("dropped");
        const QStringList none;
        // The numbers after the text are the row and column of the cell pasted into. The final
        // line end closes row 3 and starts no fourth.
        QTest::newRow("column, LF") << "1\n2\n3\n" << 1 << 2 << QStringList{"1,2=1", "2,2=2", "3,2=3"} << 0;
        QTest::newRow("column, CR LF, no final line end")
            << "1\r\n2" << 5 << 1 << QStringList{"5,1=1", "6,1=2"} << 0;
        QTest::newRow("column, CR") << "1\r2\r" << 1 << 3 << QStringList{"1,3=1", "2,3=2"} << 0;
        // CR LF counts as one line end, so this text has four rows and no blank one after the
        // first.
        QTest::newRow("mixed line ends") << "1\r\n2\n3\r4" << 1 << 1
                                         << QStringList{"1,1=1", "2,1=2", "3,1=3", "4,1=4"} << 0;
        // A tab alone makes a block: one line, but two cells.
        QTest::newRow("one line with a tab") << "0.1\t1e-9" << 3 << 1 << QStringList{"3,1=0.1", "3,2=1e-9"} << 0;
        QTest::newRow("three columns, two rows")
            << "0.1\t1e-9\t2e-9\r\n0.2\t3e-9\t4e-9\r\n" << 1 << 1
            << QStringList{"1,1=0.1", "1,2=1e-9", "1,3=2e-9", "2,1=0.2", "2,2=3e-9", "2,3=4e-9"} << 0;
        // An empty spreadsheet cell empties its grid cell.
        QTest::newRow("blank line in a column") << "1\n\n3" << 1 << 1 << QStringList{"1,1=1", "2,1=", "3,1=3"} << 0;
        // The first line end closes row 1 and the second closes an empty row 2, which therefore
        // clears its cell.
        QTest::newRow("second final line end is a blank row") << "1\n\n" << 1 << 1 << QStringList{"1,1=1", "2,1="}
                                                              << 0;
        QTest::newRow("tab at the end of the line") << "a\t" << 1 << 1 << QStringList{"1,1=a", "1,2="} << 0;
        // Starting at row 39, a and b fill rows 39 and 40; c and d would need rows 41 and 42 and
        // are counted.
        QTest::newRow("beyond row 40") << "a\nb\nc\nd" << 39 << 1 << QStringList{"39,1=a", "40,1=b"} << 2;
        QTest::newRow("beyond column 3") << "a\tb\tc" << 1 << 2 << QStringList{"1,2=a", "1,3=b"} << 1;
        // Only a fits at row 40, column 3: b lies past the column, c past the row and d past both,
        // which makes 3.
        QTest::newRow("beyond both") << "a\tb\nc\td" << 40 << 3 << QStringList{"40,3=a"} << 3;
        // What falls outside here is a space and two empty cells. Blank text is not counted, so
        // the user is not told of a loss.
        QTest::newRow("blanks beyond the grid are no loss") << "a\t \n\t" << 40 << 3 << QStringList{"40,3=a"} << 0;
    }

    void layOut()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, cells);
        QFETCH(int, dropped);

        const auto paste = transfit::LayOutGridPaste(text, row, column);

        // The result may be empty, so it is checked before it is dereferenced.
        QVERIFY(paste);
        QCOMPARE(Described(*paste), cells);
        QCOMPARE(paste->dropped, dropped);
    }

    void singleValueIsNoBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("value") << "0.5";
        // The line end closes the only row and adds no second cell, so this is still a single
        // value.
        QTest::newRow("value with a line end") << "0.5\r\n";
        QTest::newRow("nothing") << "";
        QTest::newRow("a line end alone") << "\n";
    }

    void singleValueIsNoBlock()
    {
        QFETCH(QString, text);
        // An empty result means no block, whatever the start cell; singleValuePastesAsBefore()
        // shows what the window then does.
        QVERIFY(!transfit::LayOutGridPaste(text, 1, 1));
    }

    void routes_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("Ctrl+V") << Route::CtrlV;
        QTest::newRow("Shift+Insert") << Route::ShiftInsert;
        QTest::newRow("context menu") << Route::ContextMenu;
    }

    // Two columns of two rows, pasted into row 20 of column 1, fill ω and D
    // of set 1 in rows 20 and 21 and nothing else.
    void routes()
    {
        QFETCH(Route, route);
        Prepare("0.11\t1.1E-9\r\n0.12\t1.2E-9\r\n", "Edit20");

        // A paste that fits must raise no box; one that came up would be recorded here.
        const auto boxes = AnswerModals([&] { Paste(route); });

        QVERIFY(boxes.isEmpty());
        QCOMPARE(Field("Edit20")->text(), QString("0.11"));
        // Row 20 of column 2 is 20 + 40 = 60. Edit100 below is the same row in column 3, which the
        // two-column block must not touch.
        QCOMPARE(Field("Edit60")->text(), QString("1.1E-9"));
        QCOMPARE(Field("Edit21")->text(), QString("0.12"));
        QCOMPARE(Field("Edit61")->text(), QString("1.2E-9"));
        QCOMPARE(Field("Edit22")->text(), QString("0.384"));  // the worked example's row 22
        QCOMPARE(Field("Edit100")->text(), QString());
        // The focus stays in the cell pasted into and does not follow the block.
        QCOMPARE(FocusName(), QString("Edit20"));
    }

    void droppedValuesAreSaidOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<QString>("message");
        // The 1 goes into row 40, while 2 and 3 would need rows 41 and 42: two values, so the
        // message is in the plural.
        QTest::newRow("column past row 40") << "1\n2\n3\n" << "Edit40" << "1"
                                            << "2 pasted values lie beyond row 40 or column 3 and were left out.";
        // Edit81 is in column 3, so the value after the tab has no column left: one value, with
        // the singular wording.
        QTest::newRow("line past column 3") << "7e-9\t8e-9" << "Edit81" << "7e-9"
                                            << "1 pasted value lies beyond row 40 or column 3 and was left out.";
    }

    void droppedValuesAreSaidOnce()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QFETCH(QString, cellText);
        QFETCH(QString, message);
        Prepare(text, cell);

        const auto boxes = AnswerModals([] { Paste(Route::CtrlV); });

        // One box for the whole paste, also where two values were dropped.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QString("Transfit"));
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].icon, int(QMessageBox::NoIcon));
        QCOMPARE(Field(cell)->text(), cellText);  // what fits is pasted
    }

    void singleValuePastesAsBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("result");
        // Edit1 holds 0.05, so a 7 typed in at its end gives 0.057.
        QTest::newRow("at the cursor") << "7" << false << "0.057";
        // A spreadsheet ends a copied cell with a line end, which no number holds.
        QTest::newRow("spreadsheet cell, at the cursor") << "7\r\n" << false << "0.057";
        QTest::newRow("spreadsheet cell over a selection") << "7\n" << true << "7";
    }

    void singleValuePastesAsBefore()
    {
        QFETCH(QString, text);
        QFETCH(bool, selectAll);
        QFETCH(QString, result);
        Prepare(text, "Edit1");
        // Puts the cursor at the end without marking text, so the result does not depend on where
        // the focus left it.
        Field("Edit1")->end(false);
        if (selectAll) Field("Edit1")->selectAll();

        Paste(Route::CtrlV);

        QCOMPARE(Field("Edit1")->text(), result);
        // The line end must not spill into the next row: Edit2 keeps its preset.
        QCOMPARE(Field("Edit2")->text(), QString("0.1"));
    }

    // Outside the grid, the file name field keeps the field's own paste.
    void fileNameFieldKeepsItsOwnPaste()
    {
        Prepare("a\nb", "Edit122");
        Field("Edit122")->selectAll();

        Paste(Route::CtrlV);

        // The same text in a grid cell would fill two rows. Here it stays in one field, line break
        // included.
        QCOMPARE(Field("Edit122")->text(), QString("a\nb"));
        QCOMPARE(Field("Edit1")->text(), QString("0.05"));
    }
};

// Supplies main() with a QApplication, which the clipboard and the widgets need.
QTEST_MAIN(TestTransfitPaste)
#include "test_transfit_paste.moc"

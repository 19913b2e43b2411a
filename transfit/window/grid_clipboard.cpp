// Pasting into the data grid: a block copied from a spreadsheet fills the
// cells down and to the right of the cell pasted into.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

#include "grid_paste.h"
#include "handler_guard.h"
#include "transfit_form.h"
#include "message_boxes.h"

namespace transfit {

void TransfitForm::PasteIntoGrid(int row, int column)
{
    suite::RunGuarded(this, [&] {
        QLineEdit* cell = GridCell(row, column);
        const QString text = QGuiApplication::clipboard()->text();
        const auto block = LayOutGridPaste(text, row, column);
        if (!block) {
            // One value: the field's own paste, less a spreadsheet's line end,
            // which would otherwise become part of the number's text.
            const QString value = WithoutFinalLineEnd(text);
            if (value == text) {
                cell->paste();
            } else {
                cell->insert(value);
            }
            return;
        }
        for (const PastedCell& pasted : block->cells) GridCell(pasted.row, pasted.column)->setText(pasted.text);
        if (block->dropped > 0) suite::ShowMessage(this, DroppedValuesMessage(block->dropped));
    });
}

void TransfitForm::ShowGridContextMenu(int row, int column, const QPoint& globalPosition)
{
    suite::RunGuarded(this, [&] {
        QLineEdit* cell = GridCell(row, column);
        QMenu* menu = cell->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's Paste is the entry wired to the cell's own paste, by name
        // in the Qt in use, by member function in others.
        for (QAction* action : menu->actions()) {
            if (disconnect(action, SIGNAL(triggered()), cell, SLOT(paste()))
                || disconnect(action, &QAction::triggered, cell, &QLineEdit::paste)) {
                connect(action, &QAction::triggered, this, [this, row, column] { PasteIntoGrid(row, column); });
            }
        }
        menu->popup(globalPosition);
    });
}

}  // namespace transfit

// The keys of the main window: Left and Right move across the three grid
// columns of a row, Up and Down along the Tab order; Paste in a grid cell
// and the cell's context menu take blocks copied from a spreadsheet.

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "handler_guard.h"
#include "transfit_form.h"
#include "transfit_form_controls.h"

namespace transfit {

bool TransfitForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto cell = key->matches(QKeySequence::Paste) ? GridPlace(watched) : std::nullopt;
        if (cell) {
            PasteIntoGrid(cell->first, cell->second);
            return true;
        }
        bool usedUp = false;
        suite::RunGuarded(this, [&] { usedUp = HandleArrowKey(key->key()); });
        return usedUp;
    }
    case QEvent::ContextMenu:
        if (const auto cell = GridPlace(watched)) {
            ShowGridContextMenu(cell->first, cell->second, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Shift, Ctrl and Alt are not looked at: the arrows act the same with them.
bool TransfitForm::HandleArrowKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The view keeps its place: the focus moves with automatic scrolling
        // off, so Right in row 39 while row 1 is shown leaves row 1 shown.
        QScrollBar* scrollBar = scrollArea_->verticalScrollBar();
        const int position = scrollBar->value();
        autoScroll_ = false;
        if (const auto cell = FocusedGridCell()) {
            const auto [row, column] = *cell;
            // Right: 1 → 2 → 3 → 1; Left: 1 → 3 → 2 → 1.
            const int step = key == Qt::Key_Right ? 1 : controls::kGridColumns - 1;
            const int target = (column - 1 + step) % controls::kGridColumns + 1;
            GridCell(row, target)->setFocus(Qt::TabFocusReason);
        }
        autoScroll_ = true;
        scrollBar->setValue(position);
        return false;  // the field still sees the key
    }
    case Qt::Key_Up:
        // The count field is the stop before the first cell. While it is
        // locked, Up in the first cell stays there.
        if (GridCell(1, 1)->hasFocus()) {
            if (QLineEdit* count = fields_->Input("count"); count->isEnabled()) count->setFocus(Qt::BacktabFocusReason);
        } else {
            focusNextPrevChild(false);
        }
        return true;
    case Qt::Key_Down:
        if (fields_->Input("count")->hasFocus())
            GridCell(1, 1)->setFocus(Qt::TabFocusReason);
        else
            focusNextPrevChild(true);
        return true;
    default:
        return false;
    }
}

// Edit1-Edit120 are the cells, numbered 40·(column − 1) + row.
std::optional<std::pair<int, int>> TransfitForm::GridPlace(const QObject* widget) const
{
    const QString name = widget->objectName();
    if (!name.startsWith("Edit")) return std::nullopt;
    const int number = name.mid(4).toInt();
    if (number < 1 || number > kGridRows * controls::kGridColumns) return std::nullopt;
    const int row = (number - 1) % kGridRows + 1;
    const int column = (number - 1) / kGridRows + 1;
    if (GridCell(row, column) != widget) return std::nullopt;
    return std::pair{row, column};
}

std::optional<std::pair<int, int>> TransfitForm::FocusedGridCell() const
{
    for (int column = 1; column <= controls::kGridColumns; ++column) {
        for (int row = 1; row <= kGridRows; ++row) {
            if (GridCell(row, column)->hasFocus()) return std::pair{row, column};
        }
    }
    return std::nullopt;
}

// The whole field comes into view, not only its text cursor, which is all
// that QScrollArea::ensureWidgetVisible looks at for an entry field.
void TransfitForm::FollowFocus(QWidget* focused)
{
    if (!autoScroll_ || !focused || !content_->isAncestorOf(focused)) return;
    const QRect place(focused->mapTo(content_, QPoint(0, 0)), focused->size());
    scrollArea_->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                               place.height() / 2 + 1);
}

}  // namespace transfit

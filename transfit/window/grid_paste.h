#pragma once

#include <QList>
#include <QString>
#include <optional>

// Text copied from a spreadsheet, laid out on the data grid: one line a row,
// values separated by tabs in the columns to the right.

namespace transfit {

/// One grid cell that a paste fills.
struct PastedCell {
    int row;       ///< 1-40
    int column;    ///< 1-3
    QString text;  ///< the value, exactly as copied
};

/// A block of pasted values placed on the grid.
struct GridPaste {
    QList<PastedCell> cells;  ///< row by row, left to right
    int dropped = 0;          ///< values beyond the last row or column; blank ones are not counted
};

/// The text without one line end (CR LF, LF or CR) at its very end: a
/// spreadsheet ends even a single copied cell with one.
QString WithoutFinalLineEnd(const QString& text);

/// Lays out `text` with its first value in the grid cell at (`row`,
/// `column`): each line (ending in CR LF, LF or CR) fills the next row down,
/// and the tab-separated values on a line fill the cells to the right. A line
/// end at the very end adds no row. Nothing when the text is a single value,
/// one line without a tab: that is an ordinary paste into the cell.
std::optional<GridPaste> LayOutGridPaste(const QString& text, int row, int column);

/// The message that says how many pasted values did not fit on the grid.
QString DroppedValuesMessage(int dropped);

}  // namespace transfit

/*
 * Turns copied text into a list of target cells without touching a widget: lines become rows, tabs
 * separate columns, and values past the grid's edge are only counted, for the message.
 */
#include "grid_paste.h"

#include <QStringList>

#include "evaluation.h"
#include "transfit_form_controls.h"

namespace transfit {

namespace {

/// The lines of `text`, whatever their line ends.
QStringList Lines(const QString& text)
{
    QString unified = WithoutFinalLineEnd(text);
    // CR LF goes first: were single CRs replaced before it, "a\r\nb" would give three lines, the
    // middle one empty.
    unified.replace("\r\n", "\n").replace('\r', '\n');
    return unified.split('\n');
}

}  // namespace

QString WithoutFinalLineEnd(const QString& text)
{
    if (text.endsWith("\r\n")) return text.chopped(2);
    if (text.endsWith('\n') || text.endsWith('\r')) return text.chopped(1);
    return text;
}

std::optional<GridPaste> LayOutGridPaste(const QString& text, int row, int column)
{
    const QStringList lines = Lines(text);
    // Empty text ends here too, since splitting it gives one empty line.
    if (lines.size() == 1 && !lines.front().contains('\t')) return std::nullopt;

    GridPaste paste;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QStringList values = lines[line].split('\t');
        for (qsizetype value = 0; value < values.size(); ++value) {
            // Pasted at row 39, three lines aim at rows 39, 40 and 41, and the last falls outside.
            const int targetRow = row + int(line);
            const int targetColumn = column + int(value);
            if (targetRow <= kGridRows && targetColumn <= controls::kGridColumns) {
                // Blank values are kept here, so they empty the cells they land on.
                paste.cells.append({targetRow, targetColumn, values[value]});
            } else if (!values[value].trimmed().isEmpty()) {
                ++paste.dropped;
            }
        }
    }
    return paste;
}

QString DroppedValuesMessage(int dropped)
{
    const QString grid = QString("row %1 or column %2").arg(kGridRows).arg(controls::kGridColumns);
    if (dropped == 1) return QString("1 pasted value lies beyond %1 and was left out.").arg(grid);
    return QString("%1 pasted values lie beyond %2 and were left out.").arg(dropped).arg(grid);
}

}  // namespace transfit

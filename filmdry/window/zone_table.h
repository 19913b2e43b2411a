#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

#include "drying_params.h"

class QPushButton;
class QTableWidget;
class QWidget;

namespace filmdry {

/// The oven's zones as a table, one row a zone in the order the web meets
/// them (length, air temperature, h above, h below, kG, p1 in the air), with
/// buttons that add a zone (a copy of the last) and remove the current one;
/// at most kMaxZones rows. Every cell is text, read as a number on Compute.
class ZoneTable : public QObject {
    Q_OBJECT

public:
    /// The table and its buttons in `group`, the table from `top` to
    /// `buttonsTop`, the buttons below it.
    ZoneTable(QWidget* group, int left, int top, int width, int buttonsTop, int fontPixels);

    QTableWidget* Table() const { return table_; }
    int Count() const;

    /// Every row's texts, in the columns' order.
    std::vector<QStringList> Texts() const;
    /// Shows `rows`, each in the columns' order, and nothing else.
    void Show(const std::vector<QStringList>& rows);
    /// Sets one cell's text, the column by the zone's member.
    void SetCell(int row, double Zone::*member, const QString& text);
    QString Cell(int row, double Zone::*member) const;

    /// The zones, with no exhaust given. Throws suite::CalcError naming the
    /// zone and the column of the first cell that is not a number:
    /// "Zone 2, Air temperature [°C]: “x” is not a number".
    std::vector<Zone> Read() const;

    /// Appends a copy of the last row (of `first`'s texts when there is none).
    void AddRow(const QStringList& first);
    /// Removes the row with the current cell, or the last.
    void RemoveRow();

    /// The column of a zone's member, -1 for none.
    static int ColumnOf(double Zone::*member);

signals:
    /// The rows or a cell's text changed, by the user or by the window.
    void Changed();
    /// The Add button asks for a zone.
    void AddRequested();

private:
    void ShowButtons();

    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* remove_;
};

}  // namespace filmdry

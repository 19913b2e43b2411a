#pragma once

#include <QObject>
#include <QStringList>
#include <string_view>
#include <vector>

#include "drying_params.h"

class QPushButton;
class QTableWidget;
class QWidget;

namespace filmdry {

/// The oven's zones as a table, one row a zone in the order the web meets
/// them, its columns the zone's keys (length, air temperature, h above, h
/// below, kG, p1 in the air shown, and solvent 2's air and kG while it is
/// on; the exhaust air kept unseen), with
/// buttons that add a zone (a copy of the last) and remove the current one;
/// at most kMaxZones rows. Every cell is text, as the document holds it.
class ZoneTable : public QObject {
    Q_OBJECT

public:
    /// The table and its buttons in `group`, the table from `top` to
    /// `buttonsTop`, the buttons below it.
    ZoneTable(QWidget* group, int left, int top, int width, int buttonsTop, int fontPixels);

    QTableWidget* Table() const { return table_; }
    int Count() const;

    /// Every row's texts, in kZoneFields' order.
    std::vector<QStringList> Texts() const;
    /// Shows `rows`, each in kZoneFields' order (missing texts empty), and nothing else.
    void Show(const std::vector<QStringList>& rows);
    /// Sets one cell's text, its column by the zone's key ("t_air").
    void SetCell(int row, std::string_view key, const QString& text);
    QString Cell(int row, std::string_view key) const;

    /// Appends a copy of the last row (of `first`'s texts when there is none).
    void AddRow(const QStringList& first);
    /// Removes the row with the current cell, or the last.
    void RemoveRow();

    /// Shows or hides solvent 2's columns (its p in the air and its kG).
    void ShowSolvent2Columns(bool shown);

    /// The column of a zone's key, -1 for none.
    static int ColumnOf(std::string_view key);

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

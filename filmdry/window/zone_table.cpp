#include "zone_table.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "calc_error.h"
#include "number_text.h"
#include "suite_fonts.h"

namespace filmdry {

namespace {

/// A column: its header (two short lines), its full name with the unit, the
/// zone's member it holds and its width, the last taking what is left.
struct ZoneColumn {
    const char* header;
    const char* name;
    double Zone::*member;
    int width;
};
constexpr ZoneColumn kColumns[] = {
    {"length\nm", "Length [m]", &Zone::length, 44},
    {"air\n°C", "Air temperature [°C]", &Zone::t_air, 34},
    {"h above\nW/m²K", "h above the film [W/(m²·K)]", &Zone::h_top, 50},
    {"h below\nW/m²K", "h below the substrate [W/(m²·K)]", &Zone::h_bottom, 50},
    {"kG\ncm/s", "Mass transfer kG [cm/s]", &Zone::k_gas, 34},
    {"p1 air\nmmHg", "Solvent p1 in the air [mmHg]", &Zone::p1_air, 0},
};
constexpr int kColumnCount = int(std::size(kColumns));
constexpr int kButtonWidth = 100, kButtonHeight = 22, kHeaderWidth = 20;

}  // namespace

ZoneTable::ZoneTable(QWidget* group, int left, int top, int width, int buttonsTop, int fontPixels)
    : QObject(group),
      table_(new QTableWidget(0, kColumnCount, group)),
      add_(new QPushButton("A&dd zone", group)),
      remove_(new QPushButton("&Remove zone", group))
{
    table_->setObjectName("zones");
    table_->setAccessibleName("Zones, in the order the web meets them");
    table_->setGeometry(left, top, width, buttonsTop - 4 - top);
    table_->setFont(suite::GothicFont(fontPixels - 1));
    // Two short lines a header, the name and the unit, to fit six columns in a group's width.
    table_->horizontalHeader()->setFont(suite::GothicFont(fontPixels - 2));
    table_->horizontalHeader()->setFixedHeight(2 * fontPixels + 8);
    table_->verticalHeader()->setFont(suite::GothicFont(fontPixels - 2));
    table_->verticalHeader()->setDefaultSectionSize(fontPixels + 8);
    table_->verticalHeader()->setFixedWidth(kHeaderWidth);
    table_->horizontalHeader()->setMinimumSectionSize(20);
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < kColumnCount; ++c) table_->setColumnWidth(c, kColumns[c].width);
    for (int c = 0; c < kColumnCount; ++c) {
        auto* header = new QTableWidgetItem(QString::fromUtf8(kColumns[c].header));
        header->setToolTip(QString::fromUtf8(kColumns[c].name));
        table_->setHorizontalHeaderItem(c, header);
    }
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing into a cell replaces its text, as in a field.
    table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    table_->setTabKeyNavigation(false);
    // One zone is edited at a time: the corner's "select all" has no use.
    table_->setCornerButtonEnabled(false);

    add_->setObjectName("addZone");
    remove_->setObjectName("removeZone");
    add_->setGeometry(left, buttonsTop, kButtonWidth, kButtonHeight);
    remove_->setGeometry(left + kButtonWidth + 6, buttonsTop, kButtonWidth, kButtonHeight);
    for (QPushButton* button : {add_, remove_}) {
        button->setFont(suite::GothicFont(fontPixels));
        button->setFocusPolicy(Qt::ClickFocus);
    }
    add_->setAccessibleName("Add a zone");
    remove_->setAccessibleName("Remove the current zone");
    connect(add_, &QPushButton::clicked, this, &ZoneTable::AddRequested);
    connect(remove_, &QPushButton::clicked, this, &ZoneTable::RemoveRow);
    connect(table_, &QTableWidget::itemChanged, this, &ZoneTable::Changed);
    ShowButtons();
}

int ZoneTable::Count() const { return table_->rowCount(); }

int ZoneTable::ColumnOf(double Zone::*member)
{
    for (int c = 0; c < kColumnCount; ++c)
        if (kColumns[c].member == member) return c;
    return -1;
}

std::vector<QStringList> ZoneTable::Texts() const
{
    std::vector<QStringList> rows;
    for (int r = 0; r < Count(); ++r) {
        QStringList row;
        for (int c = 0; c < kColumnCount; ++c) row << (table_->item(r, c) ? table_->item(r, c)->text() : QString());
        rows.push_back(row);
    }
    return rows;
}

void ZoneTable::Show(const std::vector<QStringList>& rows)
{
    {
        const QSignalBlocker quiet(table_);
        table_->setRowCount(0);
        table_->setRowCount(int(std::min(rows.size(), kMaxZones)));
        for (int r = 0; r < table_->rowCount(); ++r)
            for (int c = 0; c < kColumnCount; ++c)
                table_->setItem(r, c, new QTableWidgetItem(c < rows[r].size() ? rows[r][c] : QString()));
    }
    ShowButtons();
    emit Changed();
}

void ZoneTable::SetCell(int row, double Zone::*member, const QString& text)
{
    if (row >= Count()) return;
    table_->item(row, ColumnOf(member))->setText(text);
}

QString ZoneTable::Cell(int row, double Zone::*member) const
{
    const QTableWidgetItem* item = row < Count() ? table_->item(row, ColumnOf(member)) : nullptr;
    return item ? item->text() : QString();
}

std::vector<Zone> ZoneTable::Read() const
{
    std::vector<Zone> zones;
    const std::vector<QStringList> rows = Texts();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Zone zone;
        for (int c = 0; c < kColumnCount; ++c) {
            try {
                zone.*kColumns[c].member = suite::TextToFloat(rows[r][c].toStdString());
            } catch (const suite::CalcError&) {
                throw suite::CalcError(suite::ErrorKind::Conversion,
                                       QString("Zone %1, %2: “%3” is not a number")
                                           .arg(r + 1)
                                           .arg(QString::fromUtf8(kColumns[c].name), rows[r][c])
                                           .toStdString());
            }
        }
        zones.push_back(zone);
    }
    return zones;
}

void ZoneTable::AddRow(const QStringList& first)
{
    if (std::size_t(Count()) >= kMaxZones) return;
    std::vector<QStringList> rows = Texts();
    rows.push_back(rows.empty() ? first : rows.back());
    Show(rows);
    table_->setCurrentCell(Count() - 1, 0);
}

void ZoneTable::RemoveRow()
{
    if (Count() == 0) return;
    const int row = table_->currentRow() >= 0 ? table_->currentRow() : Count() - 1;
    std::vector<QStringList> rows = Texts();
    rows.erase(rows.begin() + row);
    Show(rows);
    if (Count() > 0) table_->setCurrentCell(std::min(row, Count() - 1), 0);
}

void ZoneTable::ShowButtons()
{
    add_->setEnabled(std::size_t(Count()) < kMaxZones);
    remove_->setEnabled(Count() > 0);
}

}  // namespace filmdry

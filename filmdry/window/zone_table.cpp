#include "zone_table.h"

#include <algorithm>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "filmdry_fields.h"
#include "form_layout.h"
#include "suite_fonts.h"

namespace filmdry {

namespace {

/// The columns, in kZoneFields' order: each header in two short lines, the
/// name and the unit, to fit six in a group's width, and its width (0: what
/// is left; the last shown stretches to it). The exhaust air is kept but not
/// shown: the window has no use for it yet; solvent 2's air shows while
/// solvent 2 is on, the table then scrolling sideways.
struct ZoneColumn {
    const char* header;
    int width;
};
constexpr ZoneColumn kColumns[] = {
    {"length\nm", 44}, {"air\n°C", 34}, {"h above\nW/m²K", 50}, {"h below\nW/m²K", 50},
    {"kG\ncm/s", 34},  {"p1 air\nmmHg", 0}, {"exhaust\nm³/h", 0}, {"p2 air\nmmHg", 44}, {"kG2\ncm/s", 40},
};
static_assert(std::size(kColumns) == std::size(kZoneFields));
constexpr std::string_view kSolvent2Keys[] = {"solvent2_p_air", "solvent2_k_gas"};

bool OfSolvent2(std::string_view key)
{
    return std::find(std::begin(kSolvent2Keys), std::end(kSolvent2Keys), key) != std::end(kSolvent2Keys);
}
bool Hidden(std::string_view key) { return key == "exhaust_m3_h" || OfSolvent2(key); }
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
    for (int c = 0; c < kColumnCount; ++c) {
        table_->setColumnWidth(c, kColumns[c].width);
        auto* header = new QTableWidgetItem(QString::fromUtf8(kColumns[c].header));
        header->setToolTip(form_layout::LabelText(kZoneFields[c]));
        table_->setHorizontalHeaderItem(c, header);
        table_->setColumnHidden(c, Hidden(kZoneFields[c].key));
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

void ZoneTable::ShowSolvent2Columns(bool shown)
{
    // p1 is the last column shown without solvent 2 and takes what is left;
    // with it, p1 gets p2's width and the table scrolls sideways.
    const int p1 = ColumnOf("p1_air"), p2 = ColumnOf("solvent2_p_air");
    if (shown) table_->setColumnWidth(p1, kColumns[p2].width);
    for (int c = 0; c < kColumnCount; ++c)
        if (OfSolvent2(kZoneFields[c].key)) {
            table_->setColumnHidden(c, !shown);
            if (shown) table_->setColumnWidth(c, kColumns[c].width);
        }
}

int ZoneTable::ColumnOf(std::string_view key)
{
    for (int c = 0; c < kColumnCount; ++c)
        if (kZoneFields[c].key == key) return c;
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

void ZoneTable::SetCell(int row, std::string_view key, const QString& text)
{
    if (row >= Count()) return;
    table_->item(row, ColumnOf(key))->setText(text);
}

QString ZoneTable::Cell(int row, std::string_view key) const
{
    const QTableWidgetItem* item = row < Count() ? table_->item(row, ColumnOf(key)) : nullptr;
    return item ? item->text() : QString();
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

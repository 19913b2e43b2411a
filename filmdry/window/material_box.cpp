/*
 * Ties a combo box to the line edit that holds the chosen name. A user's choice goes from box to
 * line edit; ShowName goes the other way, looking the text up in the rows SetRows listed.
 */
#include "material_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace filmdry {

MaterialBox::MaterialBox(QComboBox* box, QLineEdit* name, QString own, QString workedExample)
    : QObject(box), box_(box), name_(name), own_(std::move(own)), workedExample_(std::move(workedExample))
{
    // Emitted for the user's choices only, so setCurrentIndex in ShowName does not empty a name
    // the data lack.
    connect(box, &QComboBox::activated, name, [this] {
        const suite::data::Row* row = Chosen();
        name_->setText(row ? QString::fromStdString(row->name) : QString());
    });
}

void MaterialBox::SetRows(const std::vector<suite::data::Row>& rows)
{
    // Kept as a pointer: the caller's vector must outlive its use here.
    rows_ = &rows;
    box_->clear();
    box_->addItem(own_);
    for (const suite::data::Row& row : rows) box_->addItem(QString::fromStdString(row.name));
    box_->view()->setMinimumWidth(box_->view()->sizeHintForColumn(0));  // the longest name whole
    box_->setEnabled(true);
}

const suite::data::Row* MaterialBox::Chosen() const
{
    const int index = box_->currentIndex();
    // Item 3 is row 2, as item 0 is no row; -1, no item, gives nullptr too.
    return rows_ && index > 0 ? &(*rows_)[std::size_t(index - 1)] : nullptr;
}

void MaterialBox::ShowName(bool workedExample)
{
    if (!rows_) return;
    const std::string name = name_->text().toStdString();
    int index = 0;
    // Without a break, the last of several matching rows wins.
    for (std::size_t i = 0; i < rows_->size() && !name.empty(); ++i)
        if (suite::data::IsNamed((*rows_)[i], name)) index = int(i) + 1;
    if (index == 0 && !name.empty())
        box_->setItemText(0, name_->text() + " (not in the property data)");
    else if (workedExample)
        box_->setItemText(0, workedExample_ + " (worked example)");
    else
        box_->setItemText(0, own_);
    box_->setCurrentIndex(index);
}

}  // namespace filmdry

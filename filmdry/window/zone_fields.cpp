/*
 * Makes a hidden line edit for each key of each zone, named by its document path, and moves texts
 * between these and plain rows. Put fills the fields and Rows reads them back; Keys and Paths list
 * them zone by zone.
 */
#include "zone_fields.h"

#include <QLineEdit>

#include "filmdry_document.h"
#include "filmdry_fields.h"
#include "form_layout.h"

namespace filmdry {

ZoneFields::ZoneFields(QWidget* form) : QObject(form)
{
    for (std::size_t zone = 1; zone <= kMaxZones; ++zone) {
        std::vector<QLineEdit*> row;
        for (const FieldRow& key : kZoneFields) {
            auto* field = new QLineEdit(form);
            // Paths count zones from 1, fields_ from 0.
            field->setObjectName(QString::fromStdString(ZonePath(zone, key.key)));
            field->setAccessibleName(QString("Zone %1, %2").arg(zone).arg(form_layout::LabelText(key)));
            field->hide();
            row.push_back(field);
        }
        fields_.push_back(row);
    }
}

std::vector<suite::KeyFields> ZoneFields::Keys() const
{
    std::vector<suite::KeyFields> keys;
    for (const auto& row : fields_)
        for (QLineEdit* field : row) keys.push_back({field->objectName().toStdString(), {field}});
    return keys;
}

std::vector<std::string> ZoneFields::Paths() const
{
    std::vector<std::string> paths;
    for (const suite::KeyFields& key : Keys()) paths.push_back(key.key);
    return paths;
}

std::vector<QStringList> ZoneFields::Rows() const
{
    std::vector<QStringList> rows;
    std::size_t count = 0;
    for (const auto& row : fields_) {
        QStringList texts;
        for (QLineEdit* field : row) texts << field->text();
        // Counted before the push: texts in zones 1 and 3 alone give 3, so the blank zone 2 keeps
        // its place; no text gives 0.
        if (texts.join("").size() > 0) count = rows.size() + 1;
        rows.push_back(texts);
    }
    rows.resize(count);
    return rows;
}

void ZoneFields::Put(const std::vector<QStringList>& rows)
{
    // Runs over the fields, not the rows: a missing row or cell empties its field, and rows past
    // kMaxZones are dropped.
    for (std::size_t zone = 0; zone < fields_.size(); ++zone)
        for (std::size_t key = 0; key < fields_[zone].size(); ++key)
            fields_[zone][key]->setText(zone < rows.size() && int(key) < rows[zone].size() ? rows[zone][int(key)]
                                                                                          : QString());
}

}  // namespace filmdry

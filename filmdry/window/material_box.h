#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "property_data.h"

class QComboBox;
class QLineEdit;

namespace filmdry {

/// The box that names the solvent (or the polymer) of a group's constants.
/// Its first item stands for the constants as they are: the worked
/// example's substance while the group holds its texts ("toluene (worked
/// example)"), a document's name that the data lack, or the user's own;
/// the others are the rows of the data. The chosen name is the text of a
/// hidden line edit named after its document key, which documents save and
/// open like any field; the first item's text there is empty.
class MaterialBox : public QObject {
    Q_OBJECT

public:
    /// `own` is the first item's text for the user's constants ("(your own
    /// solvent)"), `workedExample` the worked example's substance.
    MaterialBox(QComboBox* box, QLineEdit* name, QString own, QString workedExample);

    QComboBox* Box() const { return box_; }

    /// Lists `rows` after the first item and shows the name's row.
    void SetRows(const std::vector<suite::data::Row>& rows);

    /// The row chosen; nullptr for the first item or before the data came.
    const suite::data::Row* Chosen() const;

    /// Shows the row the name's text names (any of its names, case ignored)
    /// and the first item's text; `workedExample` says whether the group holds
    /// the worked example's texts.
    void ShowName(bool workedExample);

private:
    QComboBox* box_;
    QLineEdit* name_;
    QString own_;
    QString workedExample_;
    const std::vector<suite::data::Row>* rows_ = nullptr;
};

}  // namespace filmdry

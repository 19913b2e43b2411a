#pragma once

#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

#include "form_document.h"

class QLineEdit;
class QWidget;

namespace filmdry {

/// The document's zones as hidden fields, one a key of each of the
/// kMaxZones tables ("zone[2].t_air"), so that the documents read and write
/// them as any other key; the form finds each by its key as its object name.
/// They hold the zone table's rows while a line speed is given, and nothing
/// otherwise: a document without zones stays one.
class ZoneFields : public QObject {
    Q_OBJECT

public:
    explicit ZoneFields(QWidget* form);

    /// Every field by key, for the documents.
    std::vector<suite::KeyFields> Keys() const;
    /// Every key, empty, as New shows them; and the keys a document holds only with a text.
    std::vector<std::string> Paths() const;

    /// The zones the fields hold: up to the last with a text, each a row of
    /// kZoneFields' texts.
    std::vector<QStringList> Rows() const;
    /// Holds `rows` and empties the fields after them.
    void Put(const std::vector<QStringList>& rows);

private:
    std::vector<std::vector<QLineEdit*>> fields_;  ///< by zone, then key
};

}  // namespace filmdry

#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "document.h"
#include "field_table.h"

class QLineEdit;
class QWidget;

namespace suite {

/// One key of a document and the fields that show it: one field for a plain
/// key, one field a cell, in order, for an array.
struct KeyFields {
    std::string key;
    QList<QLineEdit*> fields;
};

/// What the document commands need to know of a program's main window: its
/// client area, what its documents hold and where each text is shown.
struct FormDocument {
    QWidget* form = nullptr;                        ///< the client area under the menu bar
    const document::Schema* schema = nullptr;
    document::Texts presets;                        ///< every key's text as the window starts
    std::vector<KeyFields> keys;                    ///< every input field, by key
    QList<QWidget*> unlockedTabOrder;               ///< Tab order once the fixed fields are editable; empty keeps it
    bool locksFixedFields = true;                   ///< false: every field is editable from the start, no Unlock
    std::vector<std::string> leftOutWhenEmpty;      ///< optional keys a document holds only with a text
    std::function<void()> restart;                  ///< what creation runs, with every result emptied
    std::function<void()> closing;                  ///< once the window will close: work still going stops, unseen
};

/// The keys of `table` with the fields of `form` that show them, found by
/// their object names, in the schema's order; a key no field shows is left out.
std::vector<KeyFields> TableKeyFields(const QWidget* form, const document::FieldTable& table);

/// What `table` tells of `form`: its schema, presets and fields by key; the
/// Tab order and the restart are the caller's.
FormDocument DescribeFromTable(QWidget* form, const document::FieldTable& table);

/// Shows the preset of each field of `table` in `form`, without running
/// the fields' change handlers.
void ShowPresets(const QWidget* form, const document::FieldTable& table);

/// The texts the fields show now, by key.
document::Texts ReadFieldTexts(const std::vector<KeyFields>& keys);

/// Shows `texts` in their fields without running the fields' change
/// handlers; a key `texts` lacks leaves its fields as they are, and cells
/// beyond an array's texts are emptied.
void PutFieldTexts(const std::vector<KeyFields>& keys, const document::Texts& texts);

/// The fields of the keys the schema marks fixed.
QList<QLineEdit*> FixedFields(const FormDocument& form);

/// True when a fixed key's text differs from its preset.
bool FixedTextsDifferFromPresets(const FormDocument& form, const document::Texts& texts);

}  // namespace suite

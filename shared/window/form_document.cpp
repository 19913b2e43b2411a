/*
 * Moves texts between a form's line edits and document::Texts, which holds a list of cells for
 * each key. TableKeyFields makes the list of keys and fields that reading and writing both walk,
 * with cell i belonging to field i. The functions for fixed keys look each key up in the schema,
 * so form.schema must be set before they are called.
 */
#include "form_document.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace suite {

namespace {

bool IsFixed(const document::Schema& schema, const std::string& key)
{
    for (const document::KeySpec& spec : schema.keys) {
        if (spec.path == key) return spec.fixed;
    }
    // A key the schema does not have counts as not fixed.
    return false;
}

}  // namespace

std::vector<KeyFields> TableKeyFields(const QWidget* form, const document::FieldTable& table)
{
    std::vector<KeyFields> keys;
    for (const document::KeySpec& spec : table.DocumentSchema().keys) {
        KeyFields key{std::string(spec.path), {}};
        for (std::string_view name : table.FieldNames(spec.path))
            key.fields << form->findChild<QLineEdit*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
        if (!key.fields.isEmpty()) keys.push_back(std::move(key));  // a key no field shows is not the window's
    }
    return keys;
}

FormDocument DescribeFromTable(QWidget* form, const document::FieldTable& table)
{
    FormDocument document;
    document.form = form;
    // Kept as a pointer, while the presets are copied: the schema must live as long as the
    // description is used.
    document.schema = &table.DocumentSchema();
    document.presets = table.Presets();
    document.keys = TableKeyFields(form, table);
    return document;
}

void ShowPresets(const QWidget* form, const document::FieldTable& table)
{
    PutFieldTexts(TableKeyFields(form, table), table.Presets());
}

document::Texts ReadFieldTexts(const std::vector<KeyFields>& keys)
{
    document::Texts texts;
    for (const KeyFields& key : keys) {
        // The lookup creates the entry, so a key without fields still appears, with no cells.
        std::vector<std::string>& cells = texts[key.key];
        for (const QLineEdit* field : key.fields) cells.push_back(field->text().toStdString());
    }
    return texts;
}

void PutFieldTexts(const std::vector<KeyFields>& keys, const document::Texts& texts)
{
    for (const KeyFields& key : keys) {
        const auto found = texts.find(key.key);
        if (found == texts.end()) continue;
        const std::vector<std::string>& cells = found->second;
        for (qsizetype i = 0; i < key.fields.size(); ++i) {
            QLineEdit* field = key.fields[i];
            // Silences this field until the end of the loop's pass. Otherwise a textChanged
            // handler could run while later fields still show their old texts.
            const QSignalBlocker quiet(field);
            // Three fields given the cells "1" and "2" show 1, 2 and nothing; cells beyond the
            // last field are ignored.
            field->setText(std::size_t(i) < cells.size() ? QString::fromStdString(cells[i]) : QString());
        }
    }
}

QList<QLineEdit*> FixedFields(const FormDocument& form)
{
    QList<QLineEdit*> fields;
    for (const KeyFields& key : form.keys) {
        if (IsFixed(*form.schema, key.key)) fields += key.fields;
    }
    return fields;
}

bool FixedTextsDifferFromPresets(const FormDocument& form, const document::Texts& texts)
{
    for (const KeyFields& key : form.keys) {
        if (!IsFixed(*form.schema, key.key)) continue;
        const auto text = texts.find(key.key);
        const auto preset = form.presets.find(key.key);
        // A key missing on either side gives nothing to compare and counts as unchanged.
        if (text == texts.end() || preset == form.presets.end()) continue;
        // Compares text, not numbers: "1.0" against a preset "1.00" is a difference, and so is
        // another number of cells.
        if (text->second != preset->second) return true;
    }
    return false;
}

}  // namespace suite

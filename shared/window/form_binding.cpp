/*
 * Ties each row of a field table to its widget once, in the constructor, then serves reads and
 * writes by key through those links. FindField settles the widget's kind up front, and the later
 * casts to QLineEdit rest on that. The links hold plain pointers, so the form's widgets must
 * outlive the binding too. Lookups scan the rows in table order, which also numbers the cells of a
 * result array.
 */
#include "form_binding.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <stdexcept>

#include "number_text.h"
#include "window_builder.h"

namespace suite {

namespace {

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QWidget* FindField(const WindowBuilder& controls, const document::FieldSpec& spec)
{
    const QString name = FromView(spec.field);
    // A line edit is tried first for both roles; a label is accepted for a result only, since an
    // input must be editable.
    QWidget* widget = controls.Find<QLineEdit>(name);
    if (!widget && spec.role == document::FieldRole::Result) widget = controls.Find<QLabel>(name);
    if (!widget) {
        throw std::logic_error("the form has no " +
                               std::string(spec.role == document::FieldRole::Input ? "input" : "result") +
                               " field " + std::string(spec.field) + " for " + std::string(spec.key));
    }
    if (!spec.label.empty()) widget->setAccessibleName(FromView(spec.label));
    return widget;
}

}  // namespace

FormBinding::FormBinding(const WindowBuilder& controls, const document::FieldTable& table)
{
    for (const document::FieldSpec& spec : table.Fields()) inputs_.push_back({&spec, FindField(controls, spec)});
    for (const document::FieldSpec& spec : table.Results()) results_.push_back({&spec, FindField(controls, spec)});
}

QLineEdit* FormBinding::Input(std::string_view key) const
{
    // Rows with cell set belong to an array and are passed over, so an array's key ends in the
    // exception; Inputs finds those.
    for (const Link& link : inputs_)
        if (link.spec->key == key && !link.spec->cell) return static_cast<QLineEdit*>(link.widget);
    throw std::out_of_range("no input field for the key " + std::string(key));
}

QList<QLineEdit*> FormBinding::Inputs(std::string_view key) const
{
    QList<QLineEdit*> fields;
    for (const Link& link : inputs_)
        if (link.spec->key == key) fields << static_cast<QLineEdit*>(link.widget);
    return fields;
}

QWidget* FormBinding::Result(std::string_view key, int cell) const { return ResultLink(key, cell).widget; }

std::string FormBinding::Text(std::string_view key) const { return Input(key)->text().toStdString(); }

double FormBinding::Number(std::string_view key) const { return TextToFloat(Text(key)); }

void FormBinding::Write(std::string_view key, const QString& text, int cell) const
{
    Show(ResultLink(key, cell), text);
}

// A field is cleared, not set to "": its undo history keeps what it showed.
void FormBinding::EmptyResults() const
{
    for (const Link& link : results_) {
        if (auto* field = qobject_cast<QLineEdit*>(link.widget)) {
            field->clear();
        } else {
            // Going through Show also takes the old value out of the label's accessible name.
            Show(link, QString());
        }
    }
}

void FormBinding::EmptyInputs(std::initializer_list<std::string_view> kept) const
{
    // Cells share their array's key, so naming the key in kept spares all of them.
    for (const Link& link : inputs_)
        if (std::find(kept.begin(), kept.end(), link.spec->key) == kept.end())
            static_cast<QLineEdit*>(link.widget)->clear();
}

const FormBinding::Link& FormBinding::ResultLink(std::string_view key, int cell) const
{
    int seen = 0;
    // seen goes up only on rows whose key matches, as && skips the rest: cell 2 gives the third
    // such row. A negative cell matches none and ends in the exception.
    for (const Link& link : results_)
        if (link.spec->key == key && seen++ == cell) return link;
    throw std::out_of_range("no result field for " + std::string(key) + " cell " + std::to_string(cell));
}

void FormBinding::Show(const Link& link, const QString& text)
{
    if (auto* display = qobject_cast<QLabel*>(link.widget)) {
        display->setText(text);
        const QString label = FromView(link.spec->label);
        // Without a value the name falls back to the bare label, with no dangling colon.
        display->setAccessibleName(text.isEmpty() ? label : label + ": " + text);
        return;
    }
    // FindField lets through only labels and line edits, so what is not a QLabel here is a
    // QLineEdit.
    static_cast<QLineEdit*>(link.widget)->setText(text);
}

}  // namespace suite

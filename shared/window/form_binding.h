#pragma once

#include <QList>
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "field_table.h"

class QLineEdit;
class QWidget;

namespace suite {

class WindowBuilder;

/// A form's fields bound to its field table, one link a row: the inputs read
/// by key, the results written by key. Built once the controls are, it
/// refuses a table whose field the form lacks, and names each field with a
/// label for screen readers.
class FormBinding {
public:
    /// Binds each row of `table` to the control of its object name among
    /// `controls`: a line edit for an input, a line edit or a display (a
    /// QLabel) for a result. Throws std::logic_error naming the first field
    /// that is missing or of another kind. `table` must outlive the binding.
    FormBinding(const WindowBuilder& controls, const document::FieldTable& table);

    /// The input field of the plain key `key` (std::out_of_range when none).
    QLineEdit* Input(std::string_view key) const;
    /// The input fields of `key`, one a cell; empty for a key the table lacks.
    QList<QLineEdit*> Inputs(std::string_view key) const;

    /// The field or display of the result `key` (its cell `cell`, from 0,
    /// of an array); std::out_of_range when none.
    QWidget* Result(std::string_view key, int cell = 0) const;

    /// The text of the input of the plain key `key`.
    std::string Text(std::string_view key) const;
    /// The number in the input of the plain key `key`, under the strict
    /// grammar: the `number` the models' converters ask for. Throws
    /// CalcError(Conversion) quoting the text.
    double Number(std::string_view key) const;

    /// Shows `text` in the result of the plain name `key`, or in its cell
    /// `cell` (from 0) of an array. A display also carries it in its
    /// accessible name after its label: "Bubbling Temp. (℃): 72.68".
    void Write(std::string_view key, const QString& text, int cell = 0) const;
    /// Empties every result.
    void EmptyResults() const;
    /// Empties every input but those of the keys in `kept`.
    void EmptyInputs(std::initializer_list<std::string_view> kept = {}) const;

private:
    struct Link {
        const document::FieldSpec* spec;
        QWidget* widget;
    };
    const Link& ResultLink(std::string_view key, int cell) const;
    static void Show(const Link& link, const QString& text);

    std::vector<Link> inputs_;
    std::vector<Link> results_;
};

}  // namespace suite

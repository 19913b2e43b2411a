#pragma once

#include <QObject>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace filmdry {

/// A check box or a combo box that shows a document key. The key's text
/// lives in a hidden line edit of the same form, named after the key: the
/// shared document code reads, writes and watches line edits, and Compute
/// reads every key the same way. Choosing sets the text; ShowText, after a
/// document was put into the fields, sets the choice from it.
class ChoiceField : public QObject {
    Q_OBJECT

public:
    /// "true" while checked, "false" otherwise.
    ChoiceField(QCheckBox* box, QLineEdit* text);
    /// Item i has the text texts[i]; a text of no item shows no item.
    ChoiceField(QComboBox* box, QLineEdit* text, const QStringList& texts);

    void ShowText();

private:
    QCheckBox* check_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* text_;
    QStringList texts_;
};

}  // namespace filmdry

/*
 * Keeps a check box or combo box and a line edit in step: a choice writes the text at once, while
 * the reverse direction runs only in the constructors and when ShowText is called.
 */
#include "choice_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace filmdry {

namespace {

const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

}  // namespace

ChoiceField::ChoiceField(QCheckBox* box, QLineEdit* text) : QObject(box), check_(box), text_(text)
{
    connect(box, &QCheckBox::toggled, text, [text](bool checked) { text->setText(checked ? kTrue : kFalse); });
    ShowText();
}

ChoiceField::ChoiceField(QComboBox* box, QLineEdit* text, const QStringList& texts)
    : QObject(box), combo_(box), text_(text), texts_(texts)
{
    // Unlike toggled, activated fires only on a user's choice, so ShowText needs no signal blocker
    // for the combo box.
    connect(box, &QComboBox::activated, text, [this](int index) { text_->setText(texts_.value(index)); });
    ShowText();
}

void ChoiceField::ShowText()
{
    if (check_) {
        const QSignalBlocker quiet(check_);
        check_->setChecked(text_->text() == kTrue);
    } else {
        // An unknown text gives index -1, which clears the selection but leaves the text as it is.
        combo_->setCurrentIndex(int(texts_.indexOf(text_->text())));
    }
}

}  // namespace filmdry

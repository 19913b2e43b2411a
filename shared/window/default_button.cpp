/*
 * Makes Enter work in a plain window as it does in a dialog. One event filter, owned by the
 * window, is shared by the entry fields and push buttons found at installation, and decides from
 * the watched object which button to click.
 */
#include "default_button.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace suite {

namespace {

/// Turns Return and Enter into a click: of the default button in a field,
/// of the button itself on a button.
class EnterClicksFilter : public QObject {
public:
    EnterClicksFilter(QObject* parent, QAbstractButton* defaultButton)
        : QObject(parent), defaultButton_(defaultButton) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        // Return is the main key and Enter the one on the keypad; Qt reports them separately.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            button->click();
            return true;
        }
        // With the default button disabled the key is still swallowed, so the field never sees it
        // and emits no returnPressed.
        if (defaultButton_->isEnabled()) defaultButton_->click();
        return true;
    }

private:
    QAbstractButton* defaultButton_;
};

}  // namespace

void InstallDefaultButton(QWidget* window, QAbstractButton* defaultButton)
{
    auto* filter = new EnterClicksFilter(window, defaultButton);
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) field->installEventFilter(filter);
    for (QPushButton* button : window->findChildren<QPushButton*>()) button->installEventFilter(filter);
}

}  // namespace suite

#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace suite::testing {

/// A modal window the code under test opened, as the user saw it.
struct ModalSeen {
    QString title;  ///< window title
    QString text;   ///< a message box's text; empty for other dialogs
    int icon = 0;   ///< a message box's QMessageBox::Icon; 0 for others
};

/// Runs `action` and answers every modal window it opens by sending `key`
/// (or by calling `answer`, when given) to it; returns what was seen, in order.
QList<ModalSeen> AnswerModals(const std::function<void()>& action, int key = 0x01000004 /* Qt::Key_Return */,
                              const std::function<void(QWidget*)>& answer = {});

/// Activates `window` again and waits until the application has it as its
/// active window: the offscreen platform does not re-activate a parent after
/// its modal box closes.
bool Reactivate(QWidget* window);

}  // namespace suite::testing

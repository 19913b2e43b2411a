#include "modal_answer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace suite::testing {

QList<ModalSeen> AnswerModals(const std::function<void()>& action, int key,
                              const std::function<void(QWidget*)>& answer)
{
    QList<ModalSeen> seen;
    QPointer<QWidget> answered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            answered = nullptr;
            return;
        }
        if (modal == answered) return;  // still closing
        answered = modal;
        ModalSeen entry{modal->windowTitle(), {}, 0};
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            entry.text = box->text();
            entry.icon = box->icon();
        }
        seen.append(entry);
        if (answer) {
            answer(modal);
        } else {
            QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClick(target, static_cast<Qt::Key>(key));
        }
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

bool Reactivate(QWidget* window)
{
    // Waiting for the window to be active is not enough offscreen: a hidden
    // dialog of it keeps the focus and, as its transient, counts as active.
    window->activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; });
}

}  // namespace suite::testing

#include "modal_answer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace suite::testing {

namespace {

/// How long an answer waits for its box to be the active window [ms].
constexpr qint64 kActivationWaitMs = 2000;

}  // namespace

QList<ModalSeen> AnswerModals(const std::function<void()>& action, int key,
                              const std::function<void(QWidget*)>& answer)
{
    QList<ModalSeen> seen;
    QPointer<QWidget> answered, waiting;
    QElapsedTimer shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            answered = waiting = nullptr;
            return;
        }
        if (modal == answered) return;  // still closing
        // A key sent before the box is the active window can be lost (its
        // shortcuts are the active window's): on a busy machine activation
        // comes a while after the box shows. Offscreen a box may never
        // count as active, so the wait is bounded.
        if (modal != waiting) {
            waiting = modal;
            shown.start();
        }
        if (QApplication::activeWindow() != modal && !shown.hasExpired(kActivationWaitMs)) return;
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

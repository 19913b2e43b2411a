#include "modal_answer.h"

#include <QApplication>
#include <QElapsedTimer>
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
    QElapsedTimer sinceAnswer;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            answered = nullptr;
            return;
        }
        // Still closing; but one still open a second after its answer did
        // not take it, and is answered again rather than waited for.
        if (modal == answered && sinceAnswer.elapsed() < 1000) return;
        if (modal == answered) qWarning("\"%s\" was answered again: the answer did not close it", qPrintable(modal->windowTitle()));
        answered = modal;
        sinceAnswer.start();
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

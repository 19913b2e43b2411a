#include "exit_after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace suite {

namespace {

/// Says "painted" on the standard output and quits once the window's first
/// paint, children included, is done: both are queued behind the paint pass
/// that sent the event.
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
};

}  // namespace

void ExitAfterFirstPaintIfAsked(QWidget* window)
{
    if (qEnvironmentVariableIntValue("SUITE_EXIT_AFTER_FIRST_PAINT") != 1) return;
    window->installEventFilter(new FirstPaintExit(window));
}

}  // namespace suite

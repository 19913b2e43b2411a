#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace suite {

namespace {

/// Runs its work once the widget's first paint is done: the call is queued
/// behind the paint pass that sent the event.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* widget, std::function<void()> then) : QObject(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget* widget, std::function<void()> then)
{
    new FirstPaintWatch(widget, std::move(then));
}

void ExitAfterFirstPaintIfAsked(QWidget* window)
{
    if (qEnvironmentVariableIntValue("SUITE_EXIT_AFTER_FIRST_PAINT") != 1) return;
    AfterFirstPaint(window, [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

}  // namespace suite

#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace suite {

namespace {

/// Runs its work once the widget's first paint is done: the call is queued
/// behind the paint pass that sent the event. A widget that is not painted
/// within kLongestWaitMs (never shown, say) gets its work then.
class FirstPaintWatch : public QObject {
public:
    static constexpr int kLongestWaitMs = 1000;

    FirstPaintWatch(QWidget* widget, std::function<void()> then) : QObject(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this, widget] {
            widget->removeEventFilter(this);
            RunOnce();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { RunOnce(); });
        }
        return false;
    }

private:
    void RunOnce()
    {
        if (done_) return;
        done_ = true;
        then_();
        deleteLater();
    }

    std::function<void()> then_;
    bool done_ = false;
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

#pragma once

#include <functional>

class QWidget;

namespace suite {

/// Runs `then` once, right after `widget` is first painted (the whole paint
/// pass of its window done): work the window need not wait for, started
/// only once the user sees it. A widget not painted within a second (one
/// never shown) gets it then.
void AfterFirstPaint(QWidget* widget, std::function<void()> then);

/// When the environment variable SUITE_EXIT_AFTER_FIRST_PAINT is 1, writes
/// "painted" to the standard output right after `window` is first painted and
/// ends the event loop, so that the time from process start to a window on
/// the screen can be measured.
void ExitAfterFirstPaintIfAsked(QWidget* window);

}  // namespace suite

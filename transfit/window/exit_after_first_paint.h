#pragma once

class QWidget;

namespace transfit {

/// When the environment variable SUITE_EXIT_AFTER_FIRST_PAINT is 1, ends the
/// event loop right after `window` is first painted, so that the time from
/// process start to a window on the screen can be measured.
void ExitAfterFirstPaintIfAsked(QWidget* window);

}  // namespace transfit

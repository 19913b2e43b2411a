#pragma once

class QWidget;

namespace suite {

/// When the environment variable SUITE_EXIT_AFTER_FIRST_PAINT is 1, writes
/// "painted" to the standard output right after `window` is first painted and
/// ends the event loop, so that the time from process start to a window on
/// the screen can be measured.
void ExitAfterFirstPaintIfAsked(QWidget* window);

}  // namespace suite

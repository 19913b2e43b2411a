#pragma once

#include <functional>

class QWidget;

namespace suite {

/// Runs an event handler so that no failure leaves it: an error ends the
/// handler and is shown in the error box over `parent`, and the program
/// goes on.
void RunGuarded(QWidget* parent, const std::function<void()>& handler) noexcept;

}  // namespace suite

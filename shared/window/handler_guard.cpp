/*
 * Runs a handler behind a noexcept boundary: whatever it throws becomes a text first, and the box
 * is shown after the catch block has ended.
 */
#include "handler_guard.h"

#include <exception>

#include "calc_error.h"
#include "message_boxes.h"

namespace suite {

void RunGuarded(QWidget* parent, const std::function<void()>& handler) noexcept
{
    QString message;
    try {
        handler();
        return;
    } catch (const CalcError& error) {
        message = QString::fromStdString(error.message());
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = "Unknown error";
    }
    // An exception from the box itself would leave a noexcept function and end the program.
    try {
        ShowErrorBox(parent, message);
    } catch (...) {
        // Nothing more can be shown; the program goes on.
    }
}

}  // namespace suite

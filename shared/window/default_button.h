#pragma once

class QAbstractButton;
class QWidget;

namespace suite {

/// Gives a plain window a default button the way a dialog has one: Enter in
/// any entry field of `window` clicks `defaultButton`, and Enter on a focused
/// push button clicks that button. Fields and buttons added later are not
/// covered, so call it once the window is built.
void InstallDefaultButton(QWidget* window, QAbstractButton* defaultButton);

}  // namespace suite

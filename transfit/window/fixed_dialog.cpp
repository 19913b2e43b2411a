/*
 * Sets caption, size and background once in the constructor but the position at each showing, so a
 * subclass that overrides showEvent must call this one to stay centred.
 */
#include "fixed_dialog.h"

#include "window_builder.h"

namespace transfit {

FixedDialog::FixedDialog(QWidget* parent, const QString& caption, int clientWidth, int clientHeight)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    suite::UseButtonFaceBackground(this);
}

void FixedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    suite::CentreOnScreen(this);
}

}  // namespace transfit

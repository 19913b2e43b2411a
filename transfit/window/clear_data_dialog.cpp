/*
 * Asks whether to clear and keeps the answer in clearConfirmed_, which a caller reads after the
 * dialog has closed. OK sets it to 1 and accepts; Cancel, Esc and the close box all go through
 * reject(), which sets it to 0. The buttons are created from a table and then found by their
 * names.
 */
#include "clear_data_dialog.h"

#include <QPushButton>

#include "handler_guard.h"

namespace transfit {

namespace {

using suite::ControlKind;
using suite::ControlSpec;

const ControlSpec kControls[] = {
    {"Panel1", ControlKind::Panel, nullptr, 32, 24, 233, 41, nullptr, 0},
    {"Label1", ControlKind::Label, "Panel1", 24, 8, 0, 0, "Are you sure to clear data?", 16, suite::colour::kBlue},
    {"BitBtn1", ControlKind::OkButton, nullptr, 48, 96, 80, 25, "OK", 15},
    {"BitBtn2", ControlKind::CancelButton, nullptr, 152, 96, 80, 25, "Cancel", 15},
};

}  // namespace

ClearDataDialog::ClearDataDialog(QWidget* parent) : FixedDialog(parent, "Clear Input Data?", 298, 147), controls_(this)
{
    setObjectName("Form2");
    controls_.AddAll(kControls);
    auto* ok = controls_.Find<QPushButton>("BitBtn1");
    auto* cancel = controls_.Find<QPushButton>("BitBtn2");
    // In a dialog Enter presses the focused button, else the default one.
    ok->setAutoDefault(true);
    cancel->setAutoDefault(true);
    ok->setDefault(true);
    setTabOrder(cancel, ok);
    connect(ok, &QPushButton::clicked, this, &ClearDataDialog::OnOk);
    connect(cancel, &QPushButton::clicked, this, &ClearDataDialog::OnCancel);
}

void ClearDataDialog::reject()
{
    clearConfirmed_ = 0;
    FixedDialog::reject();
}

void ClearDataDialog::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    // A reopened dialog could still have its focus on the button pressed last, so it is put on
    // Cancel at each showing, and Enter presses Cancel although OK is the default button.
    controls_.Find<QPushButton>("BitBtn2")->setFocus();
}

void ClearDataDialog::OnOk()
{
    suite::RunGuarded(this, [&] {
        clearConfirmed_ = 1;
        accept();
    });
}

void ClearDataDialog::OnCancel()
{
    suite::RunGuarded(this, [&] { reject(); });
}

}  // namespace transfit

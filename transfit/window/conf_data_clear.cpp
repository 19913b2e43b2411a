/*
 * Puts a yes-or-no question and records the reply in clearConfirmed_. The two click handlers end
 * in accept() or reject(), and since Esc and the close box reach reject() as well, that is the one
 * place where the reply goes back to 0. Each showing starts with the focus on Cancel.
 */
#include "conf_data_clear.h"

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

TForm2::TForm2(QWidget* parent) : FixedDialog(parent, "Clear Input Data?", 298, 147), controls_(this)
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
    connect(ok, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
}

void TForm2::reject()
{
    // Written before the base call closes the dialog, so that code run by the closing already
    // reads the new reply. BitBtn1Click keeps the same order with its 1.
    clearConfirmed_ = 0;
    FixedDialog::reject();
}

void TForm2::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    controls_.Find<QPushButton>("BitBtn2")->setFocus();
}

void TForm2::BitBtn1Click()
{
    suite::RunGuarded(this, [&] {
        clearConfirmed_ = 1;
        accept();
    });
}

void TForm2::BitBtn2Click()
{
    suite::RunGuarded(this, [&] { reject(); });
}

}  // namespace transfit

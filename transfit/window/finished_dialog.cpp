/*
 * Shows a notice with a single OK button, built from a table of controls. The notice is narrowed
 * to fit its panel once the controls exist, and OK simply accepts, as there is no answer to keep.
 */
#include "finished_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "fit_text.h"

namespace transfit {

namespace {

using suite::ControlKind;
using suite::ControlSpec;

const ControlSpec kControls[] = {
    {"Panel1", ControlKind::Panel, nullptr, 16, 12, 273, 49, nullptr, 0},
    {"Label1", ControlKind::Label, "Panel1", 18, 16, 0, 0, "Calculation is successfully finished !", 16,
     suite::colour::kBlue},
    {"Label2", ControlKind::Label, nullptr, 118, 109, 0, 0, "2008.8.10", 15},
    {"BitBtn1", ControlKind::OkButton, nullptr, 116, 136, 73, 25, "OK", 15},
};

}  // namespace

FinishedDialog::FinishedDialog(QWidget* parent) : FixedDialog(parent, "Finish", 306, 179), controls_(this)
{
    setObjectName("Form3");
    controls_.AddAll(kControls);
    auto* notice = controls_.Find<QLabel>("Label1");
    // The label's x counts from the panel's left edge. By the table's figures 273 - 18 - 2 leaves
    // 253 for the text.
    suite::FitLabelWidth(notice, controls_.Find<QWidget>("Panel1")->width() - notice->x() - 2);
    auto* ok = controls_.Find<QPushButton>("BitBtn1");
    ok->setAutoDefault(true);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace transfit

#include "phimix_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <iterator>
#include <utility>

#include "default_button.h"
#include "form_document.h"
#include "handler_guard.h"
#include "number_text.h"
#include "phimix_document.h"
#include "phimix_row.h"

namespace phimix {

namespace {

using suite::ControlKind;
using suite::ControlSpec;
namespace colour = suite::colour;

constexpr int kLabelFont = 13, kFieldFont = 12, kButtonFont = 15;

// Columns: solvent 1, solvent 2, polymer. Rows: concentration, density,
// weight fraction, volume fraction. The solvent concentrations are fixed;
// the densities are entered; the green fields show the results.
const ControlSpec kControls[] = {
    {"Label1", ControlKind::Label, nullptr, 151, 14, 0, 0, "Solvent 1", kLabelFont, colour::kBlue},
    {"Label2", ControlKind::Label, nullptr, 257, 16, 0, 0, "Solvent 2", kLabelFont, colour::kBlue},
    {"Label3", ControlKind::Label, nullptr, 356, 15, 0, 0, "Polymer", kLabelFont, colour::kBlue},
    {"Label4", ControlKind::Label, nullptr, 19, 44, 0, 0, "Conc. g/cm3", kLabelFont},
    {"Label5", ControlKind::Label, nullptr, 19, 72, 0, 0, "Density g/cm3", kLabelFont},
    {"Label6", ControlKind::Label, nullptr, 19, 98, 0, 0, "Weight Fraction w", kLabelFont},
    {"Label7", ControlKind::Label, nullptr, 19, 132, 0, 0, "Volume Fraction φ", kLabelFont},

    {"Edit1", ControlKind::Edit, nullptr, 151, 38, 64, 20, "", kFieldFont, colour::kBlack, false, false},
    {"Edit2", ControlKind::Edit, nullptr, 251, 38, 64, 20, "", kFieldFont, colour::kBlack, false, false},
    {"Edit3", ControlKind::Edit, nullptr, 351, 37, 64, 20, "", kFieldFont, colour::kGreen},
    {"Edit4", ControlKind::Edit, nullptr, 151, 67, 64, 20, "", kFieldFont},
    {"Edit5", ControlKind::Edit, nullptr, 251, 67, 64, 20, "", kFieldFont},
    {"Edit6", ControlKind::Edit, nullptr, 351, 66, 64, 20, "", kFieldFont},
    {"Edit7", ControlKind::Edit, nullptr, 151, 95, 64, 20, "", kFieldFont, colour::kGreen},
    {"Edit8", ControlKind::Edit, nullptr, 251, 95, 64, 20, "", kFieldFont, colour::kGreen},
    {"Edit9", ControlKind::Edit, nullptr, 351, 94, 64, 20, "", kFieldFont, colour::kGreen},
    {"Edit10", ControlKind::Edit, nullptr, 151, 127, 64, 20, "", kFieldFont, colour::kGreen},
    {"Edit11", ControlKind::Edit, nullptr, 251, 127, 64, 20, "", kFieldFont, colour::kGreen},
    {"Edit12", ControlKind::Edit, nullptr, 351, 126, 64, 20, "", kFieldFont, colour::kGreen},

    {"BitBtn1", ControlKind::OkButton, nullptr, 94, 172, 100, 35, "OK", kButtonFont},
    {"BitBtn2", ControlKind::CloseButton, nullptr, 253, 171, 100, 35, "Close(&C)", kButtonFont},
};

// What a screen reader calls each field and button: the labels a sighted
// user reads beside it, the row's before the column's.
const std::pair<const char*, const char*> kAccessibleNames[] = {
    {"Edit1", "Conc. g/cm3, Solvent 1"},
    {"Edit2", "Conc. g/cm3, Solvent 2"},
    {"Edit3", "Conc. g/cm3, Polymer"},
    {"Edit4", "Density g/cm3, Solvent 1"},
    {"Edit5", "Density g/cm3, Solvent 2"},
    {"Edit6", "Density g/cm3, Polymer"},
    {"Edit7", "Weight Fraction w, Solvent 1"},
    {"Edit8", "Weight Fraction w, Solvent 2"},
    {"Edit9", "Weight Fraction w, Polymer"},
    {"Edit10", "Volume Fraction φ, Solvent 1"},
    {"Edit11", "Volume Fraction φ, Solvent 2"},
    {"Edit12", "Volume Fraction φ, Polymer"},
    {"BitBtn1", "OK"},
    {"BitBtn2", "Close"},
};

/// The results, emptied together.
const char* const kResultFields[] = {"Edit3", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};

// Edit1 and Edit2 are disabled and so left out.
const char* const kTabOrder[] = {"Edit3",  "Edit4",  "Edit5",   "Edit6",   "Edit7",   "Edit8", "Edit9",
                                 "Edit10", "Edit11", "Edit12", "BitBtn1", "BitBtn2"};

}  // namespace

PhimixForm::PhimixForm(QWidget* parent) : QWidget(parent), controls_(this)
{
    setObjectName("Form1");
    suite::SetUpMainWindow(this, "Phimix", 456, 269);
    suite::CentreOnFirstShow(this);
    controls_.AddAll(kControls);
    suite::ShowPresets(this, Fields());
    for (const auto& [name, accessibleName] : kAccessibleNames) {
        controls_.Find<QWidget>(name)->setAccessibleName(QString::fromUtf8(accessibleName));
    }

    for (std::size_t i = 1; i < std::size(kTabOrder); ++i) {
        setTabOrder(controls_.Find<QWidget>(kTabOrder[i - 1]), controls_.Find<QWidget>(kTabOrder[i]));
    }
    controls_.Find<QWidget>(kTabOrder[0])->setFocus();

    auto* ok = controls_.Find<QPushButton>("BitBtn1");
    connect(ok, &QPushButton::clicked, this, &PhimixForm::OnCompute);
    suite::InstallDefaultButton(this, ok);
}

void PhimixForm::OnCompute()
{
    suite::RunGuarded(this, [&] {
        const double c1 = KeyNumber("c1");
        const double c2 = KeyNumber("c2");
        const Densities densities = ConvertDensities([&](std::string_view key) { return KeyNumber(key); });

        // The window shows the fractions whether or not they lie inside 0 to 1.
        const RowOutcome row = EvaluateRow(densities, {c1, c2});
        if (row.fault) throw *row.fault;
        const MixtureFractions& result = row.fractions;

        SetFieldText("Edit3", result.cp);
        SetFieldText("Edit7", result.w1);
        SetFieldText("Edit8", result.w2);
        SetFieldText("Edit9", result.wp);
        SetFieldText("Edit10", result.phi1);
        SetFieldText("Edit11", result.phi2);
        SetFieldText("Edit12", result.phip);
    });
}

void PhimixForm::ClearResults()
{
    for (const char* name : kResultFields) controls_.Find<QLineEdit>(name)->clear();
}

double PhimixForm::KeyNumber(std::string_view key) const
{
    const QString name = QString::fromUtf8(Fields().FieldName(key));
    return suite::TextToFloat(controls_.Find<QLineEdit>(name)->text().toStdString());
}

void PhimixForm::SetFieldText(const char* name, double value)
{
    // Fixed text, precision 6 and 4 decimals: 0.321 is shown as "0.3210".
    controls_.Find<QLineEdit>(name)->setText(QString::fromStdString(suite::FormatFixed(value, 6, 4)));
}

}  // namespace phimix

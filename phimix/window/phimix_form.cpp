/*
 * Builds the phimix window from tables and computes its one row when OK is clicked. Control names
 * tie the tables together: the layout creates each control, and the accessible names, the tab
 * order and the field table refer to it by that name. A click reads the five inputs through the
 * field table's keys, hands them to the row evaluation and writes seven results back through the
 * same keys. Renaming a control or key therefore means changing every table that uses it.
 */
#include "phimix_form.h"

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

// What a screen reader calls each button; the fields are named in the
// field table.
const std::pair<const char*, const char*> kAccessibleNames[] = {
    {"BitBtn1", "OK"},
    {"BitBtn2", "Close"},
};

// Edit1 and Edit2 are disabled and so left out.
const char* const kTabOrder[] = {"Edit3",  "Edit4",  "Edit5",   "Edit6",   "Edit7",   "Edit8", "Edit9",
                                 "Edit10", "Edit11", "Edit12", "BitBtn1", "BitBtn2"};

}  // namespace

PhimixForm::PhimixForm(QWidget* parent) : QWidget(parent), controls_(this)
{
    setObjectName("Form1");
    suite::SetUpMainWindow(this, "Phimix", 456, 269);
    suite::CentreOnFirstShow(this);
    // Comes before everything that looks a control up by name; the pointers Find returns below are
    // used without a null check.
    controls_.AddAll(kControls);
    suite::ShowPresets(this, Fields());
    // Must be filled before OK can be clicked, because OnCompute dereferences fields_ without
    // checking it.
    fields_.emplace(controls_, Fields());
    for (const auto& [name, accessibleName] : kAccessibleNames) {
        controls_.Find<QWidget>(name)->setAccessibleName(QString::fromUtf8(accessibleName));
    }

    // Links each control to the one before it, hence the start at 1: 12 names make 11 links, from
    // Edit3 to Edit4 through to BitBtn1 to BitBtn2.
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
    // Everything that can throw, from reading the fields to the rethrown fault, stays inside the
    // guarded lambda, as Qt does not support exceptions leaving a slot.
    suite::RunGuarded(this, [&] {
        // The reading order decides which bad text is reported when several are wrong: c1, c2,
        // then the densities in ConvertDensities' order.
        const double c1 = fields_->Number("c1");
        const double c2 = fields_->Number("c2");
        const Densities densities = ConvertDensities([&](std::string_view key) { return fields_->Number(key); });

        // The window shows the fractions whether or not they lie inside 0 to 1.
        const RowOutcome row = EvaluateRow(densities, {c1, c2});
        // EvaluateRow returns an arithmetic failure as data, so it is thrown again here to take
        // the same route as a conversion error. Without this, a solvent density of 0 would show
        // seven zeros as if they were results.
        if (row.fault) throw *row.fault;
        const MixtureFractions& result = row.fractions;

        // With the preset inputs the solvents fill 0.3733 + 0.3648 = 0.7380 of the volume, so cp =
        // 0.2620 · 1.083 = 0.2837, w1 = 0.321 / 0.9257 = 0.3468 and phip = 0.2620.
        ShowResult("cp", result.cp);
        ShowResult("w1", result.w1);
        ShowResult("w2", result.w2);
        ShowResult("wp", result.wp);
        ShowResult("phi1", result.phi1);
        ShowResult("phi2", result.phi2);
        ShowResult("phip", result.phip);
    });
}

// OnCompute does not call this itself: a successful run overwrites all seven results, and one that
// throws before the first ShowResult writes none.
void PhimixForm::ClearResults()
{
    fields_->EmptyResults();
}

// The key has to be a result key of the field table, which leads to the control: "cp" goes to
// Edit3.
void PhimixForm::ShowResult(std::string_view key, double value)
{
    // Fixed text, precision 6 and 4 decimals: 0.321 is shown as "0.3210".
    fields_->Write(key, QString::fromStdString(suite::FormatFixed(value, 6, 4)));
}

}  // namespace phimix

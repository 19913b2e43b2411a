/*
 * Builds the input window from a table of controls, fills in the presets, binds the fields to
 * their keys and turns a press of OK into a run of the bubble temperature calculation. Texts reach
 * the shared state_ through ConvertKeys and the binding, EvaluateRow returns a new state, and
 * ShowResult writes the numbers back to the displays. Edits of the two fraction fields refresh
 * phi1 and phi2 in state_ without solving. Construction order matters: the controls must exist
 * before presets, binding and tab order look them up, and the handlers are connected last.
 */
#include "boilmix_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "boilmix_document.h"
#include "bubble_row.h"
#include "default_button.h"
#include "fit_text.h"
#include "form_document.h"
#include "handler_guard.h"
#include "number_text.h"
#include "suite_fonts.h"

namespace boilmix {

namespace {

using suite::ControlKind;
using suite::ControlSpec;
namespace colour = suite::colour;

constexpr int kFieldWidth = 69, kFieldHeight = 21;

// The window's controls, parents before their children. Places are
// (left, top) within the parent, sizes width x height, fonts in pixels. The
// input fields' texts are their presets, from the field table.
const ControlSpec kControls[] = {
    // name, kind, parent, left, top, width, height, text, font, colour, bold, enabled
    {"GroupBox1", ControlKind::GroupBox, nullptr, 18, 16, 596, 215, "Input Data", 13, colour::kTeal},
    {"GroupBox2", ControlKind::GroupBox, nullptr, 18, 242, 480, 98, "Bubbling Temperature", 13, colour::kRed},
    {"BitBtn1", ControlKind::OkButton, nullptr, 512, 247, 100, 35, "OK", 15},
    {"BitBtn2", ControlKind::CloseButton, nullptr, 510, 298, 100, 35, "Close(&C)", 15},

    {"Label2", ControlKind::Label, "GroupBox1", 180, 16, 0, 0, "Solvent 1", 13, colour::kBlue, true},
    {"Label3", ControlKind::Label, "GroupBox1", 292, 17, 0, 0, "Solvent 2", 13, colour::kBlue, true},
    {"Label4", ControlKind::Label, "GroupBox1", 410, 18, 0, 0, "Polymer", 13, colour::kBlue, true},
    {"Label1", ControlKind::Label, "GroupBox1", 16, 38, 0, 0, "Volume Frac φ", 13},
    {"Label6", ControlKind::Label, "GroupBox1", 17, 61, 0, 0, "Interac. Param. χ", 13},
    {"Label7", ControlKind::Label, "GroupBox1", 17, 88, 0, 0, "Antoine Param. A", 13},
    {"Label8", ControlKind::Label, "GroupBox1", 18, 110, 0, 0, "Antoine Param. B", 13},
    {"Label9", ControlKind::Label, "GroupBox1", 18, 133, 0, 0, "Antoine Param. C", 13},
    {"Label13", ControlKind::Label, "GroupBox1", 17, 156, 0, 0, "Molecular Weight", 13},
    {"Label14", ControlKind::Label, "GroupBox1", 17, 180, 0, 0, "Specific Weight ρ (g/cm3)", 13},
    {"Label12", ControlKind::Label, "GroupBox1", 145, 63, 0, 0, "[χ13]", 11, colour::kBlue},
    {"Label11", ControlKind::Label, "GroupBox1", 258, 65, 0, 0, "[χ23]", 11, colour::kBlue},
    {"Label10", ControlKind::Label, "GroupBox1", 476, 66, 0, 0, "[χ12]", 11, colour::kBlue},

    {"Edit1", ControlKind::Edit, "GroupBox1", 180, 34, kFieldWidth, kFieldHeight, "", 13},
    {"Edit2", ControlKind::Edit, "GroupBox1", 290, 35, kFieldWidth, kFieldHeight, "", 13},
    {"Panel1", ControlKind::Panel, "GroupBox1", 401, 36, 71, 20, "", 0},
    {"Label5", ControlKind::DisplayLabel, "Panel1", 0, 0, 0, 0, "", 13, colour::kBlue},
    {"Edit3", ControlKind::Edit, "GroupBox1", 180, 59, kFieldWidth, kFieldHeight, "", 13},
    {"Edit4", ControlKind::Edit, "GroupBox1", 291, 59, kFieldWidth, kFieldHeight, "", 13},
    {"Edit5", ControlKind::Edit, "GroupBox1", 510, 62, kFieldWidth, kFieldHeight, "", 13},
    {"Edit6", ControlKind::Edit, "GroupBox1", 180, 84, kFieldWidth, kFieldHeight, "", 13, colour::kBlack, false, false},
    {"Edit7", ControlKind::Edit, "GroupBox1", 290, 84, kFieldWidth, kFieldHeight, "", 13, colour::kBlack, false, false},
    {"Edit8", ControlKind::Edit, "GroupBox1", 180, 108, kFieldWidth, kFieldHeight, "", 13, colour::kBlack, false, false},
    {"Edit9", ControlKind::Edit, "GroupBox1", 290, 108, kFieldWidth, kFieldHeight, "", 13, colour::kBlack, false, false},
    {"Edit10", ControlKind::Edit, "GroupBox1", 181, 131, kFieldWidth, kFieldHeight, "", 13, colour::kBlack, false, false},
    {"Edit11", ControlKind::Edit, "GroupBox1", 291, 131, kFieldWidth, kFieldHeight, "", 13, colour::kBlack, false, false},
    {"Edit12", ControlKind::Edit, "GroupBox1", 181, 155, kFieldWidth, kFieldHeight, "", 13, colour::kBlack, false, false},
    {"Edit13", ControlKind::Edit, "GroupBox1", 291, 155, kFieldWidth, kFieldHeight, "", 13, colour::kBlack, false, false},
    {"Edit14", ControlKind::Edit, "GroupBox1", 180, 179, kFieldWidth, kFieldHeight, "", 13},
    {"Edit15", ControlKind::Edit, "GroupBox1", 290, 179, kFieldWidth, kFieldHeight, "", 13},

    {"Label18", ControlKind::Label, "GroupBox2", 55, 26, 0, 0, "Bubbling Temp. (℃)", 13, colour::kBlue, true},
    {"Label17", ControlKind::Label, "GroupBox2", 269, 26, 0, 0, "Pressure (mmHg)", 13, colour::kBlue, true},
    {"Label15", ControlKind::Label, "GroupBox2", 242, 40, 0, 0, "Solvent 1", 12, colour::kBlue},
    {"Label16", ControlKind::Label, "GroupBox2", 369, 39, 0, 0, "Solvent 2", 12, colour::kBlue},
    {"Panel2", ControlKind::Panel, "GroupBox2", 64, 57, 88, 20, "", 0},
    {"Label19", ControlKind::DisplayLabel, "Panel2", 0, 0, 0, 0, "", 12, colour::kBlue},
    {"Panel3", ControlKind::Panel, "GroupBox2", 224, 57, 88, 20, "", 0},
    {"Label20", ControlKind::DisplayLabel, "Panel3", 0, 0, 0, 0, "", 12, colour::kBlue},
    {"Panel4", ControlKind::Panel, "GroupBox2", 351, 56, 88, 20, "", 0},
    {"Label21", ControlKind::DisplayLabel, "Panel4", 0, 0, 0, 0, "", 12, colour::kBlue},
};

// What a screen reader calls each button; the fields and displays are named
// in the field table.
const std::pair<const char*, const char*> kAccessibleNames[] = {
    {"BitBtn1", "OK"},
    {"BitBtn2", "Close"},
};

// The fixed fields are disabled and so left out.
const char* const kTabOrder[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit14", "Edit15", "BitBtn1", "BitBtn2"};

}  // namespace

// fields_ is an empty optional until it is emplaced below, so nothing that goes through it, such
// as OnFractionsChanged or ShowResult, may run before that line.
BoilmixForm::BoilmixForm(QWidget* parent) : QWidget(parent), builder_(this)
{
    suite::SetUpMainWindow(this, "Boilmix", 635, 387);
    suite::CentreOnFirstShow(this);
    setFont(suite::GothicFont(12));
    builder_.AddAll(kControls);
    // The control table leaves the input fields' texts empty. The presets must be in place before
    // OnFractionsChanged reads the fractions further down.
    suite::ShowPresets(this, Fields());
    fields_.emplace(builder_, Fields());

    // The Gothic face runs wider than the window's own: the longest row
    // label is narrowed to end 2 pixels before the field beside it.
    auto* densityLabel = builder_.Find<QLabel>("Label14");
    // Both x() values count from the left of GroupBox1, the shared parent, so they can be
    // subtracted directly. With the field at 180 and the label at 17, the width is 180 - 2 - 17 =
    // 161 pixels.
    suite::FitLabelWidth(densityLabel, fields_->Input("rho1")->x() - 2 - densityLabel->x());

    for (const auto& [name, accessibleName] : kAccessibleNames) {
        builder_.Find<QWidget>(name)->setAccessibleName(QString::fromUtf8(accessibleName));
    }
    SetUpTabOrder();
    auto* ok = builder_.Find<QPushButton>("BitBtn1");
    suite::InstallDefaultButton(this, ok);
    fields_->Input("phi1")->setFocus();

    // Run once by hand so that state_ holds the preset fractions. OnCompute does not read the
    // fraction fields itself, so without this call an OK before the first edit would not use the
    // presets.
    OnFractionsChanged();
    // Connected only now, so the design texts set above run no handler.
    for (const char* key : {"phi1", "phi2"})
        connect(fields_->Input(key), &QLineEdit::textChanged, this, &BoilmixForm::OnFractionsChanged);
    connect(ok, &QPushButton::clicked, this, &BoilmixForm::OnCompute);
}

void BoilmixForm::SetUpTabOrder()
{
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs, in
    // order. The nine names give eight calls, the first from Edit1 to Edit2 and the last from
    // BitBtn1 to BitBtn2.
    for (std::size_t i = 1; i < std::size(kTabOrder); ++i)
        setTabOrder(builder_.Find<QWidget>(kTabOrder[i - 1]), builder_.Find<QWidget>(kTabOrder[i]));
}

void BoilmixForm::ShowResult(std::string_view key, double value, int digits)
{
    // Only the decimals vary between results: OnCompute passes 4 for phi3, 2 for the temperature
    // and 1 for the pressures. The command line's window format repeats these numbers.
    fields_->Write(key, QString::fromStdString(suite::FormatFixed(value, 6, digits)));
}

void BoilmixForm::ReadFractions()
{
    // The lambda supplies the number in a key's field and ConvertKeys stores it in state_. When
    // the text of phi2 is not a number, phi1 already has its new value and phi2 keeps the earlier
    // one.
    ConvertKeys(kFractionKeys, state_, [this](std::string_view key) { return fields_->Number(key); });
}

void BoilmixForm::OnFractionsChanged()
{
    // Reading a field can throw, and Qt does not support exceptions that leave a slot, so the work
    // is handed to RunGuarded.
    suite::RunGuarded(this, [&] { ReadFractions(); });
}

void BoilmixForm::EmptyDisplays()
{
    // Only the displays are emptied. state_ keeps its values, so State() still reports the last
    // run afterwards.
    fields_->EmptyResults();
}

void BoilmixForm::OnCompute()
{
    suite::RunGuarded(this, [&] {
        // The fractions are taken from state_ as last read. phi3 is stored and shown before the
        // other inputs are read, so it stays visible when one of them, or the search, stops the
        // run.
        state_.phi3 = PolymerFraction(state_.phi1, state_.phi2);
        ShowResult("phi3", state_.phi3, 4);
        // A text that is not a number stops here, the fields before it stored.
        ConvertKeys(kParameterKeys, state_, [this](std::string_view key) { return fields_->Number(key); });

        // The second member of the parameters, the known solvents, stays empty here: the window
        // gets its range warning from a listener of Solved instead.
        const RowOutcome outcome = EvaluateRow({state_, {}}, state_.phi1, state_.phi2, FractionCheck::AsTheyStand);
        // Stored before the fault is thrown, so that State() also tells how far a failed run came.
        // Throwing first would lose that state.
        state_ = outcome.state;
        // The throw leaves the whole lambda: the temperature and pressures are not written and
        // Solved is not emitted, so listeners hear only of solved cases.
        if (outcome.fault) throw *outcome.fault;

        ShowResult("t", state_.T, 2);
        ShowResult("p1", state_.p1, 1);
        ShowResult("p2", state_.p2, 1);
        // Emitted last, when the displays already show the new numbers. Directly connected slots
        // run before emit returns, and so still inside the guard.
        emit Solved(state_);
    });
}

}  // namespace boilmix

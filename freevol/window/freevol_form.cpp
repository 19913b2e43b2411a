/*
 * Builds the free-volume window from a table of controls and computes a diffusion coefficient for
 * each weight-fraction row when OK is clicked. The constructor creates the controls, shows the
 * presets, binds the fields to their keys in fields_, and then sets names, Tab order and focus.
 * OnCompute reads the parameters through fields_, works through the rows from the top and ends
 * with the Computed signal, which carries the parameter set and the rows' points to the plot.
 * fields_ is empty until the controls exist, so nothing may go through it earlier.
 */
#include "freevol_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "default_button.h"
#include "evaluation.h"
#include "form_document.h"
#include "freevol_document.h"
#include "number_text.h"
#include "handler_guard.h"

namespace freevol {

namespace {

using suite::ControlKind;
using suite::ControlSpec;
namespace colour = suite::colour;

constexpr int kFont = 12;
// Goes into the table's enabled column. The parameter fields of GroupBox6 carry it; the
// temperature field Edit11, the weight fractions and the results leave that column out.
constexpr bool kLocked = false;

// Places are within the parent: the window, GroupBox6, GroupBox2 or GroupBox3.
// The input fields' texts are their presets, from the field table.
constexpr ControlSpec kControls[] = {
    // name, kind, parent, left, top, width, height, text, font, colour, bold, enabled
    {"GroupBox6", ControlKind::GroupBox, nullptr, 12, 11, 586, 145, "Original Free Volume Parameters", kFont, colour::kBlack},
    {"Label1", ControlKind::Label, "GroupBox6", 37, 24, 0, 0, "M1", kFont, colour::kBlue},
    {"Edit37", ControlKind::Edit, "GroupBox6", 96, 20, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label2", ControlKind::Label, "GroupBox6", 37, 42, 0, 0, "V1*", kFont, colour::kBlue},
    {"Edit38", ControlKind::Edit, "GroupBox6", 96, 41, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label3", ControlKind::Label, "GroupBox6", 28, 62, 0, 0, "K11/γ", kFont, colour::kBlue},
    {"Edit39", ControlKind::Edit, "GroupBox6", 96, 59, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label4", ControlKind::Label, "GroupBox6", 20, 82, 0, 0, "(K21-Tg1)", kFont, colour::kBlue},
    {"Edit40", ControlKind::Edit, "GroupBox6", 96, 80, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label5", ControlKind::Label, "GroupBox6", 38, 102, 0, 0, "D0", kFont, colour::kBlue},
    {"Edit41", ControlKind::Edit, "GroupBox6", 96, 99, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label6", ControlKind::Label, "GroupBox6", 235, 24, 0, 0, "M2j", kFont, colour::kBlue},
    {"Edit42", ControlKind::Edit, "GroupBox6", 297, 19, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label7", ControlKind::Label, "GroupBox6", 235, 43, 0, 0, "V2*", kFont, colour::kBlue},
    {"Edit43", ControlKind::Edit, "GroupBox6", 297, 38, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label8", ControlKind::Label, "GroupBox6", 231, 63, 0, 0, "K12/γ", kFont, colour::kBlue},
    {"Edit44", ControlKind::Edit, "GroupBox6", 298, 58, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label9", ControlKind::Label, "GroupBox6", 223, 84, 0, 0, "(K22-Tg2)", kFont, colour::kBlue},
    {"Edit45", ControlKind::Edit, "GroupBox6", 298, 78, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label10", ControlKind::Label, "GroupBox6", 243, 99, 0, 0, "χ", kFont, colour::kBlue},
    {"Edit48", ControlKind::Edit, "GroupBox6", 298, 97, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label11", ControlKind::Label, "GroupBox6", 436, 23, 0, 0, "E", kFont, colour::kBlue},
    {"Edit36", ControlKind::Edit, "GroupBox6", 489, 22, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label12", ControlKind::Label, "GroupBox6", 430, 42, 0, 0, "ρs", kFont, colour::kBlue},
    {"Edit9", ControlKind::Edit, "GroupBox6", 489, 42, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"Label13", ControlKind::Label, "GroupBox6", 430, 64, 0, 0, "ρp", kFont, colour::kBlue},
    {"Edit10", ControlKind::Edit, "GroupBox6", 489, 62, 65, 20, "", kFont, colour::kBlack, false, kLocked},
    {"GroupBox2", ControlKind::GroupBox, "GroupBox6", 399, 89, 170, 45, "Temp. to Calc. Diff. Coeff.", kFont, colour::kBlack},
    {"Label14", ControlKind::Label, "GroupBox2", 33, 18, 0, 0, "T", kFont, colour::kBlue},
    {"Edit11", ControlKind::Edit, "GroupBox2", 88, 15, 65, 20, "", kFont, colour::kBlack},

    {"GroupBox3", ControlKind::GroupBox, nullptr, 12, 184, 586, 178, "Calculation Results of Mutual Diffusion Coeff.", kFont, colour::kMaroon},
    {"Label15", ControlKind::Label, "GroupBox3", 6, 22, 0, 0, "(Solvent Weight Frac. ω1)", kFont, colour::kBlue},
    {"Label16", ControlKind::Label, "GroupBox3", 162, 22, 0, 0, "(Diffusion Coeff.)", kFont, colour::kBlue},
    {"Label17", ControlKind::Label, "GroupBox3", 301, 21, 0, 0, "(Solvent Weight Frac. ω1)", kFont, colour::kBlue},
    {"Label18", ControlKind::Label, "GroupBox3", 463, 20, 0, 0, "(Diffusion Coeff.)", kFont, colour::kBlue},
    {"Edit24", ControlKind::Edit, "GroupBox3", 41, 41, 65, 20, "", kFont, colour::kBlack},
    {"Edit12", ControlKind::Edit, "GroupBox3", 168, 41, 65, 20, "", kFont, colour::kRed},
    {"Edit25", ControlKind::Edit, "GroupBox3", 40, 61, 65, 20, "", kFont, colour::kBlack},
    {"Edit13", ControlKind::Edit, "GroupBox3", 168, 62, 65, 20, "", kFont, colour::kRed},
    {"Edit26", ControlKind::Edit, "GroupBox3", 40, 82, 65, 20, "", kFont, colour::kBlack},
    {"Edit14", ControlKind::Edit, "GroupBox3", 168, 82, 65, 20, "", kFont, colour::kRed},
    {"Edit27", ControlKind::Edit, "GroupBox3", 40, 103, 65, 20, "", kFont, colour::kBlack},
    {"Edit15", ControlKind::Edit, "GroupBox3", 168, 103, 65, 20, "", kFont, colour::kRed},
    {"Edit28", ControlKind::Edit, "GroupBox3", 40, 121, 65, 20, "", kFont, colour::kBlack},
    {"Edit16", ControlKind::Edit, "GroupBox3", 168, 122, 65, 20, "", kFont, colour::kRed},
    {"Edit29", ControlKind::Edit, "GroupBox3", 40, 142, 65, 20, "", kFont, colour::kBlack},
    {"Edit17", ControlKind::Edit, "GroupBox3", 168, 142, 65, 20, "", kFont, colour::kRed},
    {"Edit30", ControlKind::Edit, "GroupBox3", 340, 40, 65, 20, "", kFont, colour::kBlack},
    {"Edit18", ControlKind::Edit, "GroupBox3", 473, 38, 65, 20, "", kFont, colour::kRed},
    {"Edit31", ControlKind::Edit, "GroupBox3", 340, 61, 65, 20, "", kFont, colour::kBlack},
    {"Edit19", ControlKind::Edit, "GroupBox3", 473, 59, 65, 20, "", kFont, colour::kRed},
    {"Edit32", ControlKind::Edit, "GroupBox3", 340, 81, 65, 20, "", kFont, colour::kBlack},
    {"Edit20", ControlKind::Edit, "GroupBox3", 473, 79, 65, 20, "", kFont, colour::kRed},
    {"Edit33", ControlKind::Edit, "GroupBox3", 340, 102, 65, 20, "", kFont, colour::kBlack},
    {"Edit21", ControlKind::Edit, "GroupBox3", 473, 100, 65, 20, "", kFont, colour::kRed},
    {"Edit34", ControlKind::Edit, "GroupBox3", 340, 121, 65, 20, "", kFont, colour::kBlack},
    {"Edit22", ControlKind::Edit, "GroupBox3", 473, 119, 65, 20, "", kFont, colour::kRed},
    {"Edit35", ControlKind::Edit, "GroupBox3", 340, 141, 65, 20, "", kFont, colour::kBlack},
    {"Edit23", ControlKind::Edit, "GroupBox3", 473, 139, 65, 20, "", kFont, colour::kRed},

    {"BitBtn1", ControlKind::OkButton, nullptr, 135, 386, 110, 40, "OK(&O)", kFont},
    {"BitBtn2", ControlKind::CloseButton, nullptr, 319, 382, 110, 40, "Close(&C)", kFont},
};

// What a screen reader calls the inner group and each button; the fields
// are named in the field table.
const std::pair<const char*, const char*> kAccessibleNames[] = {
    // Without a name of its own the inner group is announced with the outer's.
    {"GroupBox2", "Temp. to Calc. Diff. Coeff."},
    {"BitBtn1", "OK"},
    {"BitBtn2", "Close"},
};

}  // namespace

FreevolForm::FreevolForm(QWidget* parent) : QWidget(parent), builder_(this)
{
    suite::SetUpMainWindow(this, "Freevol", 626, 488);
    suite::CentreOnFirstShow(this);
    // The table lists each group box ahead of the controls that name it as their parent; keep that
    // order when adding a control.
    builder_.AddAll(kControls);
    // Fills in the input fields, whose text in the control table is an empty string.
    suite::ShowPresets(this, Fields());
    fields_.emplace(builder_, Fields());

    // Results take typing and clicks but are skipped by Tab.
    for (int row = 0; row < kRows; ++row) fields_->Result("d", row)->setFocusPolicy(Qt::ClickFocus);
    for (const auto& [name, accessibleName] : kAccessibleNames) {
        // The names are looked up among the controls just built, so an entry in kAccessibleNames
        // has to match a name in kControls exactly.
        builder_.Find<QWidget>(name)->setAccessibleName(QString::fromUtf8(accessibleName));
    }

    // Tab runs through the weight fractions, then the temperature.
    const QList<QLineEdit*> fractions = fields_->Inputs("omega1");
    // Each call links one field to its predecessor, so the loop starts at 1: fields 0 and 1 first,
    // then 1 and 2, down to the last row.
    for (qsizetype i = 1; i < fractions.size(); ++i) setTabOrder(fractions[i - 1], fractions[i]);
    // Continues the chain from the last weight fraction to the temperature. back() needs a list
    // that is not empty.
    setTabOrder(fractions.back(), fields_->Input("t"));

    auto* ok = builder_.Find<QPushButton>("BitBtn1");
    auto* close = builder_.Find<QPushButton>("BitBtn2");
    // Click focus alone keeps both buttons out of the Tab chain, as with the results above, while
    // the mouse still reaches them.
    ok->setFocusPolicy(Qt::ClickFocus);
    close->setFocusPolicy(Qt::ClickFocus);
    connect(ok, &QPushButton::clicked, this, &FreevolForm::OnCompute);
    suite::InstallDefaultButton(this, ok);

    // The form is not yet visible here; Qt remembers the request and gives the first weight
    // fraction the focus once the window is shown and active.
    fractions.front()->setFocus();
}

// The document's restart action calls this. It does not emit Computed, the signal the plot
// follows, so emptying the results does not by itself redraw the plot.
void FreevolForm::ClearResults()
{
    fields_->EmptyResults();
}

// Everything runs inside one guarded function, so an exception skips all that is left of it, the
// signal included. If the fourth row throws, the first three rows already show new results, the
// fourth to twelfth keep their old ones, and the plot is not told of the new parameters.
void FreevolForm::OnCompute()
{
    suite::RunGuarded(this, [&] {
        // The parameters are read once, ahead of the loop, so all rows are computed from the same
        // set, and a field that fails to read leaves every result as it was.
        const FreeVolumeParams params = ReadParameters([&](std::string_view key) { return fields_->Number(key); });
        // A row's output changes only once its result is known, so a failing
        // row and the rows after it keep what they showed.
        std::vector<suite::PlotPoint> results;
        // The loop below indexes this list by row without testing its size, so the field table
        // must supply at least kRows fields for omega1.
        const QList<QLineEdit*> fractions = fields_->Inputs("omega1");
        for (int row = 0; row < kRows; ++row) {
            const std::string omega1 = fractions[row]->text().toStdString();
            // The row's text is passed on unconverted, which leaves it to RowResult to decide what
            // a row without a usable number gives.
            const double D = RowResult(params, omega1);
            fields_->Write("d", QString::fromStdString(ResultText(D)), row);
            // A point is added for every row, so index and row stay in step. The text is converted
            // only when D is above zero: "0.25" with D = 3.2e-8 gives (0.25, 3.2e-8), while a row
            // with D = 0 gives (0, 0) and its text is never parsed here.
            results.push_back({D > 0.0 ? suite::TextToFloat(omega1) : 0.0, D});
        }
        // Reached only when no row has thrown, so listeners get a complete set. The arguments are
        // references to locals, which is enough for slots on this thread, as they run before emit
        // returns.
        emit Computed(params, results);
    });
}

}  // namespace freevol

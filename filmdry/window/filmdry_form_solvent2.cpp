#include "filmdry_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <string>
#include <vector>

#include "field_marks.h"
#include "filmdry_fields.h"
#include "form_layout.h"
#include "handler_guard.h"
#include "material_box.h"
#include "suite_fonts.h"
#include "zone_fields.h"
#include "zone_table.h"

// The second solvent's side of the drying window: its tab, its group with
// the switch, the Solvent 2 box and a field for each of its keys, and its
// figures after a blend's run.
//
// Off, the group's texts are kept aside and its fields are empty: the run is
// one solvent's, and Save writes none of solvent 2's keys, so that the
// document computes what the window shows. On, the texts come back.

namespace filmdry {

using namespace form_layout;

namespace {

using suite::ControlKind;
namespace colour = suite::colour;

/// The keys of solvent 2's group, its name first, as the window holds them.
std::vector<std::string> Solvent2GroupKeys()
{
    std::vector<std::string> keys;
    for (const FieldRow& row : kFields)
        if (row.group == Group::Solvent2) keys.emplace_back(row.key);
    return keys;
}

/// The zone table's columns of solvent 2.
constexpr std::string_view kZoneSolvent2Keys[] = {"solvent2_p_air", "solvent2_k_gas"};

/// The tab's text says whether solvent 2 is on; Alt+2 opens it either way.
QString Solvent2TabText(bool on) { return on ? "Solvent &2 (on)" : "Solvent &2"; }

}  // namespace

void FilmdryForm::BuildSolvent2Tab()
{
    columnTabs_ = new QTabBar(this);
    columnTabs_->setObjectName("columnTabs");
    columnTabs_->setAccessibleName("Solvents");
    columnTabs_->setGeometry(kColumnLeft[0], kGap, kGroupWidth, kTabBarHeight);
    columnTabs_->setFont(suite::GothicFont(kFont));
    columnTabs_->setExpanding(false);
    // Out of the Tab chain: Alt+1 and Alt+2 switch, and the fields keep Tab.
    columnTabs_->setFocusPolicy(Qt::NoFocus);
    columnTabs_->addTab("Solvent &1 and polymer");
    columnTabs_->addTab(Solvent2TabText(false));

    builder_.Add({"solvent2Group", ControlKind::GroupBox, nullptr, kColumnLeft[0], kFirstColumnTop, kGroupWidth,
                  kSolvent2Height, "Solvent 2", kFont, colour::kBlack});
    auto* group = builder_.Find<QWidget>("solvent2Group");
    group->setAccessibleName("Solvent 2");
    secondSolvent_ = new QCheckBox("&Second solvent", group);
    secondSolvent_->setObjectName("secondSolvent");
    secondSolvent_->setGeometry(kLabelLeft, RowTop(0), kGroupWidth - 2 * kLabelLeft, kFieldHeight);
    secondSolvent_->setFont(suite::GothicFont(kFont));
    secondSolvent_->setAccessibleName("Second solvent");
    connect(secondSolvent_, &QCheckBox::clicked, this,
            [this](bool on) { suite::RunGuarded(this, [&] { SetSecondSolvent(on); }); });
    int i = 2;  // under the switch and the box
    for (const FieldRow& row : kFields) {
        if (row.group != Group::Solvent2) continue;
        if (row.role == Role::Name) {
            solvent2_ = AddMaterialBox("solvent2Group", "solvent2NameBox", 1, row, "solvents", "(your own solvent 2)", "");
            solvent2Box_ = solvent2_->Box();
        } else {
            AddNumberRow("solvent2Group", row, RowTop(i++), "");
        }
    }
    // Empty, these take the defaults the document's comments name.
    Field("solvent2_p_air")->setPlaceholderText("0");
    Field("solvent2_k_gas")->setPlaceholderText("kG");
    Field("solvent2_m2j")->setPlaceholderText("M2j");
    BuildResultGroup("solvent2Results", "Solvent 2 results", kSolvent2Results, kColumnLeft[0], kSolvent2ResultsTop);

    const auto showTab = [this](int tab) {
        for (const char* name : {"solventGroup", "polymerGroup"}) builder_.Find<QWidget>(name)->setVisible(tab == 0);
        for (const char* name : {"solvent2Group", "solvent2Results"}) builder_.Find<QWidget>(name)->setVisible(tab == 1);
        if (tab == 1)
            secondSolvent_->setFocus();
        else
            Field("m1")->setFocus();
    };
    connect(columnTabs_, &QTabBar::currentChanged, this, showTab);
    showTab(0);
    ShowSolvent2Enabled();
}

bool FilmdryForm::SecondSolventOn() const { return solvent2On_; }

void FilmdryForm::SetSecondSolvent(bool on)
{
    secondSolvent_->setChecked(on);
    if (on == solvent2On_) return;  // switched off twice, the texts kept stay
    solvent2On_ = on;
    // The zones' cells first: without a line speed the first zone follows
    // solvent 2's air fields, which are emptied and given back after them.
    if (!on) {
        solvent2ZonesKept_.clear();
        for (int row = 0; row < zones_->Count(); ++row) {
            QStringList cells;
            for (const std::string_view key : kZoneSolvent2Keys) {
                cells << zones_->Cell(row, key);
                zones_->SetCell(row, key, QString());
            }
            solvent2ZonesKept_.push_back(cells);
        }
        solvent2Kept_.clear();
        solvent2MarksKept_.clear();
        for (const std::string& key : Solvent2GroupKeys()) {
            QLineEdit* field = Field(key.c_str());
            solvent2Kept_[key] = field->text();
            const QString owner = marks_->Owner(key);
            if (!owner.isEmpty()) solvent2MarksKept_[key] = owner;
            marks_->Unmark(key);
            field->clear();
        }
    } else {
        for (int row = 0; row < zones_->Count() && std::size_t(row) < solvent2ZonesKept_.size(); ++row)
            for (int k = 0; k < int(std::size(kZoneSolvent2Keys)); ++k)
                zones_->SetCell(row, kZoneSolvent2Keys[k], solvent2ZonesKept_[std::size_t(row)].value(k));
        for (const auto& [key, text] : solvent2Kept_) Field(key.c_str())->setText(text);
        for (const auto& [key, owner] : solvent2MarksKept_) marks_->Mark(key, owner);
        solvent2Kept_.clear();
        solvent2MarksKept_.clear();
        solvent2ZonesKept_.clear();
    }
    ShowSolvent2Enabled();
    if (materials_) ShowMaterialNames();
}

void FilmdryForm::ShowSolvent2OfDocument()
{
    solvent2Kept_.clear();
    solvent2MarksKept_.clear();
    solvent2ZonesKept_.clear();
    bool holds = false;
    for (const std::string& key : Solvent2GroupKeys()) holds = holds || !Field(key.c_str())->text().isEmpty();
    for (int row = 0; row < zones_->Count(); ++row)
        for (const std::string_view key : kZoneSolvent2Keys) holds = holds || !zones_->Cell(row, key).isEmpty();
    secondSolvent_->setChecked(holds);
    solvent2On_ = holds;
    ShowSolvent2Enabled();
}

void FilmdryForm::ShowSolvent2Enabled()
{
    const bool on = SecondSolventOn();
    for (QWidget* child : builder_.Find<QWidget>("solvent2Group")->findChildren<QWidget*>())
        if (child != secondSolvent_) child->setEnabled(on);
    // The box waits for the property data, whether solvent 2 is on or not.
    if (!materials_) solvent2Box_->setEnabled(false);
    builder_.Find<QWidget>("solvent2Results")->setEnabled(on);
    columnTabs_->setTabText(1, Solvent2TabText(on));
    zones_->ShowSolvent2Columns(on);
    ShowWhatIsRead();
}

void FilmdryForm::ShowSolvent2Results(const DryingParams& params, const DryingResult& result)
{
    const DryingSummary summary = Summarize(result);
    for (const ResultRow& row : kSolvent2Results) {
        Field(row.name)->setText(HasSecondSolvent(params) ? QString::fromStdString(row.figure(summary, result)) : "");
        Field(row.name)->home(false);
    }
}

}  // namespace filmdry

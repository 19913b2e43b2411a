/*
 * Turns the tables of groups, fields and results into the drying window's widgets at fixed
 * positions. BuildFields walks the groups, stacks each under the last in its column, and hands
 * each shown row to the helper for a number, a check box or a choice. A field's key is the name of
 * a line edit, hidden where another control shows it, so the rest of the window handles fields as
 * text through Field(). BuildResults adds the result displays, progress bar, run texts and
 * buttons, keeping pointers to those a run updates. A control has to be added to builder_ before
 * it can be found by name.
 */
#include "filmdry_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>

#include "choice_field.h"
#include "field_marks.h"
#include "filmdry_fields.h"
#include "form_layout.h"
#include "material_box.h"
#include "suite_fonts.h"

// The drying window's controls, built from its field table and its layout.

namespace filmdry {

using namespace form_layout;

namespace {

using suite::ControlKind;
using suite::ControlSpec;
namespace colour = suite::colour;

/// The row of a group's name, shown in its material box.
const FieldRow& NameRowOf(Group group)
{
    for (const FieldRow& row : kFields)
        if (row.group == group && row.role == Role::Name) return row;
    // A group with a material box but no Name row is a mistake in the tables. BuildFields does not
    // catch this, so building stops here.
    throw std::logic_error("a material box's group has no name row");
}

}  // namespace

void FilmdryForm::BuildFields()
{
    // The top of the next group in each column, moved down by a group's height and a gap as it is
    // placed. The list covers three columns; a fourth entry in kColumnLeft would start at 0.
    int columnTop[std::size(kColumnLeft)] = {kFirstColumnTop, kGap, kGap};
    for (const FieldGroup& group : kGroups) {
        // A material box takes row 0 and pushes the fields down by one: where RowsIn gives 5, the
        // group gets the height of 6 rows and its fields start at row 1.
        const int first = group.materialBox ? 1 : 0;
        const int height = GroupHeight(RowsIn(group.group) + std::size_t(first));
        builder_.Add({group.name, ControlKind::GroupBox, nullptr, kColumnLeft[group.column], columnTop[group.column],
                      kGroupWidth, height, group.title, kFont, colour::kBlack});
        columnTop[group.column] += height + kGap;
        auto* box = builder_.Find<QWidget>(group.name);
        box->setAccessibleName(QString::fromUtf8(group.title));
        if (group.materialBox) {
            const FieldRow& nameRow = NameRowOf(group.group);
            // The label is read by its length, not up to a closing null. A label "Polymer" gives
            // "polymers" for the waiting text and "(your own polymer)" for the entry without a
            // material.
            const QString noun = QString::fromUtf8(nameRow.label.data(), qsizetype(nameRow.label.size())).toLower();
            // The first material box met in kGroups becomes the solvent's and the next the
            // polymer's, told apart only by solvent_ and solventBox_ still being null. The order
            // of those groups therefore matters: OnMaterialChosen compares its sender with these
            // pointers to decide which keys to fill.
            MaterialBox* material =
                AddMaterialBox(group.name, group.materialBox, 0, nameRow, noun + "s", "(your own " + noun + ")",
                               group.workedExample);
            (solvent_ ? polymer_ : solvent_) = material;
            (solventBox_ ? polymerBox_ : solventBox_) = material->Box();
        }
        // Counts only the rows placed in this group, so a row skipped below leaves no gap.
        int i = first;
        for (const FieldRow& row : kFields) {
            if (row.group != group.group || !ShownAsRow(row)) continue;
            const QString preset = QString::fromUtf8(row.preset.data(), qsizetype(row.preset.size()));
            if (row.role == Role::Number) {
                AddNumberRow(group.name, row, RowTop(i), preset);
            } else {
                // The key's text, hidden; the control shows it.
                auto* text = new QLineEdit(preset, box);
                text->setObjectName(QString::fromUtf8(row.key));
                text->hide();
                QWidget* control = row.role == Role::Check ? AddCheckRow(box, row, RowTop(i), text)
                                                           : AddChoiceRow(group.name, row, RowTop(i), text);
                // The plain key belongs to the hidden line edit, which Field(key) has to find; the
                // visible control needs a name of its own.
                control->setObjectName(QString::fromUtf8(row.key) + "Box");
                control->setFont(suite::GothicFont(kFont));
                control->setAccessibleName(LabelText(row));
            }
            ++i;
        }
        // The zones go straight under the Oven, whose height is already in columnTop. BuildZones
        // always uses column 1, so the top passed here fits only while the Oven's group is in that
        // column.
        if (group.group == Group::Oven) {
            BuildZones(columnTop[group.column]);
            columnTop[group.column] += kZonesHeight + kGap;
        }
    }
    // The line speed's change handler uses the zone table and the Oven's fields, which the loop
    // has made by now.
    BuildLineGroup();
}

MaterialBox* FilmdryForm::AddMaterialBox(const char* group, const char* name, int row, const FieldRow& nameRow,
                                         const QString& plural, const QString& own, const char* workedExample)
{
    const std::string labelName = std::string(name) + "Label";
    const std::string label(nameRow.label);
    builder_.Add({labelName.c_str(), ControlKind::Label, group, kLabelLeft, RowTop(row), kMaterialLeft - kLabelLeft - 4,
                  kFieldHeight, label.c_str(), kFont, colour::kBlue});
    auto* box = builder_.Find<QWidget>(group);
    auto* combo = new QComboBox(box);
    combo->setObjectName(name);
    combo->setGeometry(kMaterialLeft, RowTop(row) - 1, kFieldLeft + kFieldWidth - kMaterialLeft, kFieldHeight + 2);
    combo->setFont(suite::GothicFont(kFont));
    // On Linux a combo box's accessible name is its item: each box's own.
    combo->addItem(QString("(reading the %1…)").arg(plural));
    // Nothing can be chosen until the property data arrive. ShowMaterials then hands over the rows
    // or, without data, replaces the waiting text with the error.
    combo->setEnabled(false);
    combo->setAccessibleName(QString("%1 from the property data").arg(QString::fromStdString(label)));
    builder_.Find<QLabel>(QString::fromStdString(labelName))->setBuddy(combo);
    // The name's text, hidden; the box shows it.
    auto* text = new QLineEdit(box);
    text->setObjectName(QString::fromUtf8(nameRow.key));
    text->hide();
    auto* material = new MaterialBox(combo, text, own, QString::fromUtf8(workedExample));
    // The activated signal comes only from a choice by the user, not from code that sets the
    // current item. ShowMaterialNames can thus change what the box shows without OnMaterialChosen
    // overwriting the fields.
    connect(combo, &QComboBox::activated, this, &FilmdryForm::OnMaterialChosen);
    return material;
}

void FilmdryForm::AddNumberRow(const char* group, const FieldRow& row, int top, const QString& preset)
{
    const std::string key(row.key);
    const std::string label = LabelText(row).toStdString();
    // The joined name is a temporary that lives only until this statement ends, so a longer-lived
    // pointer to it must not be kept.
    builder_.Add({(key + "Label").c_str(), ControlKind::Label, group, kLabelLeft, top, kLabelWidth, kFieldHeight,
                  label.c_str(), kFont, colour::kBlue});
    builder_.Add({key.c_str(), ControlKind::Edit, group, kFieldLeft, top, kFieldWidth, kFieldHeight, nullptr, kFont});
    Field(key.c_str())->setText(preset);
    // NumberIn puts this name in front of its "is not a number" error, so it has to tell the user
    // which field is meant.
    Field(key.c_str())->setAccessibleName(LabelText(row));
}

QWidget* FilmdryForm::AddCheckRow(QWidget* box, const FieldRow& row, int top, QLineEdit* text)
{
    auto* check = new QCheckBox(QString::fromUtf8(row.label.data(), qsizetype(row.label.size())), box);
    // The check box carries its own label, so it spans the group's width less the same margin on
    // both sides.
    check->setGeometry(kLabelLeft, top, kGroupWidth - 2 * kLabelLeft, kFieldHeight);
    choices_.push_back(new ChoiceField(check, text));
    return check;
}

QWidget* FilmdryForm::AddChoiceRow(const char* group, const FieldRow& row, int top, QLineEdit* text)
{
    const std::string key(row.key);
    const std::string label(row.label);
    builder_.Add({(key + "Label").c_str(), ControlKind::Label, group, kLabelLeft, top, kChoiceLeft - kLabelLeft - 4,
                  kFieldHeight, label.c_str(), kFont, colour::kBlue});
    auto* combo = new QComboBox(builder_.Find<QWidget>(group));
    // One pixel higher and two taller than a text field, which keeps the combo box centred on its
    // label.
    combo->setGeometry(kChoiceLeft, top - 1, kFieldLeft + kFieldWidth - kChoiceLeft, kFieldHeight + 2);
    QStringList texts;
    // Item k stands for text k, so kModelItems and kModelTexts must keep the same order and
    // length. Each choice row gets this list whatever its key; a choice between other things needs
    // a list of its own.
    for (std::size_t k = 0; k < std::size(kModelItems); ++k) {
        combo->addItem(kModelItems[k]);
        texts << kModelTexts[k];
    }
    choices_.push_back(new ChoiceField(combo, text, texts));
    // On Linux a combo box's accessible name is its item; the label names it.
    builder_.Find<QLabel>(QString::fromStdString(key + "Label"))->setBuddy(combo);
    return combo;
}

void FilmdryForm::BuildResultGroup(const char* name, const char* title, std::span<const ResultRow> rows, int left,
                                   int top)
{
    builder_.Add({name, ControlKind::GroupBox, nullptr, left, top, kGroupWidth, GroupHeight(rows.size()), title, kFont,
                  colour::kMaroon});
    builder_.Find<QWidget>(name)->setAccessibleName(title);
    for (int i = 0; i < int(rows.size()); ++i) {
        const ResultRow& row = rows[std::size_t(i)];
        const std::string field = row.name;
        const std::string label = LabelText(row.label, row.unit).toStdString();
        // The label and the display share the row's name, the label with "Label" added, so result
        // names must differ from each other and from the field keys.
        builder_.Add({(field + "Label").c_str(), ControlKind::Label, name, kLabelLeft, RowTop(i),
                      kResultLeft - kLabelLeft - 4, kFieldHeight, label.c_str(), kFont, colour::kBlue});
        builder_.Add({row.name, ControlKind::Edit, name, kResultLeft, RowTop(i), kResultWidth, kFieldHeight, "", kFont});
        auto* display = builder_.Find<QLineEdit>(row.name);
        // Figures in the window's own text colour: red would read as an error.
        QPalette palette = display->palette();
        palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
        display->setPalette(palette);
        display->setReadOnly(true);
        // Results take clicks (to copy) but are skipped by Tab.
        display->setFocusPolicy(Qt::ClickFocus);
        display->setAccessibleName(LabelText(row.label, row.unit));
    }
}

void FilmdryForm::BuildResults()
{
    const int left = kColumnLeft[2];
    BuildResultGroup("resultsGroup", "Results", kResults, left, kResultsTop);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setGeometry(left, kProgressTop, kGroupWidth, kFieldHeight + 2);
    progress_->setFont(suite::GothicFont(kFont));
    // The bar counts in kProgressSteps, not percent or runs; whoever sets its value has to scale
    // to that, as ShowSearchProgress does.
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    // An empty format hides Qt's default percentage until there is something to say.
    progress_->setFormat("");
    progress_->setAccessibleName("Simulated time");

    // The marks' note, the status and the warnings, wrapped, one under the
    // other; texts longer than the room scroll rather than being cut.
    auto* runText = new QScrollArea(this);
    runText->setObjectName("runText");
    runText->setGeometry(left, kRunTextTop, kGroupWidth, kRunTextHeight);
    runText->setFrameShape(QFrame::NoFrame);
    runText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column follows the width of the scroll area, so the labels wrap to it and only the
    // height grows. Without this, long texts would run out to the right, where there is no scroll
    // bar.
    runText->setWidgetResizable(true);
    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);

    // The fields a name left another system's: named beside the results, marked as they are.
    marksNote_ = new QLabel;
    marksNote_->setObjectName("marksNote");
    marksNote_->setAccessibleName("Fields not from the data");
    marksNote_->setTextFormat(Qt::PlainText);
    // A label does not paint its own background by default; the tint would not show without this.
    marksNote_->setAutoFillBackground(true);
    QPalette tinted = marksNote_->palette();
    tinted.setColor(QPalette::Window, FieldMarks::kTint);
    marksNote_->setPalette(tinted);
    marksNote_->setMargin(2);
    // A hidden label takes no room in the layout, so the status moves up to the top.
    marksNote_->hide();
    status_ = new QLabel;
    status_->setObjectName("status");
    status_->setAccessibleName("Run status");
    // The position is only provisional: the layout takes this label over below and places it, as
    // it does the checks label.
    builder_.Add({"warnings", ControlKind::Label, nullptr, 0, 0, kGroupWidth, kFieldHeight, "", kFont,
                  colour::kMaroon});
    warnings_ = builder_.Find<QLabel>("warnings");
    warnings_->setTextFormat(Qt::PlainText);  // a warning may hold "<"
    warnings_->setAccessibleName("Run warnings");
    // Blisters and the specifications, in words: a colour alone says nothing to many.
    builder_.Add({"checks", ControlKind::Label, nullptr, 0, 0, kGroupWidth, kFieldHeight, "", kFont, colour::kBlack});
    checks_ = builder_.Find<QLabel>("checks");
    checks_->setTextFormat(Qt::PlainText);
    checks_->setAccessibleName("Blisters and specifications");
    // The order of this list is the order on screen, from the top down.
    for (QLabel* label : {marksNote_, status_, checks_, warnings_}) {
        label->setFont(suite::GothicFont(kFont));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
    }
    // Takes up the spare height, so short texts stay together at the top instead of spreading out.
    column->addStretch();
    // The scroll area becomes the owner of the column and, through it, of the four labels, which
    // were made without a lasting parent.
    runText->setWidget(texts);
    runText->viewport()->setAutoFillBackground(false);  // the window's background through it

    const ControlSpec buttons[] = {
        {"compute", ControlKind::OkButton, nullptr, left, kButtonTop, kButtonWidth, kButtonHeight, "Compute", kFont},
        {"cancel", ControlKind::CancelButton, nullptr, left + kButtonWidth + 9, kButtonTop, kButtonWidth,
         kButtonHeight, "Cancel", kFont, colour::kBlack, false, false},
        {"close", ControlKind::CloseButton, nullptr, left + 2 * (kButtonWidth + 9), kButtonTop, kButtonWidth,
         kButtonHeight, "Close(&C)", kFont},
    };
    builder_.AddAll(buttons);
    compute_ = builder_.Find<QPushButton>("compute");
    cancel_ = builder_.Find<QPushButton>("cancel");
    compute_->setAccessibleName("Compute");
    cancel_->setAccessibleName("Cancel");
    // Spoken without the "(&C)" that marks the shortcut key in the button's text.
    builder_.Find<QWidget>("close")->setAccessibleName("Close");
    // Tab passes over the buttons, as it does over the results, and stays with the inputs; a click
    // still gives them the focus.
    for (QPushButton* button : {compute_, cancel_, builder_.Find<QPushButton>("close")})
        button->setFocusPolicy(Qt::ClickFocus);
    connect(compute_, &QPushButton::clicked, this, &FilmdryForm::OnCompute);
    connect(cancel_, &QPushButton::clicked, this, &FilmdryForm::OnCancel);
}

}  // namespace filmdry

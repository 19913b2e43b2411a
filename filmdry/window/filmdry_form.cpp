#include "filmdry_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "calc_error.h"
#include "choice_field.h"
#include "default_button.h"
#include "drying_runner.h"
#include "drying_summary.h"
#include "field_marks.h"
#include "filmdry_document.h"
#include "filmdry_fields.h"
#include "handler_guard.h"
#include "material_box.h"
#include "message_boxes.h"
#include "named_materials.h"
#include "number_text.h"
#include "suite_fonts.h"

namespace filmdry {

namespace {

using suite::ControlKind;
using suite::ControlSpec;
namespace colour = suite::colour;

constexpr int kFont = 12;
// Each group is a column of rows: the label with its unit, then the field.
// One label a row rather than two: each control costs start-up time.
constexpr int kGroupWidth = 296, kFirstRowTop = 22, kRowPitch = 24, kGroupPadding = 6;
constexpr int kLabelLeft = 10, kFieldLeft = 206, kFieldWidth = 80, kFieldHeight = 20;
// Labels get their size rather than measuring their text: each text is then
// laid out once, as it is painted.
constexpr int kLabelWidth = kFieldLeft - kLabelLeft - 4;
constexpr int kChoiceLeft = kFieldLeft - 40;  ///< the combo box: wider than a field
constexpr int kMaterialLeft = 90;             ///< the solvent's and polymer's boxes: long names
constexpr int kResultLeft = 170, kResultWidth = 116;  ///< results: "not within t_end" fits
constexpr int kColumnLeft[] = {8, 312, 616};
constexpr int kGap = 8;
constexpr int kProgressSteps = 1000;
constexpr int kProgressIntervalMs = 50;

struct FieldGroup {
    const char* name;
    const char* title;
    int column;
    Group group;
    /// The box above the rows that fills them from the property data (its
    /// label and document key are the group's name row's), and the worked
    /// example's substance.
    const char* materialBox = nullptr;
    const char* workedExample = nullptr;
};

constexpr FieldGroup kGroups[] = {
    // The worked example is toluene in polystyrene (see PresetTexts).
    {"solventGroup", "Solvent", 0, Group::Solvent, "solventName", "toluene"},
    {"polymerGroup", "Polymer and pair", 0, Group::Polymer, "polymerName", "polystyrene"},
    {"filmGroup", "Film and substrate", 1, Group::Film},
    {"ovenGroup", "Oven", 1, Group::Oven},
    {"diffusionGroup", "Diffusion", 1, Group::Diffusion},
    {"runGroup", "Run", 2, Group::Run},
};

/// The combo box's items and the document's text of each.
const char* const kModelItems[] = {"Free volume", "Constant"};
const char* const kModelTexts[] = {"free-volume", "constant"};

/// The result displays: name, label, unit.
struct ResultRow {
    const char* name;
    std::string_view label;
    Unit unit;
};
constexpr ResultRow kResults[] = {
    {"dryTime", "Dry time", unit::kSecond},
    {"omega1End", "Mean ω1 at t_end", unit::kDimensionless},
    {"residualEnd", "Residual at t_end", unit::kGramPerGram},
    {"thicknessEnd", "Thickness at t_end", unit::kMicrometre},
};

constexpr int GroupHeight(std::size_t rows) { return kFirstRowTop + int(rows) * kRowPitch + kGroupPadding; }
constexpr int RowTop(int row) { return kFirstRowTop + row * kRowPitch; }

// The results' group, progress bar, the run's texts and buttons in the third column.
constexpr int kResultsTop = kGap + GroupHeight(RowsIn(Group::Run)) + kGap;
constexpr int kProgressTop = kResultsTop + GroupHeight(std::size(kResults)) + kGap;
constexpr int kRunTextTop = kProgressTop + kFieldHeight + 2 + kGap;
// The first column is the tallest; the buttons end where it ends.
constexpr int kClientHeight =
    kGap + GroupHeight(RowsIn(Group::Solvent) + 1) + kGap + GroupHeight(RowsIn(Group::Polymer) + 1) + kGap;
constexpr int kClientWidth = kColumnLeft[2] + kGroupWidth + kGap;
constexpr int kButtonWidth = 94, kButtonHeight = 32;
constexpr int kButtonTop = kClientHeight - kGap - kButtonHeight;
constexpr int kRunTextHeight = kButtonTop - kGap - kRunTextTop;

/// The keys a name fills, in the order of their fields.
std::vector<std::string> MaterialKeysInOrder()
{
    std::vector<std::string> keys;
    for (const FieldRow& row : kFields)
        if ((row.group == Group::Solvent || row.group == Group::Polymer) && row.role != Role::Name)
            keys.emplace_back(row.key);
    return keys;
}

/// A field's label and what a screen reader calls it: "Wet thickness [µm]".
QString LabelText(std::string_view label, Unit unit)
{
    const QString text = QString::fromUtf8(label.data(), qsizetype(label.size()));
    const std::string_view shown = unit.shown;
    return shown.empty() ? text : text + " [" + QString::fromUtf8(shown.data(), qsizetype(shown.size())) + "]";
}
QString LabelText(const FieldRow& row) { return LabelText(row.label, row.unit); }

/// The row of a group's name, shown in its material box.
const FieldRow& NameRowOf(Group group)
{
    for (const FieldRow& row : kFields)
        if (row.group == group && row.role == Role::Name) return row;
    throw std::logic_error("a material box's group has no name row");
}

/// A field's text as a number; the error names the field.
double FieldNumber(const QLineEdit* field, const QString& name)
{
    try {
        return suite::TextToFloat(field->text().toStdString());
    } catch (const suite::CalcError&) {
        throw suite::CalcError(suite::ErrorKind::Conversion,
                               QString("%1: “%2” is not a number").arg(name, field->text()).toStdString());
    }
}

}  // namespace

FilmdryForm::FilmdryForm(QWidget* parent)
    : QWidget(parent),
      builder_(this),
      marks_(new FieldMarks(this, MaterialKeysInOrder())),
      runner_(new DryingRunner(this)),
      progressTimer_(new QTimer(this))
{
    setObjectName("FilmdryForm");
    // The outer size: the client area and the frame SetUpMainWindow takes off.
    suite::SetUpMainWindow(this, "Filmdry", kClientWidth + 16, kClientHeight + 38);
    suite::CentreOnFirstShow(this);
    BuildFields();
    BuildResults();
    suite::InstallDefaultButton(this, compute_);

    progressTimer_->setInterval(kProgressIntervalMs);
    connect(progressTimer_, &QTimer::timeout, this, &FilmdryForm::ShowProgress);
    connect(runner_, &DryingRunner::Finished, this, &FilmdryForm::OnFinished);
    // A constant typed by hand is the user's own; the boxes' first items follow the texts.
    for (const auto& keys : {SolventKeys(), PolymerKeys(), PairKeys()}) {
        for (const std::string& key : keys) {
            connect(Field(key.c_str()), &QLineEdit::textEdited, this, [this, key] {
                filledBy_.erase(key);
                marks_->Unmark(key);
            });
            connect(Field(key.c_str()), &QLineEdit::textChanged, this, [this] {
                if (materials_) ShowMaterialNames();
            });
        }
    }
    connect(marks_, &FieldMarks::Changed, this, [this] {
        marksNote_->setText(marks_->Summary());
        marksNote_->setVisible(marks_->Any());
    });
    Field("m1")->setFocus();  // the first of the solvent's
}

FilmdryForm::~FilmdryForm() = default;

void FilmdryForm::BuildFields()
{
    int columnTop[std::size(kColumnLeft)] = {kGap, kGap, kGap};
    for (const FieldGroup& group : kGroups) {
        const int first = group.materialBox ? 1 : 0;
        const int height = GroupHeight(RowsIn(group.group) + std::size_t(first));
        builder_.Add({group.name, ControlKind::GroupBox, nullptr, kColumnLeft[group.column], columnTop[group.column],
                      kGroupWidth, height, group.title, kFont, colour::kBlack});
        columnTop[group.column] += height + kGap;
        auto* box = builder_.Find<QWidget>(group.name);
        box->setAccessibleName(QString::fromUtf8(group.title));
        if (group.materialBox) {
            const FieldRow& nameRow = NameRowOf(group.group);
            MaterialBox* material = AddMaterialBox(group.name, group.materialBox, std::string(nameRow.label).c_str(),
                                                   std::string(nameRow.key).c_str(), group.workedExample);
            (solvent_ ? polymer_ : solvent_) = material;
        }
        int i = first;
        for (const FieldRow& row : kFields) {
            if (row.group != group.group || row.role == Role::Name) continue;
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
                control->setObjectName(QString::fromUtf8(row.key) + "Box");
                control->setFont(suite::GothicFont(kFont));
                control->setAccessibleName(LabelText(row));
            }
            ++i;
        }
    }
}

MaterialBox* FilmdryForm::AddMaterialBox(const char* group, const char* name, const char* label, const char* nameKey,
                                         const char* workedExample)
{
    const std::string labelName = std::string(name) + "Label";
    builder_.Add({labelName.c_str(), ControlKind::Label, group, kLabelLeft, RowTop(0), kMaterialLeft - kLabelLeft - 4,
                  kFieldHeight, label, kFont, colour::kBlue});
    auto* box = builder_.Find<QWidget>(group);
    auto* combo = new QComboBox(box);
    combo->setObjectName(name);
    combo->setGeometry(kMaterialLeft, RowTop(0) - 1, kFieldLeft + kFieldWidth - kMaterialLeft, kFieldHeight + 2);
    combo->setFont(suite::GothicFont(kFont));
    // On Linux a combo box's accessible name is its item: each box's own.
    combo->addItem(QString("(reading the %1s…)").arg(QString(label).toLower()));
    combo->setEnabled(false);
    combo->setAccessibleName(QString("%1 from the property data").arg(label));
    builder_.Find<QLabel>(QString::fromStdString(labelName))->setBuddy(combo);
    (solventBox_ ? polymerBox_ : solventBox_) = combo;
    // The name's text, hidden; the box shows it.
    auto* text = new QLineEdit(box);
    text->setObjectName(nameKey);
    text->hide();
    auto* material = new MaterialBox(combo, text, QString("(your own %1)").arg(QString(label).toLower()),
                                     QString::fromUtf8(workedExample));
    connect(combo, &QComboBox::activated, this, &FilmdryForm::OnMaterialChosen);
    return material;
}

void FilmdryForm::ShowMaterials(const suite::data::PropertyData* data, const QString& error)
{
    materials_ = data;
    if (data == nullptr) {
        for (QComboBox* box : {solventBox_, polymerBox_}) {
            box->clear();
            box->addItem(error);
        }
        return;
    }
    solvent_->SetRows(data->solvents);
    polymer_->SetRows(data->polymers);
    ShowMaterialNames();
}

void FilmdryForm::ShowMaterialNames()
{
    const auto holdsPresets = [this](const std::vector<std::vector<std::string>>& groups) {
        for (const std::vector<std::string>& keys : groups)
            for (const std::string& key : keys)
                if (Field(key.c_str())->text().toStdString() != PresetTexts().at(key).front()) return false;
        return true;
    };
    solvent_->ShowName(holdsPresets({SolventKeys()}));
    polymer_->ShowName(holdsPresets({PolymerKeys(), PairKeys()}));
}

QString FilmdryForm::OwnerOf(const std::string& key) const
{
    const auto filled = filledBy_.find(key);
    if (filled != filledBy_.end()) return filled->second + "'s";
    if (Field(key.c_str())->text().toStdString() == PresetTexts().at(key).front()) return "the worked example's";
    return "as before";
}

void FilmdryForm::OnMaterialChosen()
{
    suite::RunGuarded(this, [this] {
        if (materials_ == nullptr) return;
        const suite::data::Row* solvent = solvent_->Chosen();
        const suite::data::Row* polymer = polymer_->Chosen();
        const bool solventChosen = sender() == solventBox_;
        const suite::data::Row* chosen = solventChosen ? solvent : polymer;
        if (chosen == nullptr) {  // own constants: the fields and their marks stay
            ShowMaterialNames();
            return;
        }
        std::vector<std::string> keys = solventChosen ? SolventKeys() : PolymerKeys();
        suite::document::Texts texts = solventChosen ? SolventTexts(*solvent) : PolymerTexts(*polymer);
        std::map<std::string, QString> filler;
        for (const auto& [key, values] : texts) filler[key] = QString::fromStdString(chosen->name);
        // The pair's values belong to both names: either choice leaves them another system's unless the data fill them.
        for (const std::string& key : PairKeys()) keys.push_back(key);
        if (solvent && polymer) {
            const suite::document::Texts pair = PairTexts(*materials_, *solvent, *polymer);
            for (const auto& [key, values] : pair)
                filler[key] = QString::fromStdString(solvent->name + "/" + polymer->name);
            texts.insert(pair.begin(), pair.end());
        }
        for (const auto& [key, values] : texts) {
            Field(key.c_str())->setText(QString::fromStdString(values.front()));
            filledBy_[key] = filler.at(key);
            marks_->Unmark(key);
        }
        for (const std::string& key : keys)
            if (!texts.contains(key)) marks_->Mark(key, OwnerOf(key));
    });
}

void FilmdryForm::AddNumberRow(const char* group, const FieldRow& row, int top, const QString& preset)
{
    const std::string key(row.key);
    const std::string label = LabelText(row).toStdString();
    builder_.Add({(key + "Label").c_str(), ControlKind::Label, group, kLabelLeft, top, kLabelWidth, kFieldHeight,
                  label.c_str(), kFont, colour::kBlue});
    builder_.Add({key.c_str(), ControlKind::Edit, group, kFieldLeft, top, kFieldWidth, kFieldHeight, nullptr, kFont});
    Field(key.c_str())->setText(preset);
    Field(key.c_str())->setAccessibleName(LabelText(row));
}

QWidget* FilmdryForm::AddCheckRow(QWidget* box, const FieldRow& row, int top, QLineEdit* text)
{
    auto* check = new QCheckBox(QString::fromUtf8(row.label.data(), qsizetype(row.label.size())), box);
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
    combo->setGeometry(kChoiceLeft, top - 1, kFieldLeft + kFieldWidth - kChoiceLeft, kFieldHeight + 2);
    QStringList texts;
    for (std::size_t k = 0; k < std::size(kModelItems); ++k) {
        combo->addItem(kModelItems[k]);
        texts << kModelTexts[k];
    }
    choices_.push_back(new ChoiceField(combo, text, texts));
    // On Linux a combo box's accessible name is its item; the label names it.
    builder_.Find<QLabel>(QString::fromStdString(key + "Label"))->setBuddy(combo);
    return combo;
}

void FilmdryForm::BuildResults()
{
    const int left = kColumnLeft[2];
    builder_.Add({"resultsGroup", ControlKind::GroupBox, nullptr, left, kResultsTop, kGroupWidth,
                  GroupHeight(std::size(kResults)), "Results", kFont, colour::kMaroon});
    builder_.Find<QWidget>("resultsGroup")->setAccessibleName("Results");
    for (int i = 0; i < int(std::size(kResults)); ++i) {
        const ResultRow& row = kResults[i];
        const std::string name = row.name;
        const std::string label = LabelText(row.label, row.unit).toStdString();
        builder_.Add({(name + "Label").c_str(), ControlKind::Label, "resultsGroup", kLabelLeft, RowTop(i),
                      kResultLeft - kLabelLeft - 4, kFieldHeight, label.c_str(), kFont, colour::kBlue});
        builder_.Add({row.name, ControlKind::Edit, "resultsGroup", kResultLeft, RowTop(i), kResultWidth, kFieldHeight,
                      "", kFont});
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

    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setGeometry(left, kProgressTop, kGroupWidth, kFieldHeight + 2);
    progress_->setFont(suite::GothicFont(kFont));
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    progress_->setFormat("");
    progress_->setAccessibleName("Simulated time");

    // The marks' note, the status and the warnings, wrapped, one under the
    // other; texts longer than the room scroll rather than being cut.
    auto* runText = new QScrollArea(this);
    runText->setObjectName("runText");
    runText->setGeometry(left, kRunTextTop, kGroupWidth, kRunTextHeight);
    runText->setFrameShape(QFrame::NoFrame);
    runText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    marksNote_->setAutoFillBackground(true);
    QPalette tinted = marksNote_->palette();
    tinted.setColor(QPalette::Window, FieldMarks::kTint);
    marksNote_->setPalette(tinted);
    marksNote_->setMargin(2);
    marksNote_->hide();
    status_ = new QLabel;
    status_->setObjectName("status");
    status_->setAccessibleName("Run status");
    builder_.Add({"warnings", ControlKind::Label, nullptr, 0, 0, kGroupWidth, kFieldHeight, "", kFont,
                  colour::kMaroon});
    warnings_ = builder_.Find<QLabel>("warnings");
    warnings_->setTextFormat(Qt::PlainText);  // a warning may hold "<"
    warnings_->setAccessibleName("Run warnings");
    for (QLabel* label : {marksNote_, status_, warnings_}) {
        label->setFont(suite::GothicFont(kFont));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
    }
    column->addStretch();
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
    builder_.Find<QWidget>("close")->setAccessibleName("Close");
    for (QPushButton* button : {compute_, cancel_, builder_.Find<QPushButton>("close")})
        button->setFocusPolicy(Qt::ClickFocus);
    connect(compute_, &QPushButton::clicked, this, &FilmdryForm::OnCompute);
    connect(cancel_, &QPushButton::clicked, this, &FilmdryForm::OnCancel);
}

QLineEdit* FilmdryForm::Field(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromUtf8(name));
}

bool FilmdryForm::IsRunning() const { return runner_->IsRunning(); }

void FilmdryForm::Restart()
{
    // Another document's constants: the boxes show the names it records, and
    // nothing is marked.
    filledBy_.clear();
    marks_->Clear();
    ShowMaterialNames();
    for (ChoiceField* choice : choices_) choice->ShowText();
    AbandonRun();
    ClearResults();
    emit Cleared();
    status_->clear();
    progress_->setValue(0);
    progress_->setFormat("");
}

void FilmdryForm::AbandonRun()
{
    runner_->Abandon();
    SetRunning(false);
}

void FilmdryForm::OnCompute()
{
    suite::RunGuarded(this, [&] {
        if (runner_->IsRunning()) return;
        const auto fieldOf = [&](std::string_view key) { return Field(std::string(key).c_str()); };
        const DryingParams params = ReadParams(
            [&](std::string_view key) {
                QLineEdit* field = fieldOf(key);
                return FieldNumber(field, field->accessibleName());
            },
            [&](std::string_view key) { return fieldOf(key)->text().toStdString(); });
        Validate(params);
        if (!MayComputeWithMarks()) return;
        tEnd_ = params.t_end;
        runner_->Start(params, MakePlotTimes(params.t_end));
        SetRunning(true);
        status_->setText("Running…");
        ShowProgress();
    });
}

bool FilmdryForm::MayComputeWithMarks()
{
    if (!marks_->Any() || marks_->Agreed()) return true;
    QMessageBox box(QMessageBox::Question, suite::ProgramTitle(),
                    "Some fields were not filled from the property data for the names chosen.\n" +
                        marks_->Summary() + "\nCompute with these values anyway?",
                    QMessageBox::Cancel, this);
    QAbstractButton* anyway = box.addButton("Compute &anyway", QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() != anyway) return false;
    marks_->Agree();  // asked once for these marks
    return true;
}

void FilmdryForm::OnCancel()
{
    if (runner_->IsRunning()) runner_->Cancel();
}

void FilmdryForm::AddToStatus(const QString& sentence) { status_->setText(status_->text() + ' ' + sentence); }

void FilmdryForm::SetRunning(bool running)
{
    compute_->setEnabled(!running);
    cancel_->setEnabled(running);
    if (running)
        progressTimer_->start();
    else
        progressTimer_->stop();
}

void FilmdryForm::ShowProgress()
{
    const double reached = runner_->Reached();
    progress_->setValue(int(kProgressSteps * std::min(1.0, reached / tEnd_)));
    progress_->setFormat(QString::fromStdString(FigureText(reached) + " s of " + FigureText(tEnd_) + " s"));
}

void FilmdryForm::OnFinished(const DryingParams& params, const DryingResult& result)
{
    SetRunning(false);
    ShowProgress();
    const QString reached = QString::fromStdString(FigureText(result.reached));
    switch (result.status) {
    case RunStatus::Completed:
        ShowResults(result);
        ShowWarnings(result);
        status_->setText(QString("Computed to t_end = %1 s.").arg(QString::fromStdString(FigureText(params.t_end))));
        emit Computed(params, result);
        break;
    case RunStatus::Cancelled:
        // The figures shown stay, with the warnings that belong to them.
        status_->setText(QString("Cancelled at %1 s; the results shown are from before.").arg(reached));
        break;
    case RunStatus::Failed: {
        const QString message =
            QString("The run stopped at %1 s: %2").arg(reached, QString::fromStdString(result.failure));
        // Figures from before would read as this run's.
        ClearResults();
        ShowWarnings(result);  // met before it stopped: they may say why
        status_->setText(message);
        emit Failed(message);
        suite::ShowErrorBox(this, message);
        break;
    }
    }
}

void FilmdryForm::ShowResults(const DryingResult& result)
{
    const DryingSummary summary = Summarize(result);
    Field("dryTime")->setText(QString::fromStdString(summary.dryTime));
    Field("omega1End")->setText(QString::fromStdString(summary.omega1Mean));
    Field("residualEnd")->setText(QString::fromStdString(summary.residual));
    Field("thicknessEnd")->setText(QString::fromStdString(summary.thickness));
    for (const char* name : {"dryTime", "omega1End", "residualEnd", "thicknessEnd"}) Field(name)->home(false);
}

void FilmdryForm::ClearResults()
{
    for (const ResultRow& row : kResults) Field(row.name)->clear();
    warnings_->clear();
}

void FilmdryForm::ShowWarnings(const DryingResult& result)
{
    QStringList lines;
    for (const DryingWarning& warning : result.warnings) lines << "warning: " + QString::fromStdString(warning.text);
    warnings_->setText(lines.join('\n'));
}

void FilmdryForm::keyPressEvent(QKeyEvent* event)
{
    // The check box and the combo box pass Enter and Escape on to here.
    switch (event->key()) {
    case Qt::Key_Escape:
        OnCancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (compute_->isEnabled()) compute_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

}  // namespace filmdry

/*
 * Takes a drying from the window's fields to its figures: Compute reads and checks the parameters,
 * asks about marked fields and hands them to a runner with its own thread, whose Finished signal
 * brings the result back to OnFinished. The drying and the line speed search share the progress
 * bar, its timer and Cancel, so Compute does nothing while either is going. Computed, Failed and
 * Cleared tell listeners such as the plot whether the figures shown still stand behind a run.
 */
#include "filmdry_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "calc_error.h"
#include "choice_field.h"
#include "default_button.h"
#include "drying_runner.h"
#include "drying_summary.h"
#include "field_marks.h"
#include "filmdry_document.h"
#include "filmdry_fields.h"
#include "form_layout.h"
#include "handler_guard.h"
#include "line_speed_runner.h"
#include "message_boxes.h"
#include "named_materials.h"
#include "zone_table.h"

namespace filmdry {

using namespace form_layout;

namespace {

/// The keys a name fills, in the order of their fields.
std::vector<std::string> MaterialKeysInOrder()
{
    std::vector<std::string> keys;
    // The order of kFields carries through to the marks' summary, which names its keys in the
    // order given here.
    for (const FieldRow& row : kFields)
        if ((row.group == Group::Solvent || row.group == Group::Polymer || row.group == Group::Solvent2) &&
            row.role != Role::Name)
            keys.emplace_back(row.key);
    return keys;
}

}  // namespace

FilmdryForm::FilmdryForm(QWidget* parent)
    : QWidget(parent),
      builder_(this),
      marks_(new FieldMarks(this, MaterialKeysInOrder())),
      runner_(new DryingRunner(this)),
      progressTimer_(new QTimer(this)),
      search_(new LineSpeedRunner(this))
{
    setObjectName("FilmdryForm");
    // The outer size: the client area and the frame SetUpMainWindow takes off.
    suite::SetUpMainWindow(this, "Filmdry", kClientWidth + 16, kClientHeight + 38);
    suite::CentreOnFirstShow(this);
    // Field finds widgets by their names, so they must be built before the connections below look
    // them up, and compute_ before it becomes the default button.
    BuildFields();
    BuildResults();
    BuildSolvent2Tab();
    FollowOvenInZones();
    suite::InstallDefaultButton(this, compute_);

    progressTimer_->setInterval(kProgressIntervalMs);
    connect(progressTimer_, &QTimer::timeout, this, &FilmdryForm::ShowProgress);
    connect(runner_, &DryingRunner::Finished, this, &FilmdryForm::OnFinished);
    connect(search_, &LineSpeedRunner::Finished, this, &FilmdryForm::OnSearchFinished);
    // A constant typed by hand is the user's own; the boxes' first items follow the texts.
    for (const auto& keys : {SolventKeys(), PolymerKeys(), PairKeys(), Solvent2Keys(), Solvent2PairKeys()}) {
        for (const std::string& key : keys) {
            // Qt emits textEdited for typing but not for setText, so a field filled by the program
            // keeps its mark and its entry in filledBy_. The textChanged below comes for both, so
            // the boxes' names follow either way.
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
    zones_->Show({OvenRow()});
    Field("m1")->setFocus();  // the first of the solvent's
}

FilmdryForm::~FilmdryForm() = default;

QLineEdit* FilmdryForm::Field(const char* name) const
{
    // Null when no line edit has that name. The callers here use the result unchecked, so each key
    // and result row they pass needs its line edit.
    return findChild<QLineEdit*>(QString::fromUtf8(name));
}

bool FilmdryForm::IsRunning() const { return runner_->IsRunning() || search_->IsRunning(); }

void FilmdryForm::Restart()
{
    // Another document's constants: the boxes show the names it records, and
    // nothing is marked.
    filledBy_.clear();
    marks_->Clear();
    ShowMaterialNames();
    for (ChoiceField* choice : choices_) choice->ShowText();
    ShowZonesOfDocument();
    ShowSolvent2OfDocument();
    // Comes before the results are emptied: no Finished follows from an abandoned run, so it
    // cannot fill them again.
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
    search_->Abandon();
    // OnFinished is not reached for an abandoned run, so the buttons and the timer are set back
    // here.
    SetRunning(false);
}

void FilmdryForm::OnCompute()
{
    suite::RunGuarded(this, [&] {
        // DryingRunner::Start asserts that no run of its own is going, and a search would share
        // the progress bar with this one.
        if (IsRunning()) return;
        const DryingParams params = ReadFields();
        // Start expects checked parameters, and a user is not asked about marks for values that
        // fail the check.
        Validate(params);
        if (!MayComputeWithMarks()) return;
        // Set before ShowProgress, which divides by it.
        tEnd_ = EndTime(params);
        runner_->Start(params, MakePlotTimes(params));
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
    // Whatever else ends the box, closing it included, counts as Cancel, and no run starts.
    if (box.clickedButton() != anyway) return false;
    marks_->Agree();  // asked once for these marks
    return true;
}

void FilmdryForm::OnCancel()
{
    // Only a request: the buttons stay as they are until the run ends and OnFinished sets them
    // back.
    if (runner_->IsRunning()) runner_->Cancel();
    if (search_->IsRunning()) search_->Cancel();
}

void FilmdryForm::AddToStatus(const QString& sentence) { status_->setText(status_->text() + ' ' + sentence); }

void FilmdryForm::SetRunning(bool running)
{
    compute_->setEnabled(!running);
    fastest_->setEnabled(!running);
    cancel_->setEnabled(running);
    if (running)
        progressTimer_->start();
    else
        progressTimer_->stop();
}

void FilmdryForm::ShowProgress()
{
    if (search_->IsRunning()) return ShowSearchProgress();
    const double reached = runner_->Reached();
    // At 30 s of 120 s the bar stands at a quarter of kProgressSteps; a time past tEnd_ is held at
    // the full bar.
    progress_->setValue(int(kProgressSteps * std::min(1.0, reached / tEnd_)));
    progress_->setFormat(QString::fromStdString(FigureText(reached) + " s of " + FigureText(tEnd_) + " s"));
}

void FilmdryForm::OnFinished(const DryingParams& params, const DryingResult& result)
{
    SetRunning(false);
    // The timer has just stopped, so this last call brings the bar to the time the run ended at
    // rather than that of the last tick.
    ShowProgress();
    const QString reached = QString::fromStdString(FigureText(result.reached));
    switch (result.status) {
    case RunStatus::Completed:
        ShowResults(result);
        ShowSolvent2Results(params, result);
        ShowChecks(params, result);
        ShowWarnings(result);
        status_->setText(QString(params.zones.empty() ? "Computed to t_end = %1 s." : "Computed to the oven's exit, %1 s.")
                             .arg(QString::fromStdString(FigureText(tEnd_))));
        // Emitted after the status is set: the plot may answer with AddToStatus, and a later
        // setText would wipe out its sentence.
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
        // Must follow ClearResults, which empties the warnings as well.
        ShowWarnings(result);  // met before it stopped: they may say why
        status_->setText(message);
        // The plot drops its curves on this signal, so they are gone before the error box opens.
        emit Failed(message);
        suite::ShowErrorBox(this, message);
        break;
    }
    }
}

void FilmdryForm::ShowResults(const DryingResult& result)
{
    const DryingSummary summary = Summarize(result);
    for (const ResultRow& row : kResults) {
        Field(row.name)->setText(QString::fromStdString(row.figure(summary, result)));
        // setText leaves the cursor at the end; without this a figure wider than its field would
        // show its tail and hide its first digits.
        Field(row.name)->home(false);
    }
}

void FilmdryForm::ClearResults()
{
    for (const ResultRow& row : kResults) Field(row.name)->clear();
    for (const ResultRow& row : kSolvent2Results) Field(row.name)->clear();
    checks_->clear();
    warnings_->clear();
}

void FilmdryForm::ShowWarnings(const DryingResult& result)
{
    QStringList lines;
    for (const DryingWarning& warning : result.warnings) lines << "warning: " + QString::fromStdString(warning.text);
    // With no warnings the joined text is empty, which also clears those of an earlier run.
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
        // While the button is disabled Enter is still taken here and does nothing.
        if (compute_->isEnabled()) compute_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

}  // namespace filmdry

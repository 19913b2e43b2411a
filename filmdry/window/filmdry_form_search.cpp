/*
 * Runs the search for the highest line speed that still meets the limits, from question to answer.
 * OnFastestLineSpeed checks the fields, asks for a range and starts search_; ShowSearchProgress
 * turns its counts into the bar's value and text; OnSearchFinished frees the window again and
 * reports a speed, an error or a cancellation. The accepted range stays in searchRange_ and is
 * offered next time. The search shares the running state, progress bar and status label with the
 * window's other runs, so only one can go at a time.
 */
#include "filmdry_form.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "calc_error.h"
#include "drying_summary.h"
#include "form_layout.h"
#include "handler_guard.h"
#include "line_speed_runner.h"
#include "message_boxes.h"
#include "number_text.h"

// The drying window's search for the fastest line speed: the range asked
// for, the search off the window's thread with its progress and Cancel, and
// the question before its speed goes into the Line speed field.

namespace filmdry {

using namespace form_layout;

namespace {

/// "MIN:MAX" as two numbers [m/min]; the error says what is expected.
std::pair<double, double> ReadRange(const QString& text)
{
    const QStringList parts = text.split(':');
    const QString wrong = QString("The range “%1” is not MIN:MAX in m/min, such as 5:60.").arg(text);
    // Exactly one colon is accepted: "5:60" gives two parts, while "5" and "5:60:90" stop here.
    if (parts.size() != 2) throw suite::CalcError(suite::ErrorKind::Conversion, wrong.toStdString());
    try {
        return {suite::TextToFloat(parts[0].trimmed().toStdString()),
                suite::TextToFloat(parts[1].trimmed().toStdString())};
    } catch (const suite::CalcError&) {
        // Replaces the error about one number with one that quotes the whole range and shows the
        // expected form.
        throw suite::CalcError(suite::ErrorKind::Conversion, wrong.toStdString());
    }
}

/// What fails at the next faster speed, in words.
QString BindingWords(const std::string& key)
{
    if (key == "blister") return "the film blisters";
    if (key == "spec_ppm") return "the residual passes its ppm limit";
    if (key == "spec_mg_m2") return "the residual passes its mg/m² limit";
    if (key == "t_substrate_max") return "the substrate passes its highest temperature";
    // A key without words of its own is shown as it is, so a new limit still gets named.
    return QString::fromStdString(key);
}

/// The range first offered: from half the line speed to twice it.
QString RangeAround(double speed)
{
    // Written this way round, the test also turns away NaN. A speed of 30 offers 15 to 60.
    if (!(speed > 0)) return {};
    return QString::fromStdString(FigureText(speed / 2, 3) + ":" + FigureText(speed * 2, 3));
}

}  // namespace

void FilmdryForm::OnFastestLineSpeed()
{
    suite::RunGuarded(this, [&] {
        if (IsRunning()) return;
        const DryingParams params = ReadFields();
        // Without a line speed ReadFields returns no zones and this message appears; a speed
        // without zones has already failed inside ReadFields.
        if (params.zones.empty())
            throw suite::CalcError(suite::ErrorKind::OutOfDomain,
                                   "The search needs a coating line: give the line speed and the zones.");
        Validate(params);
        bool ok = false;
        const QString range = QInputDialog::getText(
            this, suite::ProgramTitle(), "Search the line speeds from MIN to MAX [m/min], as MIN:MAX:",
            QLineEdit::Normal, searchRange_.isEmpty() ? RangeAround(params.line_speed) : searchRange_, &ok);
        if (!ok) return;
        const auto [min, max] = ReadRange(range);
        // Kept only once ReadRange has accepted it, so a mistyped range is not offered again.
        searchRange_ = range;
        search_->Start(params, min, max);
        SetRunning(true);
        status_->setText("Searching for the fastest line speed…");
        ShowSearchProgress();
    });
}

void FilmdryForm::ShowSearchProgress()
{
    const int done = search_->Done(), planned = search_->Planned();
    // Multiplied before dividing, since these are integers: 3 of 12 runs gives a quarter of the
    // steps, where 3 / 12 first would give 0. Until the number of runs is known, the bar stays at
    // 0.
    progress_->setValue(planned > 0 ? kProgressSteps * done / planned : 0);
    progress_->setFormat(planned > 0 ? QString("run %1 of %2").arg(done).arg(planned) : QString("starting the runs"));
}

void FilmdryForm::OnSearchFinished(const DryingParams& params, const std::optional<LineSpeedSearch>& found,
                                   const QString& error)
{
    // Comes before the message boxes below, which wait for the user; the window would otherwise
    // count as running until they were closed.
    SetRunning(false);
    ShowSearchProgress();
    // No result has two meanings: an empty error is a cancellation and shows only in the status,
    // while a failure also opens an error box.
    if (!found) {
        status_->setText(error.isEmpty() ? QString("The search was cancelled; the line speed is as it was.") : error);
        if (!error.isEmpty()) suite::ShowErrorBox(this, error);
        return;
    }
    // The same rounded text is shown, confirmed and written into the field, so the user gets
    // exactly the figure agreed to.
    const QString speed = QString::fromStdString(FigureText(found->line_speed_m_min, 4));
    const QString binding =
        found->binding ? "; any faster and " + BindingWords(*found->binding) : QString();
    const QString summary = QString("Fastest line speed: %1 m/min (residual %2 ppm at the exit, blister margin up to "
                                    "%3%4; %5 runs).")
                                .arg(speed, QString::fromStdString(FigureText(found->residual_ppm_exit, 4)),
                                     QString::fromStdString(FigureText(found->peak_blister_margin, 3)), binding)
                                .arg(found->runs);
    status_->setText(summary);
    QMessageBox box(QMessageBox::Question, suite::ProgramTitle(),
                    summary + QString("\nPut %1 m/min into the Line speed field (now %2)?")
                                  .arg(speed, QString::fromStdString(FigureText(params.line_speed))),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without an answer counts as No, and the field keeps its speed.
    if (box.exec() != QMessageBox::Yes) return;
    // A changed text also runs OnLineSpeedChanged; with a speed already in the field, the zones
    // stay as they are.
    Field("line_speed")->setText(speed);
}

}  // namespace filmdry

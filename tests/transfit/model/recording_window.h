#pragma once

#include <QStringList>
#include <string>
#include <utility>

#include "calc_error.h"
#include "evaluation.h"
#include "results_file.h"

namespace transfit::testing {

/// What the window shows for "OK 1" or "OK 2", recorded: it evaluates into
/// its own state, as the window's form does, writes the report under its
/// bare name (in the current folder) and keeps the messages, Finish dialogs
/// and file-list refreshes that follow. A failed write leaves as the error
/// the window's error box shows.
struct RecordingWindow {
    RecordingWindow() = default;
    /// A window that evaluated before: it goes on from `earlier`.
    explicit RecordingWindow(EvaluationState earlier) : evaluations(std::move(earlier)) {}

    EvaluationState evaluations;
    QStringList messages;
    int finishDialogs = 0;
    int refreshes = 0;

    void Evaluate(int setNumber, const EvaluationTexts& texts)
    {
        const Evaluated evaluated = EvaluateDataSet(setNumber, texts, evaluations);
        if (!evaluated.message.empty()) {
            messages << QString::fromStdString(evaluated.message);
            return;
        }
        const ReportOutcome report = WriteResultsFile(evaluated.result, evaluated.reportName);
        if (report.kind == ReportOutcome::Kind::WriteFailed)
            throw suite::CalcError(suite::ErrorKind::InputOutput, report.message);
        if (report.kind == ReportOutcome::Kind::Written) ++finishDialogs;
        if (report.kind == ReportOutcome::Kind::CannotCreate) messages << QString::fromStdString(report.message);
        if (report.RefreshFiles()) ++refreshes;
    }
};

}  // namespace transfit::testing

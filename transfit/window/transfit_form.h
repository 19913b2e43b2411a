#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "evaluation.h"
#include "form_binding.h"
#include "window_builder.h"

class QLineEdit;
class QScrollArea;

namespace transfit {

class FolderChain;
class ClearDataDialog;
class FinishedDialog;

/// "Transfit": the data grid of two sets of measured diffusion coefficients
/// over one column of weight fractions, their Dconst and ωg, the folder and
/// name of the results file, and the buttons that evaluate set 1 or set 2.
/// It creates the confirmation dialog ClearDataDialog and the Finish dialog FinishedDialog
/// after itself and keeps them, hidden, for its whole life.
class TransfitForm : public QWidget {
    Q_OBJECT

public:
    explicit TransfitForm(QWidget* parent = nullptr);
    ~TransfitForm() override;

    ClearDataDialog& ClearQuestion() const { return *form2_; }
    FinishedDialog& FinishNotice() const { return *form3_; }
    /// What this window's evaluations have read and fitted so far.
    const EvaluationState& Evaluations() const { return evaluations_; }

signals:
    /// Data set `setNumber` was fitted and recalculated (its report written
    /// or not): `evaluations` holds it.
    void SetEvaluated(int setNumber, const EvaluationState& evaluations);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnEvaluateSet1();
    void OnClearData();
    void OnEvaluateSet2();

private:
    QWidget* Control(const QString& name) const;
    QLineEdit* GridCell(int row, int column) const;
    EvaluationTexts ReadTexts(int setNumber) const;
    void EvaluateSet(int setNumber);
    /// Writes the report of an evaluated set and shows what became of it:
    /// the Finish dialog, or why nothing was written.
    void WriteReport(const Evaluated& evaluated);
    void EmptyInputFields();

    /// Row and column of the grid cell that has the focus, if one has.
    std::optional<std::pair<int, int>> FocusedGridCell() const;
    /// Row and column of `widget` when it is a grid cell.
    std::optional<std::pair<int, int>> GridPlace(const QObject* widget) const;
    /// Pastes the clipboard into the grid cell at (row, column): a block of
    /// lines and tab-separated values fills the cells down and to the right.
    void PasteIntoGrid(int row, int column);
    /// A grid cell's own context menu, its Paste laying out blocks as well.
    void ShowGridContextMenu(int row, int column, const QPoint& globalPosition);
    /// The arrow keys in the grid and the lists; true when the key is used up.
    bool HandleArrowKey(int key);
    /// Scrolls a field that got the focus into view, unless switched off.
    void FollowFocus(QWidget* focused);

    QScrollArea* scrollArea_;
    QWidget* content_;
    suite::WindowBuilder controls_;
    std::optional<suite::FormBinding> fields_;  ///< bound once the controls are built
    FolderChain* folderChain_;
    std::unique_ptr<ClearDataDialog> form2_;
    std::unique_ptr<FinishedDialog> form3_;
    EvaluationState evaluations_;  ///< a fault leaves what was read before it
    bool autoScroll_ = true;
};

}  // namespace transfit

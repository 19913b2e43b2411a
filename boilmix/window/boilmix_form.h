#pragma once

#include <QWidget>

#include "bubble_temperature.h"
#include "window_builder.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace boilmix {

/// The program's working values, kept for its whole run and shared by the
/// window's handlers and the solver.
BubbleState& WorkingState();

/// The main window: the inputs of the bubble temperature with a worked
/// example, OK to compute, the polymer fraction and the three results.
class BoilmixForm : public QWidget {
    Q_OBJECT

public:
    explicit BoilmixForm(QWidget* parent = nullptr);

    /// Sets phi1 and phi2 from the fraction fields (at start and on each edit).
    void OnFractionsChanged();
    /// Shows phi3, reads the other inputs, solves and shows the results.
    void OnCompute();
    /// Empties the polymer fraction and the three results, as at start.
    void EmptyDisplays();

signals:
    /// OK found the bubble temperature of WorkingState().
    void Solved();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// phi1, then phi2, from their fields; a text that is not a number stops it.
    void ReadFractions();
    void SetUpTabOrder();
    double FieldNumber(QLineEdit* field) const;
    /// Shows `text` on a display and in its accessible name.
    void ShowOnDisplay(QLabel* display, const QString& text);

    suite::WindowBuilder builder_;
    bool shownBefore_ = false;

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    QLineEdit* Edit15;
    QLabel* Label5;
    QLabel* Label19;
    QLabel* Label20;
    QLabel* Label21;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

}  // namespace boilmix

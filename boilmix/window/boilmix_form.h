#pragma once

#include <QWidget>
#include <string_view>

#include "bubble_temperature.h"
#include "window_builder.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace boilmix {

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

    /// The working values: the fractions as last read, and what OK last
    /// read and computed (up to a fault, when it met one).
    const BubbleState& State() const { return state_; }

signals:
    /// OK found the bubble temperature of `state`.
    void Solved(const boilmix::BubbleState& state);

private:
    /// phi1, then phi2, from their fields; a text that is not a number stops it.
    void ReadFractions();
    void SetUpTabOrder();
    double FieldNumber(QLineEdit* field) const;
    /// The number in the field of the document key `key`.
    double KeyNumber(std::string_view key) const;
    /// Shows `text` on a display and in its accessible name.
    void ShowOnDisplay(QLabel* display, const QString& text);

    suite::WindowBuilder builder_;
    BubbleState state_;

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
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

#pragma once

#include <QWidget>
#include <optional>
#include <string_view>

#include "bubble_temperature.h"
#include "form_binding.h"
#include "window_builder.h"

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
    /// Shows `value` with `digits` decimals in the display of the result `key`.
    void ShowResult(std::string_view key, double value, int digits);

    suite::WindowBuilder builder_;
    std::optional<suite::FormBinding> fields_;  ///< bound once the controls are built
    BubbleState state_;
};

}  // namespace boilmix

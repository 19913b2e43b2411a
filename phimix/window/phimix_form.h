#pragma once

#include <QWidget>
#include <optional>
#include <string_view>

#include "form_binding.h"
#include "window_builder.h"

namespace phimix {

/// The main window: the concentrations and densities of a two-solvent polymer
/// solution in, the polymer's concentration and the weight and volume
/// fractions of the three components out, one grid of fields.
class PhimixForm : public QWidget {
    Q_OBJECT

public:
    explicit PhimixForm(QWidget* parent = nullptr);

    /// Empties the seven results.
    void ClearResults();

private slots:
    /// Reads the five inputs, converts them and writes the seven results.
    void OnCompute();

private:
    /// Shows `value` in the result `key`, in the window's format.
    void ShowResult(std::string_view key, double value);

    suite::WindowBuilder controls_;
    std::optional<suite::FormBinding> fields_;  ///< bound once the controls are built
};

}  // namespace phimix

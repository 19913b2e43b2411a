#pragma once

#include <QWidget>
#include <string_view>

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
    /// The text of the field of the document key `key`, as a number.
    double KeyNumber(std::string_view key) const;
    void SetFieldText(const char* name, double value);

    suite::WindowBuilder controls_;
};

}  // namespace phimix

#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "form_binding.h"
#include "free_volume.h"
#include "plot_series.h"
#include "window_builder.h"

namespace freevol {

/// The free-volume diffusion window: the parameter set (all fields locked but
/// the temperature), twelve weight-fraction rows with their results, and
/// "OK(&O)" and "Close(&C)".
class FreevolForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = 12;

    explicit FreevolForm(QWidget* parent = nullptr);

    /// "OK(&O)": reads every field again and writes each row's result.
    void OnCompute();

    /// Empties every row's result.
    void ClearResults();

signals:
    /// OK computed every row at `params`: `rows` are each row's (ω1, D),
    /// D = 0 where the row shows nothing.
    void Computed(const freevol::FreeVolumeParams& params, const std::vector<suite::PlotPoint>& rows);

private:
    suite::WindowBuilder builder_;
    std::optional<suite::FormBinding> fields_;  ///< bound once the controls are built
};

}  // namespace freevol

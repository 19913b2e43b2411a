#pragma once

#include <cstdint>

#include "fixed_dialog.h"
#include "window_builder.h"

namespace transfit {

/// "Clear Input Data?": asks before the main window's input fields are
/// emptied. Opens with the focus on Cancel, so Enter there keeps the data.
class ClearDataDialog : public FixedDialog {
    Q_OBJECT

public:
    explicit ClearDataDialog(QWidget* parent = nullptr);

    /// 1 when the dialog was last closed by its OK button, else 0.
    std::uint8_t ClearConfirmed() const { return clearConfirmed_; }

    /// Every close but OK (Cancel, Esc, the close box) answers "do not
    /// clear": an answer left over from an earlier showing must never throw
    /// the user's data away.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OnOk();
    void OnCancel();

private:
    suite::WindowBuilder controls_;
    std::uint8_t clearConfirmed_ = 0;
};

}  // namespace transfit

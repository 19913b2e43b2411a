#pragma once

#include "fixed_dialog.h"
#include "window_builder.h"

namespace transfit {

/// "Finish": tells the user that a results file has been written.
class FinishedDialog : public FixedDialog {
    Q_OBJECT

public:
    explicit FinishedDialog(QWidget* parent = nullptr);

private:
    suite::WindowBuilder controls_;
};

}  // namespace transfit

#pragma once

#include "fixed_dialog.h"
#include "window_builder.h"

namespace transfit {

/// "Finish": tells the user that a results file has been written.
class TForm3 : public FixedDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

private:
    suite::WindowBuilder controls_;
};

}  // namespace transfit

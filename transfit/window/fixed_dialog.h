#pragma once

#include <QDialog>

namespace transfit {

/// A small modal dialog of fixed size with a close box only, centred on the
/// screen each time it is shown, in the windows' button-face colour.
class FixedDialog : public QDialog {
    Q_OBJECT

public:
    FixedDialog(QWidget* parent, const QString& caption, int clientWidth, int clientHeight);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace transfit

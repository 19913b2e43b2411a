#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace suite {

/// Takes files dropped anywhere on a window, its entry fields included: the
/// first local file goes to `open`, and no field ever takes a dropped file's
/// path as its text. Other drops (plain text on a field) go on as before.
class FileDrop : public QObject {
public:
    FileDrop(QWidget* window, std::function<void(const QString&)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};

}  // namespace suite

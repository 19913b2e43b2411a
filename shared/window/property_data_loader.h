#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "property_data.h"

class QWidget;

namespace suite {

/// The property data of a main window: read once, on a worker thread, after
/// the window's first paint, so that opening the window costs nothing more.
/// Ready() comes on the window's thread. A user file that cannot be used is
/// shown once in the error box, and the shipped data are used without it.
class PropertyDataLoader : public QObject {
    Q_OBJECT

public:
    explicit PropertyDataLoader(QWidget* window);

    /// The data once Ready() has come; nullptr before, or when the shipped
    /// file cannot be read.
    const data::PropertyData* Data() const { return data_ ? &*data_ : nullptr; }
    /// Why the shipped file cannot be read; empty when it was read.
    const QString& Error() const { return error_; }

signals:
    void Ready();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();

    QWidget* window_;
    std::optional<data::PropertyData> data_;
    QString error_;
};

}  // namespace suite

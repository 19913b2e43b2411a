#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "drying_plot.h"

class QWidget;

namespace suite {
class PlotHost;
class PlotView;
}  // namespace suite

namespace filmdry {

class FilmdryForm;

/// filmdry's plot: "Plot" (F9) on `mainWindow` opens it, the first run that
/// reaches t_end opens it too where the screen has room for it clear of the
/// main window (moving the main window to make room), and it shows the last
/// such run, or why the last run stopped before t_end.
class DryingPlotLink : public QObject {
    Q_OBJECT

public:
    DryingPlotLink(QWidget* mainWindow, FilmdryForm& form);

    suite::PlotHost& Host() const { return *host_; }

private:
    void Follow(const DryingParams& params, const DryingResult& result);
    void FollowFailure(const QString& message);
    void Forget();
    void ShowLatest(suite::PlotView& view) const;

    std::optional<DryingPlot> latest_;
    QString failure_;  ///< the last run's, when it stopped before t_end
    FilmdryForm& form_;
    suite::PlotHost* host_;
    bool shownOnce_ = false;
};

}  // namespace filmdry

#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <utility>

#include "drying_plot.h"
#include "drying_plot_view.h"
#include "plot_link.h"

class QAction;
class QWidget;

namespace filmdry {

class FilmdryForm;

/// filmdry's plot: "Plot" (F9) on `mainWindow` opens it, the first run that
/// reaches t_end opens it too where the screen has room for it clear of the
/// main window (moving the main window to make room), and it shows the last
/// such run, or why the last run stopped before t_end, against time or, for
/// an oven of zones, distance.
class DryingPlotLink : public QObject {
    Q_OBJECT

public:
    DryingPlotLink(QWidget* mainWindow, FilmdryForm& form);

    suite::PlotHost& Host() const { return plot_.Host(); }
    /// "Against distance": the time charts' x axis shows the distance into
    /// the oven rather than the time; enabled for a run with zones.
    QAction* DistanceAction() const { return distance_; }

private:
    void Follow(const DryingParams& params, const DryingResult& result);
    void FollowFailure(const QString& message);
    void Forget();
    /// Shows the last run on the axis chosen, or what there is instead.
    void ShowRun();

    /// The last run that reached its end, whose plot is remade on the axis chosen.
    std::optional<std::pair<DryingParams, DryingResult>> run_;
    QString failure_;  ///< the last run's, when it stopped before t_end
    FilmdryForm& form_;
    suite::PlotLink<DryingPlotTraits> plot_;
    QAction* distance_;
    bool shownOnce_ = false;
};

}  // namespace filmdry

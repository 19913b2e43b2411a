#pragma once

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QXYSeries>
#include <vector>

#include "plot_series.h"
#include "plot_window.h"

// Steps and reads the plot windows' tests share: opening the plot with F9,
// and a chart's series as the model's numbers.

namespace suite::testing {

/// For initTestCase(): settings in the test folder, none from an earlier run.
inline void UseFreshSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings("solventsuite", QCoreApplication::applicationName()).clear();
}

/// The plot window of `mainWindow`, once it has been opened. The plot library
/// keeps its own suite::PlotWindow meta-object (it exports nothing but its
/// plugin), so the window is found by its class name, not by qobject_cast.
inline suite::PlotWindow* PlotOf(QWidget* mainWindow)
{
    for (QWidget* child : mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->metaObject()->className() == QByteArrayView("suite::PlotWindow"))
            return static_cast<suite::PlotWindow*>(child);
    return nullptr;
}

/// Presses F9 in the main window; true once its plot window is shown.
[[nodiscard]] inline bool PressF9ForPlot(QWidget* mainWindow)
{
    QTest::keyClick(mainWindow, Qt::Key_F9);
    return QTest::qWaitFor([&] { return PlotOf(mainWindow) && PlotOf(mainWindow)->isVisible(); });
}

/// The runs of the line or scatter series named `name` in `chart`, in order.
inline std::vector<suite::Curve> SeriesRuns(QChart* chart, const QString& name)
{
    std::vector<suite::Curve> runs;
    for (QAbstractSeries* series : chart->series()) {
        auto* xy = qobject_cast<QXYSeries*>(series);
        if (!xy || xy->name() != name) continue;
        suite::Curve run;
        for (const QPointF& point : xy->points()) run.push_back({point.x(), point.y()});
        runs.push_back(run);
    }
    return runs;
}

/// The points of the one series named `name`.
inline suite::Curve SeriesPoints(QChart* chart, const QString& name)
{
    const std::vector<suite::Curve> runs = SeriesRuns(chart, name);
    return runs.size() == 1 ? runs.front() : suite::Curve{};
}

/// The titles of the chart's axes: horizontal first.
inline QStringList AxisTitles(QChart* chart)
{
    QStringList titles;
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) titles << axis->titleText();
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) titles << axis->titleText();
    return titles;
}

}  // namespace suite::testing

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "plot_view.h"

class QAction;
class QWidget;

namespace suite {

class ProgramWindow;

/// Creates the plot window of `mainWindow`, or sets `error` to why it cannot
/// and returns null.
using PlotViewFactory = std::function<std::unique_ptr<PlotView>(QWidget* mainWindow, std::string& error)>;

/// The folder the programs' plot libraries are in, beside the program.
std::string PlotLibraryFolder();

/// The "Plot" check item (F9) of a main window and the plot window it opens
/// and closes. The plot code, with Qt Charts, is a library of its own that is
/// loaded when the plot first opens, so a program that never plots never
/// loads it. The plot window:
/// - first appears beside the main window (see PlaceBeside), and is given
///   back its place and size on the next run while that place is still on a
///   screen and clear of the main window;
/// - never takes the focus from the main window when it opens or follows a
///   result; it has the focus only when the user clicks it;
/// - shows the latest result, or that there is none yet;
/// - closes with the main window, and never keeps the program running.
class PlotHost : public QObject {
    Q_OBJECT

public:
    /// `createView` makes the plot window when the plot first opens (see
    /// PlotLink); `showLatest` fills it with the latest result (or says that
    /// there is none).
    PlotHost(QWidget* mainWindow, PlotViewFactory createView, std::function<void()> showLatest);
    ~PlotHost() override;

    /// "Plot", checked while the plot window is open; an action of the main
    /// window, so F9 works before any menu has been opened.
    QAction* Action() const { return action_; }

    /// The view, once the plot has first been opened.
    PlotView* View() const { return view_.get(); }

    /// A new result: an open plot follows it.
    void ResultChanged();

    /// Where no side of the main window has room for the plot, the main
    /// window moves against an edge of the screen to make it (see
    /// MakeRoomBeside) as the plot first opens in a run. Off by default.
    void SetMayMoveMainWindow(bool may) { mayMoveMainWindow_ = may; }

    /// Opens the plot, as "Plot" does, where it can go clear of the main
    /// window; false, the plot left closed, where the screen has no such
    /// room or the plot cannot be opened.
    bool OpenIfRoom();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetOpen(bool open);
    bool CreateView();
    void PlaceBesideMainWindow();
    /// The shown plot window's least size (without its frame) for what it shows.
    QSize LeastSize() const;
    /// The available area of the main window's screen.
    QRect AvailableArea() const;
    void SaveGeometry();
    /// Gives the activation back to the main window where showing the plot
    /// took it (platforms that ignore WA_ShowWithoutActivating).
    void KeepMainWindowActive(bool wasActive);

    QWidget* mainWindow_;
    PlotViewFactory createView_;
    std::function<void()> showLatest_;
    QAction* action_;
    std::unique_ptr<PlotView> view_;
    QPointer<QWidget> window_;
    bool placed_ = false;      ///< given its place this run
    bool remembered_ = false;  ///< given the place it had on an earlier run
    bool mayMoveMainWindow_ = false;
};

/// A View menu with the host's "Plot", between Edit and Help of `window`.
void AddViewMenu(ProgramWindow& window, PlotHost& host);

}  // namespace suite

/*
 * Opens, fills, places and closes a plot window whose code is loaded from a library on the first
 * opening. The action's toggled signal leads to SetOpen, which creates the view if there is none,
 * fills it and then shows it. Closing comes back through the event filter, which stores the
 * geometry and clears the check mark with signals blocked, so the two paths do not call each other
 * in a circle. The view is kept for the next opening, and results that arrive in between are
 * picked up then.
 */
#include "plot_host.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLibrary>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

#include "handler_guard.h"
#include "message_boxes.h"
#include "program_window.h"
#include "suite_install_paths.h"

namespace suite {

namespace {

constexpr int kGap = 8;  ///< between the main window and the plot [px]
const char* const kGeometryKey = "plot/geometry";

// The application name is part of the key, so each program remembers its own plot place; it has to
// be set before the first call.
QSettings ProgramSettings() { return QSettings("solventsuite", QCoreApplication::applicationName()); }

/// The factory from the plot library: beside the installed programs first,
/// then by its name alone (a library the process has already loaded).
PlotHost::Factory LoadFactory(const QString& library, const QByteArray& factory, QString& error)
{
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QString(kPlotLibraryFolder) + "/" + library);
    for (const QString& name : {installed, library}) {
        QLibrary plotLibrary(name);
        if (!plotLibrary.load()) {
            error = plotLibrary.errorString();
            continue;
        }
        // The entry stays valid after plotLibrary goes out of scope, because destroying a QLibrary
        // does not unload the library. A library without the entry counts as a failure too, and
        // the next name is tried.
        if (auto entry = reinterpret_cast<PlotHost::Factory>(plotLibrary.resolve(factory.constData()))) return entry;
        error = plotLibrary.errorString();
    }
    return nullptr;
}

}  // namespace

PlotHost::PlotHost(QWidget* mainWindow, const QString& library, const char* factory,
                   std::function<void(PlotView&)> showLatest)
    : QObject(mainWindow),
      mainWindow_(mainWindow),
      library_(library),
      factory_(factory),
      showLatest_(std::move(showLatest)),
      action_(new QAction("&Plot", mainWindow))
{
    action_->setCheckable(true);
    action_->setShortcut(Qt::Key_F9);
    action_->setShortcutContext(Qt::WindowShortcut);
    mainWindow->addAction(action_);
    // Listens to toggled, not triggered, so checking the action from code opens the plot as well.
    connect(action_, &QAction::toggled, this, [this](bool open) { RunGuarded(mainWindow_, [&] { SetOpen(open); }); });
    mainWindow->installEventFilter(this);
}

PlotHost::~PlotHost()
{
    // Covers a plot still open when the host is destroyed. The QPointer is null if the window has
    // gone first.
    if (window_ && window_->isVisible()) SaveGeometry();
}

void PlotHost::ResultChanged()
{
    // A closed plot is not filled here; SetOpen fills it before showing it again.
    if (!view_ || !window_ || !window_->isVisible()) return;
    const bool wasActive = mainWindow_->isActiveWindow();
    showLatest_(*view_);
    KeepMainWindowActive(wasActive);
}

void PlotHost::SetOpen(bool open)
{
    if (!open) {
        if (window_ && window_->isVisible()) window_->close();
        return;
    }
    // A failed load leaves view_ null, so the next attempt to open the plot tries the library
    // again.
    if (!view_ && !CreateView()) {
        // The check mark is already set when loading fails. Without the blocker, clearing it would
        // emit toggled and enter SetOpen again.
        const QSignalBlocker blocker(action_);
        action_->setChecked(false);
        return;
    }
    if (window_->isVisible()) return;
    // Read before show(), which may itself move the activation.
    const bool wasActive = mainWindow_->isActiveWindow();
    showLatest_(*view_);
    window_->show();
    // Placed once shown, when its frame is known.
    if (!placed_) PlaceBesideMainWindow();
    placed_ = true;
    KeepMainWindowActive(wasActive);
}

bool PlotHost::CreateView()
{
    QString error;
    const Factory factory = LoadFactory(library_, factory_, error);
    if (!factory) {
        ShowErrorBox(mainWindow_, "The plot cannot be opened: " + error);
        return false;
    }
    view_.reset(factory(mainWindow_));
    window_ = view_->Window();
    window_->installEventFilter(this);
    window_->addAction(action_);  // F9 closes it from there too
    const QByteArray geometry = ProgramSettings().value(kGeometryKey).toByteArray();
    // Stays false when nothing is stored or the stored bytes are refused; SetOpen then places the
    // window beside the main one.
    placed_ = !geometry.isEmpty() && window_->restoreGeometry(geometry);
    return true;
}

void PlotHost::PlaceBesideMainWindow()
{
    const QRect main = mainWindow_->frameGeometry();
    QScreen* screen = mainWindow_->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(main.topLeft(), window_->size());
    // What the title bar and borders add. resize() takes the size without them and move() the
    // position with them, so the frame is added for fitting and taken off again for resizing.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    const QSize size = (window_->size() + frame).boundedTo(available.size());
    window_->resize(size - frame);
    // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 with the
    // main window ending at 999, the wanted x is 1008; a frame 600 wide stays there, one 1000 wide
    // is moved back to 920. The size was bounded to the screen first, so the upper limit cannot
    // fall below the lower one, as std::clamp requires.
    const int x = std::clamp(main.right() + 1 + kGap, available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(main.top(), available.top(), available.bottom() + 1 - size.height());
    window_->move(x, y);  // the frame's place
}

void PlotHost::SaveGeometry() { ProgramSettings().setValue(kGeometryKey, window_->saveGeometry()); }

void PlotHost::KeepMainWindowActive(bool wasActive)
{
    // Does nothing if the main window was not active, so a new result does not pull the user away
    // from another window.
    if (wasActive) mainWindow_->activateWindow();
}

bool PlotHost::eventFilter(QObject* watched, QEvent* event)
{
    // Closing by the action, by the title bar or with the main window ends in this Hide event.
    // Spontaneous ones come from the window system, as when minimising, and leave the check mark
    // alone.
    if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous()) {
        SaveGeometry();
        const QSignalBlocker blocker(action_);
        action_->setChecked(false);
    } else if (watched == mainWindow_ && event->type() == QEvent::Hide && !event->spontaneous()) {
        // The main window closed: its plot goes with it.
        if (window_ && window_->isVisible()) window_->close();
    }
    return QObject::eventFilter(watched, event);
}

void AddViewMenu(ProgramWindow& window, PlotHost& host)
{
    auto* view = new QMenu("&View", &window);
    view->addAction(host.Action());
    window.InsertMenuBeforeHelp(view);
}

}  // namespace suite

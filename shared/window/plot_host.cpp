/*
 * Keeps a checkable action and a plot window in step. Toggling the action runs SetOpen, which
 * creates the view on first use, fills it, shows it and gives it a place. A hide that the program
 * itself causes reaches eventFilter, which stores the geometry and unchecks the action with its
 * signals blocked, so SetOpen does not run again. placed_ tells whether this run has already
 * chosen a place, remembered_ whether stored geometry was restored.
 */
#include "plot_host.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "handler_guard.h"
#include "message_boxes.h"
#include "plot_place.h"
#include "program_window.h"
#include "suite_install_paths.h"

namespace suite {

namespace {

const char* const kGeometryKey = "plot/geometry";

QSettings ProgramSettings() { return QSettings("solventsuite", QCoreApplication::applicationName()); }

}  // namespace

std::string PlotLibraryFolder()
{
    return (QCoreApplication::applicationDirPath() + "/" + kPlotLibraryFolder).toStdString();
}

PlotHost::PlotHost(QWidget* mainWindow, PlotViewFactory createView, std::function<void()> showLatest)
    : QObject(mainWindow),
      mainWindow_(mainWindow),
      createView_(std::move(createView)),
      showLatest_(std::move(showLatest)),
      action_(new QAction("&Plot", mainWindow))
{
    action_->setCheckable(true);
    action_->setShortcut(Qt::Key_F9);
    action_->setShortcutContext(Qt::WindowShortcut);
    mainWindow->addAction(action_);
    // Bound to toggled, not triggered, so that setChecked from code opens the plot too; OpenIfRoom
    // relies on this.
    connect(action_, &QAction::toggled, this, [this](bool open) { RunGuarded(mainWindow_, [&] { SetOpen(open); }); });
    mainWindow->installEventFilter(this);
}

PlotHost::~PlotHost()
{
    // A window still open here has had no hide to save its geometry. window_ is a QPointer and
    // reads null if the window was deleted first.
    if (window_ && window_->isVisible()) SaveGeometry();
}

void PlotHost::ResultChanged()
{
    // A closed plot can miss results, because SetOpen calls showLatest_ before each showing.
    if (!view_ || !window_ || !window_->isVisible()) return;
    const bool wasActive = mainWindow_->isActiveWindow();
    showLatest_();
    KeepMainWindowActive(wasActive);
}

void PlotHost::SetOpen(bool open)
{
    if (!open) {
        // Closing hides the window, and eventFilter does the rest.
        if (window_ && window_->isVisible()) window_->close();
        return;
    }
    if (!view_ && !CreateView()) {
        // The action is already checked when toggled arrives; unblocked, unchecking it would call
        // SetOpen again from within itself.
        const QSignalBlocker blocker(action_);
        action_->setChecked(false);
        return;
    }
    if (window_->isVisible()) return;
    const bool wasActive = mainWindow_->isActiveWindow();
    // Filled before it is shown, so that LeastSize measures the current content.
    showLatest_();
    window_->show();
    // Placed once shown, when its frame is known.
    if (!placed_) PlaceBesideMainWindow();
    placed_ = true;
    KeepMainWindowActive(wasActive);
}

bool PlotHost::CreateView()
{
    std::string error;
    view_ = createView_(mainWindow_, error);
    if (!view_) {
        ShowErrorBox(mainWindow_, "The plot cannot be opened: " + QString::fromStdString(error));
        return false;
    }
    window_ = view_->Window();
    window_->installEventFilter(this);
    window_->addAction(action_);  // F9 closes it from there too
    const QByteArray geometry = ProgramSettings().value(kGeometryKey).toByteArray();
    // Data that restoreGeometry rejects count as no remembered place.
    remembered_ = !geometry.isEmpty() && window_->restoreGeometry(geometry);
    return true;
}

bool PlotHost::OpenIfRoom()
{
    const bool placedBefore = placed_;
    // Runs SetOpen before returning, so the window's state can be tested at once.
    action_->setChecked(true);
    if (!window_ || !window_->isVisible()) return false;
    // A place given earlier in this run is accepted even if it now overlaps the main window.
    if (placedBefore || !window_->frameGeometry().intersects(mainWindow_->frameGeometry())) return true;
    // Placed over the main window: closed again before it is ever painted,
    // and placed anew when it next opens.
    window_->close();
    placed_ = false;
    return false;
}

QSize PlotHost::LeastSize() const
{
    // What it shows, laid out: charts give their least sizes once their own
    // layouts have run, which they ask for by a posted event.
    window_->ensurePolished();
    // A null receiver delivers the layout requests of all this thread's objects, the nested charts
    // included.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window_->layout()) layout->activate();
    return window_->minimumSizeHint();
}

QRect PlotHost::AvailableArea() const
{
    const QScreen* screen = mainWindow_->screen();
    return screen ? screen->availableGeometry() : QRect(mainWindow_->frameGeometry().topLeft(), window_->size());
}

void PlotHost::PlaceBesideMainWindow()
{
    QRect main = mainWindow_->frameGeometry();
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    // A remembered place stays while it is still on a screen and clear of the main window.
    if (remembered_ && IsClearPlace(window_->frameGeometry(), main, screens)) return;
    const QRect available = AvailableArea();
    // What the frame adds: a window 800 wide in a frame of 816 gives 16. Places are reckoned in
    // frames, so this is added to both sizes and taken off again before resize.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    const QSize size = window_->size() + frame;
    const QSize minimum = LeastSize() + frame;
    if (mayMoveMainWindow_) {
        // Has a value only if no side holds the minimum. On a screen 1920 wide, a main window 1000
        // wide at x 500 leaves 492 on the left and 412 on the right; moved to x 0 it leaves 912 on
        // the right, after the gap of 8.
        if (const std::optional<QRect> moved = MakeRoomBeside(main, size, minimum, available)) {
            mainWindow_->move(moved->topLeft());  // the frame's place
            main = *moved;
        }
    }
    const QRect place = PlaceBeside(main, size, minimum, available);
    window_->resize(place.size() - frame);
    window_->move(place.topLeft());  // the frame's place
}

void PlotHost::SaveGeometry() { ProgramSettings().setValue(kGeometryKey, window_->saveGeometry()); }

void PlotHost::KeepMainWindowActive(bool wasActive)
{
    if (wasActive) mainWindow_->activateWindow();
}

bool PlotHost::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous hides come from the window system, as on minimising, and leave the plot counted
    // as open.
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

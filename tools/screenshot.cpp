// Renders each window of the suite to a PNG, on Qt's offscreen platform:
//   screenshot [folder [program]]   (screenshots/ and every program by default)
// Each main window is shown with its menu bar; the three one-window programs
// once as they open and once after OK, with the worked example's results in
// place; the plot windows of transfit, boilmix and freevol after OK; filmdry
// as it opens, after its worked example's run, and its plot, and the screen
// with both windows where they were placed, then on a coating line of three
// zones with its plot against time and distance, then with a second solvent
// off, on, and after its run, with its plot. QT_QPA_PLATFORM, when set, picks
// the platform and its screen (offscreen:configfile=... for another size).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "boilmix/window/boilmix_main_window.h"
#include "filmdry/window/filmdry_form.h"
#include "filmdry/window/filmdry_main_window.h"
#include "filmdry/window/zone_table.h"
#include "freevol/window/freevol_main_window.h"
#include "phimix/window/phimix_main_window.h"
#include "suite_fonts.h"
#include "transfit/window/finished_dialog.h"
#include "transfit/window/clear_data_dialog.h"
#include "transfit/window/folder_chain.h"
#include "transfit/window/transfit_main_window.h"

namespace {

bool Save(QWidget& window, const QString& path)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QApplication::processEvents();
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

/// Shows a one-window program as it opens, then after a click on OK.
bool SaveBeforeAndAfterOk(QWidget& window, const QString& folder, const QString& name)
{
    if (!Save(window, folder + "/" + name + ".png")) return false;
    window.findChild<QAbstractButton*>("BitBtn1")->click();
    return Save(window, folder + "/" + name + "-ok.png");
}

/// Opens the main window's plot (View > Plot) and saves the plot window.
bool SavePlot(suite::ProgramWindow& window, const QString& path)
{
    for (QAction* action : window.actions())
        if (action->text() == "&Plot") action->trigger();
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible()) return Save(*child, path);
    std::printf("could not open the plot for %s\n", qPrintable(path));
    return false;
}

/// The screen as a person sees it: `windows` where they were placed, each
/// over those before it.
bool SaveScreen(const QList<QWidget*>& windows, const QString& path)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QImage picture(screen->geometry().size(), QImage::Format_RGB32);
    picture.fill(QColor(58, 110, 165));
    QPainter painter(&picture);
    for (QWidget* window : windows) {
        QApplication::processEvents();
        painter.drawPixmap(window->geometry().topLeft() - screen->geometry().topLeft(), window->grab());
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(window->geometry().adjusted(-1, -1, 0, 0));
    }
    painter.end();
    const bool saved = picture.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

/// The main window's plot window, when it is shown.
QWidget* ShownPlot(const QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible()) return child;
    return nullptr;
}

/// filmdry as it opens, after Compute has run the worked example, the
/// screen with the plot the first run opens (or View > Plot, where the
/// screen had no room for it), and the plot.
bool SaveFilmdry(const QString& folder)
{
    const auto window = filmdry::MakeMainWindow();
    if (!Save(*window, folder + "/filmdry.png")) return false;
    auto* form = window->findChild<filmdry::FilmdryForm*>();
    window->findChild<QAbstractButton*>("compute")->click();
    if (!QTest::qWaitFor([&] { return !form->IsRunning(); }, 120000)) return false;
    bool ok = Save(*window, folder + "/filmdry-computed.png");
    if (!ShownPlot(*window)) {
        std::printf("the first run left filmdry's plot closed: the screen has no room beside the window\n");
        for (QAction* action : window->actions())
            if (action->text() == "&Plot") action->trigger();
    }
    QWidget* plot = ShownPlot(*window);
    if (!plot) {
        std::printf("filmdry's plot did not open\n");
        return false;
    }
    ok &= SaveScreen({window.get(), plot}, folder + "/filmdry-screen.png");
    plot->resize(900, 1000);  // its own size, which the offscreen screen clamps
    return ok && Save(*plot, folder + "/filmdry-plot.png");
}

/// filmdry on a coating line: three zones at a line speed with a
/// specification, computed, with its plot against time and against distance.
bool SaveFilmdryLine(const QString& folder)
{
    const auto window = filmdry::MakeMainWindow();
    auto* form = window->findChild<filmdry::FilmdryForm*>();
    form->Field("line_speed")->setText("5");
    form->Field("spec_ppm")->setText("100000");
    form->Field("t_substrate_max")->setText("100");
    form->Zones().Show({{"10", "60", "30", "30", "1.3", "0"},
                        {"20", "90", "40", "40", "1.3", "0"},
                        {"20", "110", "40", "40", "1.3", "0"}});
    window->findChild<QAbstractButton*>("compute")->click();
    if (!QTest::qWaitFor([&] { return !form->IsRunning(); }, 120000)) return false;
    bool ok = Save(*window, folder + "/filmdry-line.png");
    for (QAction* action : window->actions())
        if (action->text() == "&Plot" && !action->isChecked()) action->trigger();
    QWidget* plot = ShownPlot(*window);
    if (!plot) {
        std::printf("filmdry's plot did not open\n");
        return false;
    }
    ok &= SaveScreen({window.get(), plot}, folder + "/filmdry-line-screen.png");
    plot->resize(900, 1000);
    ok &= Save(*plot, folder + "/filmdry-line-plot.png");
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "Against &distance") action->trigger();
    return ok && Save(*plot, folder + "/filmdry-line-plot-distance.png");
}

/// Waits, as a user would, until transfit's folder has answered and its
/// lists are read: the picture shows them whole, and OK 1 can write.
bool FolderSettled(const QWidget& window)
{
    const auto* chain = window.findChild<transfit::FolderChain*>();
    return chain && QTest::qWaitFor([&] { return chain->FolderAnswers() && !chain->Reading(); }, 10000);
}

/// filmdry's Solvent 2 tab, off and then on with chloroform beside the
/// worked example's toluene (the README's two-solvent example), and the run
/// of that blend with its plot.
bool SaveFilmdryBlend(const QString& folder)
{
    const auto window = filmdry::MakeMainWindow();
    auto* form = window->findChild<filmdry::FilmdryForm*>();
    form->findChild<QTabBar*>("columnTabs")->setCurrentIndex(1);
    bool ok = Save(*window, folder + "/filmdry-solvent2-off.png");
    form->SetSecondSolvent(true);
    // Chloroform from the property data, as the Solvent 2 box fills it; its
    // pair with polystyrene as the data hold it (χ: Orwoll and Arnold 2007;
    // D0 and M2j: Zielinski and Duda 1992), E = 0 as the predictive method
    // takes it, and χ12 as the README derives it.
    auto* box = form->findChild<QComboBox*>("solvent2NameBox");
    if (!QTest::qWaitFor([&] { return box->isEnabled(); }, 10000)) return false;
    box->setCurrentIndex(box->findText("chloroform"));
    emit box->activated(box->currentIndex());
    const std::pair<const char*, const char*> texts[] = {
        {"omega1", "0.25"},        {"solvent2_omega", "0.25"}, {"solvent2_d0", "5.49e-4"}, {"solvent2_e", "0"},
        {"solvent2_m2j", "163.6"}, {"solvent2_chi", "0.13"},   {"chi_solvents", "-0.1307"}};
    // Typed, as a user would: a typed field is no longer marked.
    for (const auto& [key, text] : texts) {
        form->Field(key)->selectAll();
        QTest::keyClicks(form->Field(key), text);
    }
    ok &= Save(*window, folder + "/filmdry-solvent2-on.png");
    window->findChild<QAbstractButton*>("compute")->click();
    if (!QTest::qWaitFor([&] { return !form->IsRunning(); }, 120000)) return false;
    ok &= Save(*window, folder + "/filmdry-blend.png");
    for (QAction* action : window->actions())
        if (action->text() == "&Plot" && !action->isChecked()) action->trigger();
    QWidget* plot = ShownPlot(*window);
    if (!plot) {
        std::printf("filmdry's plot did not open\n");
        return false;
    }
    ok &= SaveScreen({window.get(), plot}, folder + "/filmdry-blend-screen.png");
    plot->resize(900, 1000);
    return ok && Save(*plot, folder + "/filmdry-blend-plot.png");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);  // the plot's default place, not the user's
    suite::InstallFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "screenshots";
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const auto wanted = [&](const QString& program) { return only.isEmpty() || only == program; };
    bool ok = true;
    if (wanted("transfit")) {
        const auto window = transfit::MakeMainWindow();
        window->show();
        ok &= FolderSettled(*window);
        transfit::ClearDataDialog form2;
        transfit::FinishedDialog form3;
        ok &= Save(*window, folder + "/transfit.png");
        ok &= Save(form2, folder + "/transfit-clear.png");
        ok &= Save(form3, folder + "/transfit-finish.png");
        // OK 1 writes its report into a folder of its own; the Finish
        // dialog is closed as soon as it shows.
        const QString start = QDir::currentPath();
        const QString absolute = QDir(folder).absolutePath();
        QTemporaryDir reports;
        QDir::setCurrent(reports.path());
        // The report is written off the window's thread: the dialog comes
        // when it is done, so the timer looks until it is there.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&closer] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
                closer.stop();
            }
        });
        closer.start(20);
        window->findChild<QAbstractButton*>("BitBtn1")->click();
        ok &= SavePlot(*window, absolute + "/transfit-plot.png");
        QDir::setCurrent(start);
    }
    for (const auto& [name, make] : {std::pair{"boilmix", &boilmix::MakeMainWindow}, std::pair{"freevol", &freevol::MakeMainWindow}}) {
        if (!wanted(name)) continue;
        const auto window = make();
        ok &= SaveBeforeAndAfterOk(*window, folder, name);
        ok &= SavePlot(*window, folder + "/" + name + "-plot.png");
    }
    if (wanted("phimix")) ok &= SaveBeforeAndAfterOk(*phimix::MakeMainWindow(), folder, "phimix");
    if (wanted("filmdry")) ok &= SaveFilmdry(folder) && SaveFilmdryLine(folder) && SaveFilmdryBlend(folder);
    return ok ? 0 : 1;
}

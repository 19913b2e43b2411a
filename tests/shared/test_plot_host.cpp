// The plot window's place beside its main window, and plot libraries of
// another build refused with a message instead of called.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "modal_answer.h"
#include "plot_host.h"
#include "plot_place.h"
#include "plot_plugin.h"

using suite::testing::AnswerModals;

class TestPlotHost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placeBeside_data();
    void placeBeside();
    void makeRoomBeside_data();
    void makeRoomBeside();
    void rememberedPlace_data();
    void rememberedPlace();
    void loadRefusesOtherBuilds_data();
    void loadRefusesOtherBuilds();
    void loadFindsThisBuild();

    void plotOpensBesideMainWindow();
    void rememberedPlaceOverMainWindowIsLeft();
    void stalePluginGivesMessage();

private:
    /// Opens the plot of library `lib<name>-plot.so` with F9; the boxes it gave.
    QList<suite::testing::ModalSeen> PressF9(const char* name);
    QWidget* Plot() const { return main_->findChild<QWidget*>("FakePlot"); }

    std::unique_ptr<QWidget> main_;
    suite::PlotHost* host_ = nullptr;
};

void TestPlotHost::initTestCase()
{
    QCoreApplication::setApplicationName("test_plot_host");
    QStandardPaths::setTestModeEnabled(true);
}

void TestPlotHost::init()
{
    QSettings("solventsuite", QCoreApplication::applicationName()).clear();
    main_ = std::make_unique<QWidget>();
    main_->resize(300, 200);
    main_->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
}

void TestPlotHost::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    host_ = nullptr;
    main_.reset();
}

void TestPlotHost::placeBeside_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("plot");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("clear");  // of the main window

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("right where it fits") << QRect(0, 100, 620, 500) << QSize(600, 400) << screen
                                         << QRect(628, 100, 600, 400) << true;
    QTest::newRow("left where the right is short") << QRect(600, 100, 620, 500) << QSize(500, 400) << screen
                                                   << QRect(92, 100, 500, 400) << true;
    // The main window in the middle of the screen, the plot too wide for either side.
    QTest::newRow("below where neither side holds it") << QRect(330, 0, 620, 500) << QSize(900, 500) << screen
                                                       << QRect(330, 508, 900, 500) << true;
    QTest::newRow("level with the main window, kept on the screen")
        << QRect(0, 800, 620, 200) << QSize(600, 400) << screen << QRect(628, 624, 600, 400) << true;
    QTest::newRow("below, kept on the screen") << QRect(500, 0, 620, 500) << QSize(900, 400) << screen
                                               << QRect(380, 508, 900, 400) << true;
    QTest::newRow("shrunk into the side with the most room")
        << QRect(330, 0, 620, 700) << QSize(900, 500) << screen << QRect(330, 708, 900, 316) << true;
    // Below holds only 900 x 164, less than the plot's least height.
    QTest::newRow("shrunk no further than its least size")
        << QRect(330, 0, 620, 852) << QSize(900, 500) << screen << QRect(958, 0, 322, 500) << true;
    QTest::newRow("no room anywhere: kept on the screen")
        << QRect(100, 0, 1100, 1024) << QSize(600, 400) << screen << QRect(0, 0, 600, 400) << false;
    QTest::newRow("on a second screen") << QRect(1280, 0, 620, 500) << QSize(600, 400)
                                        << QRect(1280, 0, 1280, 1024) << QRect(1908, 0, 600, 400) << true;
}

void TestPlotHost::placeBeside()
{
    QFETCH(QRect, main);
    QFETCH(QSize, plot);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    QFETCH(bool, clear);
    const QRect place = suite::PlaceBeside(main, plot, QSize(300, 200), screen);
    QCOMPARE(place, expected);
    QCOMPARE(!place.intersects(main), clear);
    QVERIFY(screen.contains(place));
}

void TestPlotHost::makeRoomBeside_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("moved");  ///< null: the main window stays

    // The plot 900 x 960, at least 300 x 200.
    const QRect low(0, 0, 1280, 700);
    QTest::newRow("room already: stays") << QRect(0, 100, 620, 500) << low << QRect();
    QTest::newRow("no room beside: to the left edge, the plot right") << QRect(200, 100, 800, 500) << low
                                                                       << QRect(0, 100, 800, 500);
    QTest::newRow("no room beside nor at an edge: to the top") << QRect(50, 200, 900, 700) << QRect(0, 0, 1000, 1000)
                                                               << QRect(50, 0, 900, 700);
    QTest::newRow("kept on the screen as it moves") << QRect(200, 400, 800, 500) << low << QRect(0, 200, 800, 500);
    QTest::newRow("on a second screen") << QRect(1480, 100, 800, 500) << QRect(1280, 0, 1280, 700)
                                        << QRect(1280, 100, 800, 500);
    QTest::newRow("no room anywhere: stays") << QRect(100, 0, 1100, 900) << QRect(0, 0, 1280, 1024) << QRect();
}

void TestPlotHost::makeRoomBeside()
{
    QFETCH(QRect, main);
    QFETCH(QRect, screen);
    QFETCH(QRect, moved);
    const QSize plot(900, 960), minimum(300, 200);
    const std::optional<QRect> made = suite::MakeRoomBeside(main, plot, minimum, screen);
    QCOMPARE(made.value_or(QRect()), moved);
    if (made) {
        QVERIFY(screen.contains(*made));
        QVERIFY(!suite::PlaceBeside(*made, plot, minimum, screen).intersects(*made));
    }
}

void TestPlotHost::rememberedPlace_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("clear");

    // The main window spans x 330-949 of the first of two screens side by side.
    QTest::newRow("beside the main window") << QRect(958, 0, 300, 300) << true;
    QTest::newRow("on the second screen") << QRect(1400, 100, 600, 400) << true;
    QTest::newRow("over the main window") << QRect(380, 0, 900, 600) << false;
    QTest::newRow("touching the main window") << QRect(949, 0, 300, 300) << false;
    QTest::newRow("on a screen that is gone") << QRect(2600, 0, 300, 300) << false;
    QTest::newRow("across both screens") << QRect(1100, 0, 400, 300) << false;
}

void TestPlotHost::rememberedPlace()
{
    QFETCH(QRect, place);
    QFETCH(bool, clear);
    const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)};
    QCOMPARE(suite::IsClearPlace(place, QRect(330, 0, 620, 500), screens), clear);
}

void TestPlotHost::loadRefusesOtherBuilds_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    const QString fakes = FAKE_PLOT_FOLDER;
    QTest::newRow("an earlier plot interface")
        << fakes << "stale"
        << QString("%1/libstale-plot.so was built for another version of the program (plot interface 1, not %2)")
               .arg(fakes)
               .arg(suite::kPlotPluginAbi);
    QTest::newRow("from before the plugins had a version")
        << fakes << "unversioned"
        << fakes + "/libunversioned-plot.so is not a plot library of this version of the program "
                   "(it has no unversioned_plot_plugin)";
    QTest::newRow("not installed") << fakes << "absent"
                                   << fakes + "/libabsent-plot.so: cannot open shared object file: No such file or directory";
}

void TestPlotHost::loadRefusesOtherBuilds()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, error);
    const std::string library = "lib" + name.toStdString() + "-plot.so";
    const suite::PlotPluginLoad load =
        suite::LoadPlotPlugin(folder.toStdString(), library, name.toStdString() + "_plot_plugin");
    QVERIFY(!load.plugin);
    QCOMPARE(QString::fromStdString(load.error), error);
}

void TestPlotHost::loadFindsThisBuild()
{
    // A file that is no library at all is refused by the loader of the system.
    QTemporaryDir folder;
    QFile text(folder.filePath("libtext-plot.so"));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a library\n") > 0);
    text.close();
    const suite::PlotPluginLoad notLibrary =
        suite::LoadPlotPlugin(folder.path().toStdString(), "libtext-plot.so", "text_plot_plugin");
    QVERIFY(!notLibrary.plugin);
    QVERIFY2(notLibrary.error.find("libtext-plot.so") != std::string::npos, notLibrary.error.c_str());

    const suite::PlotPluginLoad current = suite::LoadPlotPlugin(FAKE_PLOT_FOLDER, "libcurrent-plot.so", "current_plot_plugin");
    QVERIFY2(current.plugin, current.error.c_str());
    QCOMPARE(current.plugin->abi, suite::kPlotPluginAbi);
}

QList<suite::testing::ModalSeen> TestPlotHost::PressF9(const char* name)
{
    host_ = new suite::PlotHost(main_.get(), QString("lib%1-plot.so").arg(name),
                                QByteArray(name).append("_plot_plugin").constData(), [](suite::PlotView&) {});
    return AnswerModals([&] { QTest::keyClick(main_.get(), Qt::Key_F9); });
}

void TestPlotHost::plotOpensBesideMainWindow()
{
    QVERIFY(PressF9("current").isEmpty());
    QVERIFY(Plot() && Plot()->isVisible());
    QVERIFY(!Plot()->frameGeometry().intersects(main_->frameGeometry()));
    QVERIFY(Plot()->frameGeometry().left() > main_->frameGeometry().right());
    QVERIFY(host_->Action()->isChecked());
}

void TestPlotHost::rememberedPlaceOverMainWindowIsLeft()
{
    {
        // An earlier run left the plot where the main window now is.
        QWidget earlier;
        earlier.setGeometry(QRect(main_->geometry().topLeft(), QSize(400, 300)));
        QSettings("solventsuite", QCoreApplication::applicationName()).setValue("plot/geometry", earlier.saveGeometry());
    }
    QVERIFY(PressF9("current").isEmpty());
    QVERIFY(Plot() && Plot()->isVisible());
    QVERIFY(!Plot()->frameGeometry().intersects(main_->frameGeometry()));
}

void TestPlotHost::stalePluginGivesMessage()
{
    const QList<suite::testing::ModalSeen> seen = PressF9("stale");
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].text.startsWith("The plot cannot be opened: ") &&
                 seen[0].text.endsWith("libstale-plot.so was built for another version of the program (plot interface 1, not " +
                                       QString::number(suite::kPlotPluginAbi) + ")"),
             qPrintable(seen[0].text));
    QVERIFY(!host_->Action()->isChecked());
    QVERIFY(!host_->View());
}

QTEST_MAIN(TestPlotHost)
#include "test_plot_host.moc"

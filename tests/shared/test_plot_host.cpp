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

#include "fake_plot_traits.h"
#include "modal_answer.h"
#include "plot_host.h"
#include "plot_link.h"
#include "plot_place.h"
#include "plot_plugin.h"

using suite::testing::AnswerModals;

namespace {

/// The fake plot libraries (see CMakeLists.txt), each as the programs would
/// name it in a plot's traits.
struct CurrentPlot : FakePlotTraits {
    static constexpr const char* kLibrary = "libcurrent-plot.so";
    static constexpr const char* kSymbol = "current_plot_plugin";
};
// Its library exports the expected symbol but reports plot interface 1.
struct StalePlot : FakePlotTraits {
    static constexpr const char* kLibrary = "libstale-plot.so";
    static constexpr const char* kSymbol = "stale_plot_plugin";
};
// Its library exists but lacks the symbol named here, so the lookup fails before a version can be
// read.
struct UnversionedPlot : FakePlotTraits {
    static constexpr const char* kLibrary = "libunversioned-plot.so";
    static constexpr const char* kSymbol = "unversioned_plot_plugin";
};
// The interface matches, but the library reports the plot OtherPlot where the traits expect
// FakePlot.
struct OtherPlot : FakePlotTraits {
    static constexpr const char* kLibrary = "libother-plot.so";
    static constexpr const char* kSymbol = "other_plot_plugin";
};
// No file of this name is in the folder of fakes, so the system's loader fails.
struct AbsentPlot : FakePlotTraits {
    static constexpr const char* kLibrary = "libabsent-plot.so";
    static constexpr const char* kSymbol = "absent_plot_plugin";
};
// The file is written by loadFindsThisBuild into a temporary folder and holds plain text.
struct TextPlot : FakePlotTraits {
    static constexpr const char* kLibrary = "libtext-plot.so";
    static constexpr const char* kSymbol = "text_plot_plugin";
};

/// Why the library of `Traits` in `folder` was refused; empty where it was not.
template <class Traits>
std::string LoadError(const std::string& folder)
{
    // Success is judged by the entry pointer; the error text is read just when that is null.
    const suite::PlotLoad<Traits> load = suite::LoadPlotLibrary<Traits>(folder);
    return load.entry ? std::string() : load.error;
}

using LoadErrorOf = std::string (*)(const std::string& folder);

}  // namespace

// The alias gives the instantiations of LoadError one common type, so a table row can carry the
// library to try. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(LoadErrorOf)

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
    /// Opens the plot of the fake library of `Traits` with F9; the boxes it gave.
    template <class Traits>
    QList<suite::testing::ModalSeen> PressF9();
    // Looks by object name among the descendants of the main window, so it gives null until a plot
    // has been opened as one of them.
    QWidget* Plot() const { return main_->findChild<QWidget*>("FakePlot"); }

    std::unique_ptr<QWidget> main_;
    // Not owned through this pointer; PressF9 sets it and cleanup drops it.
    suite::PlotHost* host_ = nullptr;
};

// Runs once before the other slots. The application name must be set first, because init and the
// remembered-place test build their QSettings from it.
void TestPlotHost::initTestCase()
{
    QCoreApplication::setApplicationName("test_plot_host");
    QStandardPaths::setTestModeEnabled(true);
}

// Runs before every test function and data row. Clearing the settings keeps a plot place saved by
// one test from steering the next.
void TestPlotHost::init()
{
    QSettings("solventsuite", QCoreApplication::applicationName()).clear();
    main_ = std::make_unique<QWidget>();
    main_->resize(300, 200);
    // The top left corner leaves the free space to the right, which plotOpensBesideMainWindow
    // relies on.
    main_->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    main_->show();
    // Qt matches window shortcuts against the active window, so F9 sent any earlier could go
    // unnoticed.
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
}

void TestPlotHost::cleanup()
{
    // A message box left open would block input to the main window in the tests that follow.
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
    // The expected places show a gap of 8 pixels: the main window covers x 0 to 619, so the plot
    // starts at 620 + 8 = 628. On the left it is 600 − 8 − 500 = 92.
    QTest::newRow("right where it fits") << QRect(0, 100, 620, 500) << QSize(600, 400) << screen
                                         << QRect(628, 100, 600, 400) << true;
    QTest::newRow("left where the right is short") << QRect(600, 100, 620, 500) << QSize(500, 400) << screen
                                                   << QRect(92, 100, 500, 400) << true;
    // The main window in the middle of the screen, the plot too wide for either side.
    QTest::newRow("below where neither side holds it") << QRect(330, 0, 620, 500) << QSize(900, 500) << screen
                                                       << QRect(330, 508, 900, 500) << true;
    // The top edges would line up at 800, but 400 pixels of height fit no lower than 1024 − 400 =
    // 624.
    QTest::newRow("level with the main window, kept on the screen")
        << QRect(0, 800, 620, 200) << QSize(600, 400) << screen << QRect(628, 624, 600, 400) << true;
    // Starting at the main window's x of 500 would pass the right edge, so the plot shifts to 1280
    // − 900 = 380.
    QTest::newRow("below, kept on the screen") << QRect(500, 0, 620, 500) << QSize(900, 400) << screen
                                               << QRect(380, 508, 900, 400) << true;
    // Below offers 900 x 316, where 316 = 1024 − 708; each side offers 322 x 500. Below has the
    // larger area and wins, and the plot gives up height.
    QTest::newRow("shrunk into the side with the most room")
        << QRect(330, 0, 620, 700) << QSize(900, 500) << screen << QRect(330, 708, 900, 316) << true;
    // Below holds only 900 x 164, less than the plot's least height.
    QTest::newRow("shrunk no further than its least size")
        << QRect(330, 0, 620, 852) << QSize(900, 500) << screen << QRect(958, 0, 322, 500) << true;
    // Neither side gives 300 pixels of width: there are 92 on the left and 72 on the right. The
    // plot keeps its full size and overlaps instead of shrinking or leaving the screen.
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
    // The overlap is compared with the column rather than forbidden, since one row expects it.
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
    // To the right remain 1280 − 628 = 652 pixels. That is less than the 900 wanted but above the
    // least 300, so the main window need not move.
    QTest::newRow("room already: stays") << QRect(0, 100, 620, 500) << low << QRect();
    // The right side has 1280 − 1008 = 272 pixels, short of 300. With the main window at x = 0 it
    // has 1280 − 808 = 472.
    QTest::newRow("no room beside: to the left edge, the plot right") << QRect(200, 100, 800, 500) << low
                                                                       << QRect(0, 100, 800, 500);
    // Even at the left edge just 1000 − 908 = 92 pixels stay free on the right. At the top, 1000 −
    // 708 = 292 are free below, above the least height of 200.
    QTest::newRow("no room beside nor at an edge: to the top") << QRect(50, 200, 900, 700) << QRect(0, 0, 1000, 1000)
                                                               << QRect(50, 0, 900, 700);
    // The main window reaches down to 900 on a screen 700 high, so the move also lifts it to 700 −
    // 500 = 200.
    QTest::newRow("kept on the screen as it moves") << QRect(200, 400, 800, 500) << low << QRect(0, 200, 800, 500);
    QTest::newRow("on a second screen") << QRect(1480, 100, 800, 500) << QRect(1280, 0, 1280, 700)
                                        << QRect(1280, 100, 800, 500);
    // At best 1280 − 1108 = 172 pixels are free beside and 1024 − 908 = 116 below, both under the
    // minimum, so moving would gain nothing.
    QTest::newRow("no room anywhere: stays") << QRect(100, 0, 1100, 900) << QRect(0, 0, 1280, 1024) << QRect();
}

void TestPlotHost::makeRoomBeside()
{
    QFETCH(QRect, main);
    QFETCH(QRect, screen);
    QFETCH(QRect, moved);
    const QSize plot(900, 960), minimum(300, 200);
    const std::optional<QRect> made = suite::MakeRoomBeside(main, plot, minimum, screen);
    // An empty optional becomes a null QRect, which is how the table writes "stays".
    QCOMPARE(made.value_or(QRect()), moved);
    if (made) {
        QVERIFY(screen.contains(*made));
        // Ties the two functions together: a move is worthwhile just if PlaceBeside then finds a
        // place clear of the moved window.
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
    // QRect counts whole pixels: x = 949 is the last column of the main window, 330 + 620 − 1, so
    // one shared column is enough to reject the place.
    QTest::newRow("touching the main window") << QRect(949, 0, 300, 300) << false;
    QTest::newRow("on a screen that is gone") << QRect(2600, 0, 300, 300) << false;
    // Clear of the main window, but it spans x 1100 to 1499 across the border at 1280. A place has
    // to lie wholly on one screen.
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
    QTest::addColumn<LoadErrorOf>("load");
    QTest::addColumn<QString>("error");

    const QString fakes = FAKE_PLOT_FOLDER;
    QTest::newRow("an earlier plot interface")
        << &LoadError<StalePlot>
        << QString("%1/libstale-plot.so was built for another version of the program (plot interface 1, not %2)")
               .arg(fakes)
               .arg(suite::kPlotPluginAbi);
    QTest::newRow("from before the plugins had a version")
        << &LoadError<UnversionedPlot>
        << fakes + "/libunversioned-plot.so is not a plot library of this version of the program "
                   "(it has no unversioned_plot_plugin)";
    QTest::newRow("this interface, another plot")
        << &LoadError<OtherPlot> << fakes + "/libother-plot.so draws another plot (OtherPlot, not FakePlot)";
    // The words after the path come from the system's dynamic loader, so this row depends on its
    // English wording.
    QTest::newRow("not installed") << &LoadError<AbsentPlot>
                                   << fakes + "/libabsent-plot.so: cannot open shared object file: No such file or directory";
}

void TestPlotHost::loadRefusesOtherBuilds()
{
    QFETCH(LoadErrorOf, load);
    QFETCH(QString, error);
    QCOMPARE(QString::fromStdString(load(FAKE_PLOT_FOLDER)), error);
}

void TestPlotHost::loadFindsThisBuild()
{
    // A file that is no library at all is refused by the loader of the system.
    QTemporaryDir folder;
    QFile text(folder.filePath("libtext-plot.so"));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a library\n") > 0);
    // Closing flushes the buffered text to disk before the loader opens the file by its path.
    text.close();
    const std::string notLibrary = LoadError<TextPlot>(folder.path().toStdString());
    // Just the file name is looked for, since the rest of the message is the loader's own.
    QVERIFY2(notLibrary.find("libtext-plot.so") != std::string::npos, notLibrary.c_str());

    const suite::PlotLoad<CurrentPlot> current = suite::LoadPlotLibrary<CurrentPlot>(FAKE_PLOT_FOLDER);
    QVERIFY2(current.entry, current.error.c_str());
    QCOMPARE(current.entry->header.abi, suite::kPlotPluginAbi);
}

template <class Traits>
QList<suite::testing::ModalSeen> TestPlotHost::PressF9()
{
    // The library is fixed by the template argument, so the factory needs no captures. It is
    // handed to the host here and fills `error` when loading fails.
    host_ = new suite::PlotHost(
        main_.get(),
        [](QWidget* mainWindow, std::string& error) -> std::unique_ptr<suite::PlotView> {
            return suite::LoadPlotView<Traits>(mainWindow, error);
        },
        [] {});
    // A modal box runs its own event loop and would hold up the key click until answered, so the
    // press happens inside AnswerModals, which returns the boxes seen.
    return AnswerModals([&] { QTest::keyClick(main_.get(), Qt::Key_F9); });
}

void TestPlotHost::plotOpensBesideMainWindow()
{
    QVERIFY(PressF9<CurrentPlot>().isEmpty());
    QVERIFY(Plot() && Plot()->isVisible());
    // Frame geometry includes the title bar and borders, so the decorations must not overlap
    // either.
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
        // Stored before PressF9, which creates the host, so the place is already there when the
        // plot opens. At 400 x 300 from the same corner it covers the 300 x 200 main window.
        QSettings("solventsuite", QCoreApplication::applicationName()).setValue("plot/geometry", earlier.saveGeometry());
    }
    QVERIFY(PressF9<CurrentPlot>().isEmpty());
    QVERIFY(Plot() && Plot()->isVisible());
    QVERIFY(!Plot()->frameGeometry().intersects(main_->frameGeometry()));
}

void TestPlotHost::stalePluginGivesMessage()
{
    const QList<suite::testing::ModalSeen> seen = PressF9<StalePlot>();
    // Checked first because the lines below index the first box.
    QCOMPARE(seen.size(), 1);
    // Start and end are compared apart because the folder between them is not passed by this test.
    QVERIFY2(seen[0].text.startsWith("The plot cannot be opened: ") &&
                 seen[0].text.endsWith("libstale-plot.so was built for another version of the program (plot interface 1, not " +
                                       QString::number(suite::kPlotPluginAbi) + ")"),
             qPrintable(seen[0].text));
    // A failed opening must leave the action unchecked and the host without a view, although the
    // key press was meant to turn the plot on.
    QVERIFY(!host_->Action()->isChecked());
    QVERIFY(!host_->View());
}

// Widgets, screens and key events need a QApplication, which this macro creates.
QTEST_MAIN(TestPlotHost)
#include "test_plot_host.moc"

// boilmix's plot window, and what every plot window does: its place and
// size, the focus, following OK, closing with the main window, export.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "boilmix_main_window.h"
#include "bubble_plot.h"
#include "file_size_limit.h"
#include "boilmix_form.h"
#include "modal_answer.h"
#include "plot_checks.h"
#include "window_fixture.h"

using suite::testing::AnswerModals;
using suite::testing::PlotOf;
using suite::testing::SeriesPoints;
using suite::testing::SeriesRuns;

class BoilmixPlotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noResultBeforeFirstOk();
    void followsOkWithoutTakingTheFocus();
    void seriesAreTheModels();
    void failedOkLeavesThePlot();
    void pointsWithoutBubbleTemperatureAreGaps();
    void noBlend();
    void placeAndSizeAreRemembered();
    void closesWithTheMainWindow();
    void exportWholeOrNotAtAll_data();
    void exportWholeOrNotAtAll();
    void exportOntoAFullDisk();
    void copies();
    void access();
    void figuresHaveAccessibleText();
    void exportFilterFollowsTypedSuffix();

private:
    QLineEdit* Field(const QString& name) const { return window_->findChild<QLineEdit*>(name); }
    /// OK by Enter in φ1, as a user presses it; answers any box.
    QList<suite::testing::ModalSeen> PressOk();
    void SetText(const QString& field, const QString& text);

    std::unique_ptr<suite::ProgramWindow> window_;
};

void BoilmixPlotTest::initTestCase()
{
    suite::testing::StartProgram("boilmix");
    suite::testing::UseFreshSettings();
}

void BoilmixPlotTest::init()
{
    window_ = boilmix::MakeMainWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void BoilmixPlotTest::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    window_.reset();
    suite::testing::VerifyNoWindowShown();
}

QList<suite::testing::ModalSeen> BoilmixPlotTest::PressOk()
{
    Field("Edit1")->setFocus();
    const auto seen = AnswerModals([&] { QTest::keyClick(Field("Edit1"), Qt::Key_Return); });
    if (!seen.isEmpty()) (void)suite::testing::Reactivate(window_.get());
    return seen;
}

void BoilmixPlotTest::SetText(const QString& field, const QString& text)
{
    if (!window_->Commands().unlock->isChecked()) window_->Commands().unlock->trigger();
    Field(field)->setText(text);
}

void BoilmixPlotTest::noResultBeforeFirstOk()
{
    QVERIFY(!PlotOf(window_.get()));  // nothing of the plot is loaded before F9
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    suite::PlotWindow* plot = PlotOf(window_.get());
    QVERIFY(!plot->HasResult());
    QVERIFY(plot->Heading().startsWith("No result yet"));
    QVERIFY(plot->Charts().empty());
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    // F9 again closes it.
    QTest::keyClick(window_.get(), Qt::Key_F9);
    QTRY_VERIFY(!plot->isVisible());
}

// After OK with the plot open, the main window stays active with the same
// focus, and typing still reaches its field.
void BoilmixPlotTest::followsOkWithoutTakingTheFocus()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QVERIFY(PressOk().isEmpty());
    suite::PlotWindow* plot = PlotOf(window_.get());
    QVERIFY(plot->HasResult());
    QCOMPARE(plot->Figures(), "T = 72.68 °C\np1 = 124.4 mmHg\np2 = 635.5 mmHg\n");
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QCOMPARE(QApplication::focusWidget(), Field("Edit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
    QCOMPARE(Field("Edit1")->text(), "0.37329");
}

// Each chart's series against the model: every point and value.
void BoilmixPlotTest::seriesAreTheModels()
{
    QVERIFY(PressOk().isEmpty());
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    const auto* form = static_cast<boilmix::BoilmixForm*>(window_->Form());
    const boilmix::BubblePlot expected = boilmix::MakeBubblePlot(form->State());
    const std::vector<QChart*> charts = PlotOf(window_.get())->Charts();
    QCOMPARE(charts.size(), std::size_t{2});
    QVERIFY(SeriesRuns(charts[0], "bubble temperature") == expected.versusShare);
    QVERIFY(SeriesRuns(charts[1], "bubble temperature") == expected.versusPolymer);
    QVERIFY(SeriesPoints(charts[0], "this solution") == suite::Curve{*expected.ownShare});
    QVERIFY(SeriesPoints(charts[1], "this solution") == suite::Curve{*expected.ownPolymer});
    QCOMPARE(suite::PointCount(expected.versusShare), std::size_t{101});
    QCOMPARE(suite::testing::AxisTitles(charts[0]), (QStringList{"φ1/(φ1+φ2) [-]", "T [°C]"}));
    QCOMPARE(suite::testing::AxisTitles(charts[1]), (QStringList{"φ3 [-]", "T [°C]"}));
    for (QChart* chart : charts) QCOMPARE(chart->animationOptions(), QChart::NoAnimation);
}

void BoilmixPlotTest::failedOkLeavesThePlot()
{
    QVERIFY(PressOk().isEmpty());
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    const std::vector<suite::Curve> before = SeriesRuns(PlotOf(window_.get())->Charts()[0], "bubble temperature");
    const QString figures = PlotOf(window_.get())->Figures();
    Field("Edit3")->setText("abc");
    QCOMPARE(PressOk().size(), 1);  // the error box of the text that is no number
    QVERIFY(SeriesRuns(PlotOf(window_.get())->Charts()[0], "bubble temperature") == before);
    QCOMPARE(PlotOf(window_.get())->Figures(), figures);
}

// Solvents that barely boil: much polymer leaves no bubble temperature below
// 1000 °C. Those points are gaps, and no box is raised for them.
void BoilmixPlotTest::pointsWithoutBubbleTemperatureAreGaps()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    SetText("Edit6", "4.6");
    SetText("Edit7", "4.6");
    QVERIFY(PressOk().isEmpty());
    const auto* form = static_cast<boilmix::BoilmixForm*>(window_->Form());
    const boilmix::BubblePlot expected = boilmix::MakeBubblePlot(form->State());
    const std::vector<suite::Curve> runs = SeriesRuns(PlotOf(window_.get())->Charts()[1], "bubble temperature");
    QVERIFY(runs == expected.versusPolymer);
    QVERIFY(suite::PointCount(runs) < 101);
    for (const suite::Curve& run : runs)
        for (const suite::PlotPoint& point : run) QVERIFY(point.y > 0.0);
}

// φ1 + φ2 = 0 with a bubble temperature all the same (φ1 below 0, as the
// model takes it): there is no blend to plot against, and the charts say so.
void BoilmixPlotTest::noBlend()
{
    Field("Edit1")->setText("-0.5");
    Field("Edit2")->setText("0.5");
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QVERIFY(PressOk().isEmpty());
    const std::vector<QChart*> charts = PlotOf(window_.get())->Charts();
    QCOMPARE(charts.size(), std::size_t{2});
    for (QChart* chart : charts) {
        QVERIFY(chart->title().startsWith("No solvent blend"));
        QVERIFY(chart->series().isEmpty());
    }
    QVERIFY(PlotOf(window_.get())->Figures().contains("No solvent blend: φ1 + φ2 = 0."));
}

// First to the right of the main window and inside the screen; then where
// the user left it, in the next run too.
void BoilmixPlotTest::placeAndSizeAreRemembered()
{
    QSettings("solventsuite", "boilmix").clear();
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QWidget* plot = PlotOf(window_.get());
    const QRect screen = window_->screen()->availableGeometry();
    const auto text = [](const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    QVERIFY2(screen.contains(plot->frameGeometry()), qPrintable(text(plot->frameGeometry()) + " on " + text(screen)));
    if (window_->frameGeometry().right() + plot->frameGeometry().width() < screen.right())
        QVERIFY(plot->frameGeometry().left() > window_->frameGeometry().right());

    // A place of the user's own, clear of the main window, is kept.
    const QPoint corner = screen.topLeft();
    window_->move(corner);
    plot->setGeometry(700, 50, 500, 420);
    const QRect chosen = plot->geometry();
    QTest::keyClick(window_.get(), Qt::Key_F9);  // closed: its place is kept
    QTRY_VERIFY(!plot->isVisible());
    window_.reset();
    init();
    window_->move(corner);
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QCOMPARE(PlotOf(window_.get())->geometry(), chosen);

    // Once the main window stands there, the plot goes beside it instead.
    QTest::keyClick(window_.get(), Qt::Key_F9);
    QTRY_VERIFY(!PlotOf(window_.get())->isVisible());
    window_.reset();
    init();
    window_->move(screen.right() - window_->frameGeometry().width() - 100, corner.y());
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QVERIFY(!PlotOf(window_.get())->frameGeometry().intersects(window_->frameGeometry()));
    QVERIFY(screen.contains(PlotOf(window_.get())->frameGeometry()));
}

void BoilmixPlotTest::closesWithTheMainWindow()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QVERIFY(PressOk().isEmpty());
    QPointer<suite::PlotWindow> plot = PlotOf(window_.get());
    QVERIFY(window_->close());
    QVERIFY(!plot->isVisible());
    QCOMPARE(plot->parentWidget(), window_.get());  // a window of the main window: never keeps the program running
}

void BoilmixPlotTest::exportWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("PNG") << "plot.png" << QByteArray("\x89PNG\r\n\x1a\n");
    QTest::newRow("SVG") << "plot.svg" << QByteArray("<?xml");
}

void BoilmixPlotTest::exportWholeOrNotAtAll()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);

    QVERIFY(PressOk().isEmpty());
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QCOMPARE(PlotOf(window_.get())->Export(path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(start));
    if (name.endsWith(".svg")) QVERIFY(bytes.contains("</svg>"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});  // no temporary file left

    // Refused whole: a folder of that name, a folder that is gone, a suffix
    // that is no picture's.
    QVERIFY(QDir(folder.path()).mkdir("taken." + QFileInfo(name).suffix()));
    QVERIFY(!PlotOf(window_.get())->Export(folder.filePath("taken." + QFileInfo(name).suffix())).isEmpty());
    QVERIFY(!PlotOf(window_.get())->Export(folder.filePath("gone/" + name)).isEmpty());
    QVERIFY(!PlotOf(window_.get())->Export(folder.filePath("plot.txt")).isEmpty());
    QVERIFY(QFileInfo(folder.filePath("taken." + QFileInfo(name).suffix())).isDir());
    QVERIFY(!QFileInfo::exists(folder.filePath("plot.txt")));
}

// A full disk part way: the earlier picture stays as it was.
void BoilmixPlotTest::exportOntoAFullDisk()
{
    QVERIFY(PressOk().isEmpty());
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QTemporaryDir folder;
    const QString path = folder.filePath("plot.png");
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    earlier.close();
    {
        suite::testing::FileSizeLimit limit(1000);
        QVERIFY(!PlotOf(window_.get())->Export(path).isEmpty());
    }
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"plot.png"});
}

void BoilmixPlotTest::copies()
{
    QVERIFY(PressOk().isEmpty());
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QApplication::clipboard()->clear();
    QPushButton* copy = nullptr;
    for (QPushButton* button : PlotOf(window_.get())->findChildren<QPushButton*>())
        if (button->text() == "Copy") copy = button;
    QVERIFY(copy);
    QTest::mouseClick(copy, Qt::LeftButton);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    QVERIFY(data->data("image/svg+xml").contains("<svg"));
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
}

// Figures are text a reader can select; every control has a name of its own.
void BoilmixPlotTest::access()
{
    QVERIFY(PressOk().isEmpty());
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QStringList names;
    for (QWidget* control : PlotOf(window_.get())->findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(control) || qobject_cast<QLabel*>(control)) {
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->metaObject()->className()));
            names << control->accessibleName();
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && label->isVisible())
            QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    names.removeDuplicates();
    QVERIFY(names.contains("Figures") && names.contains("Export the plot as PNG or SVG"));
}

// A screen reader reads a label by its name; the heading's and the figures'
// texts are their descriptions, and change with each result.
void BoilmixPlotTest::figuresHaveAccessibleText()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QVERIFY(PressOk().isEmpty());
    suite::PlotWindow* plot = PlotOf(window_.get());
    const auto description = [plot](const QString& name) {
        for (QLabel* label : plot->findChildren<QLabel*>())
            if (label->accessibleName() == name && label->isVisible())
                return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description);
        return QString("<no label named %1>").arg(name);
    };
    QCOMPARE(description("Figures"), QString("T = 72.68 °C\np1 = 124.4 mmHg\np2 = 635.5 mmHg\n"));
    QCOMPARE(description("What the plot shows"), plot->Heading());

    SetText("Edit1", "0.2");
    QVERIFY(PressOk().isEmpty());
    QCOMPARE(description("Figures"), plot->Figures());
    QVERIFY(!plot->Figures().startsWith("T = 72.68"));
}

// Typing a name that ends in .svg (or .png) shows that file type's filter.
void BoilmixPlotTest::exportFilterFollowsTypedSuffix()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QPushButton* exportButton = nullptr;
    for (auto* button : PlotOf(window_.get())->findChildren<QPushButton*>())
        if (button->text() == "Export…") exportButton = button;
    QVERIFY(exportButton);
    QStringList filters;
    const auto seen = AnswerModals([&] { exportButton->click(); }, 0, [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QTest::keyClicks(dialog->focusWidget(), "plot.svg");
        filters << dialog->selectedNameFilter();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(dialog->focusWidget(), "PNG");
        filters << dialog->selectedNameFilter();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(filters, QStringList({"SVG drawing (*.svg)", "PNG image (*.png)"}));
    QVERIFY(suite::testing::Reactivate(window_.get()));
}

QTEST_MAIN(BoilmixPlotTest)
#include "test_boilmix_plot_window.moc"

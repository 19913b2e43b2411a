// transfit's plot: the fit of the set evaluated last, its deviations and its
// quality figures, against the model; the report stays as it was.

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "evaluation.h"
#include "fit_plot.h"
#include "modal_answer.h"
#include "plot_checks.h"
#include "transfit_form.h"
#include "transfit_main_window.h"
#include "window_fixture.h"
#include "window_under_test.h"

using suite::testing::AnswerModals;
using suite::testing::PlotOf;
using suite::testing::SeriesPoints;
using suite::testing::SeriesRuns;

// Each test opens the plot window, evaluates through the OK buttons and reads back what the charts
// show. init() gives every test its own folder and main window, so the state of one plot does not
// reach the next.
class TransfitPlotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void seriesAreTheModels();
    void reportIsUnchanged();
    void namesTheSetItShows();
    void failedOkLeavesThePlot();

private:
    /// Clicks "OK 1" or "OK 2" and answers the boxes; returns their texts.
    QStringList Click(const QString& button);
    QLineEdit* Field(const QString& name) const { return window_->findChild<QLineEdit*>(name); }

    // Members are destroyed in reverse order, so the window goes before the folder it writes to.
    std::unique_ptr<QTemporaryDir> folder_;
    QString previous_;
    std::unique_ptr<suite::ProgramWindow> window_;
};

void TransfitPlotTest::initTestCase()
{
    suite::testing::StartProgram("transfit");
    suite::testing::UseFreshSettings();
    // Saved once for the whole run, since every cleanup() returns to it.
    previous_ = QDir::currentPath();
}

void TransfitPlotTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    // The current folder is set before the window is made, because the reports are written under
    // relative names.
    QDir::setCurrent(folder_->path());
    window_ = transfit::MakeMainWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QVERIFY(transfit::testing::WindowUnderTest::FolderSettled(*window_));
}

void TransfitPlotTest::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    // Destroyed before the check below, which would otherwise find the main window still shown.
    window_.reset();
    suite::testing::VerifyNoWindowShown();
    QDir::setCurrent(previous_);
}

// The button goes by object name: "BitBtn1" is OK 1 and "BitBtn4" is OK 2. A box without text is
// listed by its title, so the number of entries equals the number of boxes.
QStringList TransfitPlotTest::Click(const QString& button)
{
    QStringList texts;
    for (const auto& seen : AnswerModals([&] { QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton); }))
        texts << (seen.text.isEmpty() ? seen.title : seen.text);
    (void)suite::testing::Reactivate(window_.get());
    return texts;
}

// The preset data set 1: its 29 rows as markers, the fitted curve from the
// smallest to the largest ω, ωg marked, each row's deviations of D and of
// ln D, the figures.
void TransfitPlotTest::seriesAreTheModels()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QCOMPARE(Click("BitBtn1").size(), 1);  // the Finish dialog
    const auto* form = window_->findChild<transfit::TransfitForm*>();
    QVERIFY(form);
    const transfit::FitPlot expected = transfit::MakeFitPlot(form->Evaluations(), 1);
    suite::PlotWindow* plot = PlotOf(window_.get());
    QVERIFY(plot->HasResult());
    const std::vector<QChart*> charts = plot->Charts();
    QCOMPARE(charts.size(), std::size_t{2});

    QVERIFY(SeriesPoints(charts[0], "measured D") == expected.measured);
    QCOMPARE(SeriesPoints(charts[0], "measured D").size(), std::size_t{29});
    QCOMPARE(SeriesPoints(charts[0], "measured D")[1], (suite::PlotPoint{0.1, 1.095e-11}));
    const std::vector<suite::Curve> fitted = SeriesRuns(charts[0], "fitted D");
    QVERIFY(fitted == expected.fitted);
    QCOMPARE(fitted.size(), std::size_t{1});
    QVERIFY(fitted.front().size() >= 200);
    QCOMPARE(fitted.front().front().x, 0.05);
    QCOMPARE(fitted.front().back().x, 0.4);
    const suite::Curve omegaG = SeriesPoints(charts[0], "ωg = 0.415");
    QVERIFY(omegaG.size() == 2 && omegaG[0].x == 0.415 && omegaG[1].x == 0.415);
    QVERIFY(SeriesPoints(charts[1], "deviation of D") == expected.dDeviations);
    QVERIFY(SeriesPoints(charts[1], "deviation of ln D") == expected.lnDeviations);
    // Row 1 (ω 0.05, D 1.064E-19) against the fit's 6.10637E-20, by an
    // independent least-squares fit (numpy): D is 74.24 % above it, ln D 1.27 % below.
    QCOMPARE(std::round(SeriesPoints(charts[1], "deviation of D")[0].y * 100) / 100, 74.24);
    QCOMPARE(std::round(SeriesPoints(charts[1], "deviation of ln D")[0].y * 100) / 100, -1.27);
    QCOMPARE(suite::testing::AxisTitles(charts[0]), (QStringList{"ω [-]", "D [cm²/s]"}));
    QCOMPARE(charts[0]->axes(Qt::Vertical).front()->type(), QAbstractAxis::AxisTypeLogValue);
    QCOMPARE(suite::testing::AxisTitles(charts[1]),
             (QStringList{"ω [-]", "deviation of D [%]", "deviation of ln D [%]"}));
    // Each deviation on its own vertical axis: ln D's are a hundred times smaller.
    for (QAbstractSeries* series : charts[1]->series()) {
        if (!series->name().startsWith("deviation of")) continue;
        QStringList vertical;
        for (QAbstractAxis* axis : series->attachedAxes())
            if (axis->orientation() == Qt::Vertical) vertical << axis->titleText();
        QCOMPARE(vertical, QStringList{series->name() + " [%]"});
    }

    QCOMPARE(plot->Figures(), QString::fromStdString(expected.figures));
    QVERIFY(plot->Figures().contains("R² of ln D: 0.998146"));
    QVERIFY(plot->Figures().contains("RMS deviation of D: 29.9681 %"));
    QVERIFY(plot->Figures().contains("RMS deviation of ln D: 1.2169 %"));
    QVERIFY(plot->Figures().contains("cond₂(X): 2.53255E+06"));
}

// No statistics go into the report: it is byte for byte the worked example's.
void TransfitPlotTest::reportIsUnchanged()
{
    // Opened first, so that the report is written while a plot is showing.
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QCOMPARE(Click("BitBtn1").size(), 1);
    QFile written("result_1.txt"), fixture(TRANSFIT_PRESET_REPORT);
    // Both files must open, or two empty reads would compare as equal.
    QVERIFY(written.open(QIODevice::ReadOnly) && fixture.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), fixture.readAll());
}

// Set 2 with the presets' D column: the plot names the set it shows, the
// last one evaluated.
void TransfitPlotTest::namesTheSetItShows()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QCOMPARE(Click("BitBtn1").size(), 1);
    QVERIFY(PlotOf(window_.get())->Heading().startsWith("Data set 1: 29 rows"));
    // Dconst and ωg of set 2 are locked until this is triggered.
    window_->Commands().unlock->trigger();
    // Copies the 29 filled rows from column 2 to column 3: Edit41 to Edit81, up to Edit69 to
    // Edit109.
    for (int row = 1; row <= 29; ++row)
        Field(QString("Edit%1").arg(80 + row))->setText(Field(QString("Edit%1").arg(40 + row))->text());
    Field("Edit125")->setText("7.99E-7");
    Field("Edit126")->setText("0.415");
    QCOMPARE(Click("BitBtn4").size(), 1);
    // The heading formats the numbers itself: 7.99E-7 as entered appears as 7.99e-07.
    QCOMPARE(PlotOf(window_.get())->Heading(), "Data set 2: 29 rows, Dconst = 7.99e-07 cm²/s, ωg = 0.415");
}

void TransfitPlotTest::failedOkLeavesThePlot()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QCOMPARE(Click("BitBtn1").size(), 1);
    // A copy of the points, so it still holds the old curve after the second click.
    const std::vector<suite::Curve> before = SeriesRuns(PlotOf(window_.get())->Charts()[0], "fitted D");
    // Edit41 is D in row 1 of set 1, so OK 1 meets a text that is no number.
    Field("Edit41")->setText("abc");
    QCOMPARE(Click("BitBtn1"), QStringList{"Input data is not correct!"});
    // A rejected evaluation leaves the last good result on show, curve and heading alike.
    QVERIFY(SeriesRuns(PlotOf(window_.get())->Charts()[0], "fitted D") == before);
    QVERIFY(PlotOf(window_.get())->Heading().startsWith("Data set 1"));
}

QTEST_MAIN(TransfitPlotTest)
#include "test_transfit_plot_window.moc"

// freevol's plot: D and D1 over ω1 at the window's parameters, the rows as
// markers, gaps where the model has no value, against the model.

#include <QApplication>
#include <QChart>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "diffusion_plot.h"
#include "freevol_document.h"
#include "freevol_main_window.h"
#include "modal_answer.h"
#include "plot_checks.h"
#include "window_fixture.h"

using suite::testing::AnswerModals;
using suite::testing::PlotOf;
using suite::testing::SeriesPoints;
using suite::testing::SeriesRuns;

namespace {

/// The window's twelve preset rows with their results, as the model gives them.
std::vector<suite::PlotPoint> PresetRows(const freevol::FreeVolumeParams& p)
{
    std::vector<suite::PlotPoint> rows;
    for (double omega1 : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7})
        rows.push_back({omega1, freevol::MutualDiffusion(p, omega1)});
    return rows;
}

}  // namespace

class FreevolPlotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void seriesAreTheModels();
    void followsOkWithoutTakingTheFocus();
    void overflowingRowLeavesThePlot();

private:
    QList<suite::testing::ModalSeen> PressOk();
    QLineEdit* Field(const QString& name) const { return window_->findChild<QLineEdit*>(name); }

    std::unique_ptr<suite::ProgramWindow> window_;
};

void FreevolPlotTest::initTestCase()
{
    suite::testing::StartProgram("freevol");
    suite::testing::UseFreshSettings();
}

void FreevolPlotTest::init()
{
    window_ = freevol::MakeMainWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void FreevolPlotTest::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    window_.reset();
    suite::testing::VerifyNoWindowShown();
}

QList<suite::testing::ModalSeen> FreevolPlotTest::PressOk()
{
    Field("Edit11")->setFocus();
    const auto seen = AnswerModals([&] { QTest::keyClick(Field("Edit11"), Qt::Key_Return); });
    if (!seen.isEmpty()) (void)suite::testing::Reactivate(window_.get());
    return seen;
}

// At 50 °C the model has no value below ω1 = 0.01 (no free volume, an
// overflow, an underflow to 0), nor D at ω1 = 1: gaps, and no box.
void FreevolPlotTest::seriesAreTheModels()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QVERIFY(PressOk().isEmpty());
    freevol::FreeVolumeParams p = freevol::WorkedExample();
    const freevol::DiffusionPlot expected = freevol::MakeDiffusionPlot(p, PresetRows(p));
    const std::vector<QChart*> charts = PlotOf(window_.get())->Charts();
    QCOMPARE(charts.size(), std::size_t{1});
    QVERIFY(SeriesRuns(charts[0], "D") == expected.D);
    QVERIFY(SeriesRuns(charts[0], "D1 (solvent self-diffusion)") == expected.D1);
    QVERIFY(SeriesPoints(charts[0], "rows") == expected.rows);
    QCOMPARE(expected.rows.size(), std::size_t{12});
    QVERIFY(suite::PointCount(expected.D) >= 190);
    QCOMPARE(expected.D.front().front().x, 0.01);

    auto* y = qobject_cast<QLogValueAxis*>(charts[0]->axes(Qt::Vertical).front());
    QVERIFY(y);
    QCOMPARE(y->titleText(), "D [cm²/s]");
    QCOMPARE(y->min(), freevol::MutualDiffusion(p, 0.05) / 10);
    // The top holds D1 too, 3.3E-05 at ω1 = 1, not only the rows' D.
    QCOMPARE(y->max(), expected.yMax);
    QCOMPARE(y->max(), 1e-4);
    QCOMPARE(suite::testing::AxisTitles(charts[0]).front(), "ω1 [-]");
    QVERIFY(PlotOf(window_.get())->Figures().contains("0.0500    1.064E-19"));
}

void FreevolPlotTest::followsOkWithoutTakingTheFocus()
{
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    Field("Edit11")->setText("60.0");
    QVERIFY(PressOk().isEmpty());
    QVERIFY(PlotOf(window_.get())->Heading().endsWith("T = 60.0 °C"));
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QCOMPARE(QApplication::focusWidget(), Field("Edit11"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    QCOMPARE(Field("Edit11")->text(), "60.05");
}

// A row whose D overflows (ω1 0.005) fails OK with the window's box; the
// plot keeps the last result.
void FreevolPlotTest::overflowingRowLeavesThePlot()
{
    QVERIFY(PressOk().isEmpty());
    QVERIFY(suite::testing::PressF9ForPlot(window_.get()));
    const std::vector<suite::Curve> before = SeriesRuns(PlotOf(window_.get())->Charts()[0], "D");
    Field("Edit24")->setText("0.005");
    QCOMPARE(PressOk().size(), 1);
    QVERIFY(SeriesRuns(PlotOf(window_.get())->Charts()[0], "D") == before);
    QCOMPARE(SeriesPoints(PlotOf(window_.get())->Charts()[0], "rows").size(), std::size_t{12});
}

QTEST_MAIN(FreevolPlotTest)
#include "test_freevol_plot_window.moc"

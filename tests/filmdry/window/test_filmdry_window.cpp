// The filmdry window: Compute against the model, Cancel, a failed run, the
// warnings beside the results, a bad field, the plot beside it, closing
// during a run, documents and the questions before work is lost, and the
// names a screen reader reads.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <cstring>

#include "drying_plot.h"
#include "drying_runner.h"
#include "drying_summary.h"
#include "field_input.h"
#include "field_marks.h"
#include "filmdry_document.h"
#include "filmdry_fields.h"
#include "filmdry_form.h"
#include "filmdry_main_window.h"
#include "main_window_steps.h"
#include "named_materials.h"
#include "plot_checks.h"
#include "screen_reader.h"
#include "window_fixture.h"

using namespace suite::testing;

Q_DECLARE_METATYPE(filmdry::DryingParams)
Q_DECLARE_METATYPE(filmdry::DryingResult)

namespace {

const QString kExample = SUITE_EXAMPLES_DIR "/worked-example.filmdry";
const QStringList kResults = {"dryTime", "omega1End", "residualEnd", "thicknessEnd"};

/// Every key's text as New leaves it: the worked example's, and no names,
/// no coating line and no zones.
suite::document::Texts WindowPresets()
{
    suite::document::Texts presets = filmdry::PresetTexts();
    presets["solvent_name"] = {""};
    presets["polymer_name"] = {""};
    for (const suite::document::KeySpec& key : filmdry::DocumentSchema().keys)
        if (key.format > 1) presets[std::string(key.path)] = {""};
    for (std::size_t zone = 1; zone <= filmdry::kMaxZones; ++zone)
        for (const filmdry::FieldRow& key : filmdry::kZoneFields) presets[filmdry::ZonePath(zone, key.key)] = {""};
    return presets;
}

/// The shipped property data, as the window reads them.
const suite::data::PropertyData& ShippedData()
{
    static const suite::data::PropertyData data =
        suite::data::LoadFiles(qEnvironmentVariable("SOLVENTSUITE_DATA").toStdString() + "/properties.toml", "").data;
    return data;
}

/// The keys of the Solvent and the Polymer and pair groups: what a name fills.
QStringList MaterialKeys()
{
    QStringList keys;
    for (const auto& group : {filmdry::SolventKeys(), filmdry::PolymerKeys(), filmdry::PairKeys()})
        for (const std::string& key : group) keys << QString::fromStdString(key);
    return keys;
}
/// A run's end is far enough for a hang to show, never for a real run.
constexpr int kHangCeilingMs = 30000;

/// The same double, bit for bit: a fuzzy compare would hide a different run.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// The run the command line makes of `params`: its dry time and its row at t_end.
filmdry::DryingResult ModelRun(const filmdry::DryingParams& params)
{
    const double end[] = {params.t_end};
    return filmdry::RunDrying(params, end);
}

/// The warnings' lines as the window shows them.
QString WarningLines(const std::vector<filmdry::DryingWarning>& warnings)
{
    QStringList lines;
    for (const filmdry::DryingWarning& warning : warnings) lines << "warning: " + QString::fromStdString(warning.text);
    return lines.join('\n');
}

}  // namespace

class TestFilmdryWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StartProgram("filmdry");
        UseFreshSettings();
        qRegisterMetaType<filmdry::DryingParams>();
        qRegisterMetaType<filmdry::DryingResult>();
    }
    void init() { OpenFreshMainWindow(window_, filmdry::MakeMainWindow); }
    void cleanup()
    {
        if (window_) WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
        CloseChecked(window_);
    }

    void computeGivesTheModelsRun_data();
    void computeGivesTheModelsRun();
    void cancelStopsALongRunAndKeepsTheResults();
    void closingDuringARunStopsIt();
    void closingAfterTheRunsEndBeforeItIsCollectedEndsTheProgram_data();
    void closingAfterTheRunsEndBeforeItIsCollectedEndsTheProgram();
    void failedRunClearsTheFiguresAndThePlot();
    void warningsShowBesideTheResults_data();
    void warningsShowBesideTheResults();
    void newDuringARunForgetsIt();
    void badFieldGivesOneBoxNamingIt_data();
    void badFieldGivesOneBoxNamingIt();
    void plotFollowsWithoutTakingTheFocus();
    void documentRoundTripKeepsEveryKey();
    void workedExampleOpensToPresets();
    void questionsBeforeLosingWork_data();
    void questionsBeforeLosingWork();
    void typedFieldsWithoutADocumentAreAskedFor();
    void everyFieldAndDisplayHasAName();
    void materialBoxesFillTheirGroups();
    void newAfterADocumentKeepsTheMaterialFieldsEditable();
    void newAndOpenEmptyThePlot_data();
    void newAndOpenEmptyThePlot();
    void failureShowsWholeBelowTheProgress();
    void resultsReadInTheTextColour();
    void plotAndMainWindowKeepClearOfEachOther_data();
    void plotAndMainWindowKeepClearOfEachOther();
    void chosenNamesMarkWhatTheDataLeave_data();
    void chosenNamesMarkWhatTheDataLeave();
    void editingAMarkedFieldClearsItsMark();
    void computeAsksOnceForTheMarks();
    void documentsRecordTheNames();
    void workedExampleBoxesNameItsSubstances();

private:
    filmdry::FilmdryForm* Form() const { return window_->findChild<filmdry::FilmdryForm*>(); }
    QLineEdit* Field(const char* name) const { return Form()->Field(name); }
    QString Status() const { return window_->findChild<QLabel*>("status")->text(); }
    /// Picks `name` in the box with the arrow keys, as a user would.
    void ChooseIn(const char* box, const QString& name);
    /// Enter in `field`, the run waited for; the boxes seen on the way.
    QList<ModalSeen> ComputeFrom(QLineEdit* field);
    /// Enter in `field`, the question before computing answered by Alt+A
    /// (compute anyway) or Escape; the boxes seen on the way.
    QList<ModalSeen> ComputeAnswering(QLineEdit* field, bool anyway);
    /// The keys whose fields are marked, in the groups' order.
    QStringList MarkedKeys() const;

    std::unique_ptr<suite::ProgramWindow> window_;
};

QList<ModalSeen> TestFilmdryWindow::ComputeFrom(QLineEdit* field)
{
    // A failed run's box comes when the run ends, not with the key.
    return WithAnswers(window_.get(), {}, [&] {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return !Form()->IsRunning(); }, kHangCeilingMs)) qWarning("the run hangs");
    });
}

QList<ModalSeen> TestFilmdryWindow::ComputeAnswering(QLineEdit* field, bool anyway)
{
    const QList<ModalSeen> seen = AnswerModals(
        [&] {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            if (!QTest::qWaitFor([&] { return !Form()->IsRunning(); }, kHangCeilingMs)) qWarning("the run hangs");
        },
        0,
        [anyway](QWidget* box) {
            if (!anyway) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // A mnemonic acts only once the box has the keyboard: on a busy
            // machine a press can come before and be lost, so it is pressed
            // again until the box closes.
            for (int press = 0; press < 5 && box->isVisible(); ++press) {
                if (!QTest::qWaitForWindowActive(box)) qWarning("the question is not active");
                QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
                if (QTest::qWaitFor([box] { return !box->isVisible(); }, 2000)) break;
            }
        });
    if (!Reactivate(window_.get())) qWarning("window not active again");
    return seen;
}

QStringList TestFilmdryWindow::MarkedKeys() const
{
    QStringList marked;
    for (const QString& key : MaterialKeys()) {
        const auto* label = Form()->findChild<QLabel*>(key + "Label");
        const bool signed_ = label->text().startsWith("◆ ");
        const bool tinted = Field(key.toUtf8().constData())->palette().color(QPalette::Base) == filmdry::FieldMarks::kTint;
        const bool said = !Field(key.toUtf8().constData())->accessibleDescription().isEmpty();
        if (signed_ != tinted || tinted != said) qWarning("the mark of %s is shown in part", qPrintable(key));
        if (signed_) marked << key;
    }
    return marked;
}

void TestFilmdryWindow::computeGivesTheModelsRun_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isothermal");

    // The worked example: toluene in polystyrene at 80 °C, dry after 344 s.
    QTest::newRow("worked example, t_end retyped") << "t_end" << "600" << false;
    QTest::newRow("hotter oven") << "t_air" << "100" << false;
    QTest::newRow("isothermal film, thinner") << "thickness" << "20" << true;
    QTest::newRow("never dry within t_end") << "target_omega1" << "0.001" << false;
}

void TestFilmdryWindow::computeGivesTheModelsRun()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, isothermal);
    if (isothermal) window_->findChild<QCheckBox*>("isothermalBox")->click();
    PutText(Field(key.toUtf8().constData()), text);
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    QVERIFY(ComputeFrom(Field(key.toUtf8().constData())).isEmpty());
    QCOMPARE(computed.size(), 1);

    filmdry::DryingParams params;
    params.isothermal = isothermal;
    params.*filmdry::FindNumberKey(key.toStdString()) = text.toDouble();
    const filmdry::DryingResult expected = ModelRun(params);
    const auto shown = computed.front().at(1).value<filmdry::DryingResult>();
    QCOMPARE(shown.status, filmdry::RunStatus::Completed);
    QCOMPARE(shown.dryTime.has_value(), expected.dryTime.has_value());
    if (expected.dryTime) QVERIFY(Same(*shown.dryTime, *expected.dryTime));
    const filmdry::DryingRow& end = shown.rows.back();
    const filmdry::DryingRow& expectedEnd = expected.rows.back();
    QCOMPARE(end.t, params.t_end);
    QVERIFY(Same(end.omega1Mean, expectedEnd.omega1Mean));
    QVERIFY(Same(end.residual, expectedEnd.residual));
    QVERIFY(Same(end.thickness, expectedEnd.thickness));

    const filmdry::DryingSummary summary = filmdry::Summarize(expected);
    QCOMPARE(FieldTexts(window_.get(), kResults),
             QStringList({QString::fromStdString(summary.dryTime), QString::fromStdString(summary.omega1Mean),
                          QString::fromStdString(summary.residual), QString::fromStdString(summary.thickness)}));
    QCOMPARE(window_->findChild<QProgressBar*>("progress")->value(), window_->findChild<QProgressBar*>("progress")->maximum());
    QVERIFY(window_->findChild<QPushButton*>("compute")->isEnabled());
}

// The worked example's run takes about 0.1 s of CPU even to t_end = 1e6 s;
// Escape comes within microseconds of its start, so the run is cancelled in
// its first steps. The ceiling only catches a run that never stops.
void TestFilmdryWindow::cancelStopsALongRunAndKeepsTheResults()
{
    QVERIFY(ComputeFrom(Field("t_end")).isEmpty());
    const QStringList before = FieldTexts(window_.get(), kResults);
    PutText(Field("t_end"), "1e6");
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    QTest::keyClick(Field("t_end"), Qt::Key_Return);
    QVERIFY(Form()->IsRunning());
    QVERIFY(!window_->findChild<QPushButton*>("compute")->isEnabled());
    QTest::keyClick(Field("t_end"), Qt::Key_1);  // keys still go where they should
    QCOMPARE(Field("t_end")->text(), "1e61");
    QTest::keyClick(Field("t_end"), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !Form()->IsRunning(); }, kHangCeilingMs));
    QCOMPARE(computed.size(), 0);
    QCOMPARE(FieldTexts(window_.get(), kResults), before);
    QVERIFY(window_->findChild<QLabel*>("status")->text().startsWith("Cancelled at "));
    QVERIFY(window_->findChild<QPushButton*>("compute")->isEnabled());
    QVERIFY(!window_->findChild<QPushButton*>("cancel")->isEnabled());
}

// The window goes at once, after the one question for the typed field; the
// run it started stops with it.
void TestFilmdryWindow::closingDuringARunStopsIt()
{
    PutText(Field("t_end"), "1e6");
    QTest::keyClick(Field("t_end"), Qt::Key_Return);
    QVERIFY(Form()->IsRunning());
    QCOMPARE(Boxes(WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); })).size(), 1);
    QVERIFY(!window_->isVisible());
    QVERIFY(!Form()->IsRunning());  // stopped at its next step, its thread joined
}

// The worker has ended and its end waits in the queue when the window
// closes: nothing of the run may show after the window has gone (the first
// run would open the plot, a failed one its box), or the program never ends.
void TestFilmdryWindow::closingAfterTheRunsEndBeforeItIsCollectedEndsTheProgram_data()
{
    QTest::addColumn<QString>("d0");
    QTest::addColumn<bool>("saved");

    // Unchanged, the window closes without a question; asked, the run's end
    // comes while the question waits.
    QTest::newRow("completed, the first run") << "" << false;
    QTest::newRow("failed (D0 = 1e30 loses the accuracy)") << "1e30" << true;
    QTest::newRow("failed, asked before closing") << "1e30" << false;
}

void TestFilmdryWindow::closingAfterTheRunsEndBeforeItIsCollectedEndsTheProgram()
{
    QFETCH(QString, d0);
    QFETCH(bool, saved);
    QTemporaryDir folder;
    if (!d0.isEmpty()) PutText(Field("d0"), d0);
    if (saved) QCOMPARE(SaveAsByKeys(window_.get(), folder.filePath("oven.filmdry")).size(), 0);
    const bool asked = !d0.isEmpty() && !saved;  // a typed field, in no document
    QTest::keyClick(Field("t_end"), Qt::Key_Return);
    QVERIFY(Form()->IsRunning());
    // Waited for without the event loop: its end is queued, not collected.
    Form()->findChild<QThread*>()->wait();

    const QList<ModalSeen> seen = Boxes(WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] {
        PressKey(window_.get(), Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::processEvents();  // the queued end, and whatever it would show
    }));
    QStringList texts;
    for (const ModalSeen& box : seen) texts << box.text;
    // Asked, the run's end may come while the question waits, and its box with it.
    if (asked)
        QCOMPARE(texts.last(), "Save the changes to “Untitled”?");
    else
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(" | ")));
    QVERIFY(!Form()->IsRunning());
    // No window left shown: the application quits on the last one's close.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    VerifyNoWindowShown();
}

// The run before's figures would read as the failed run's: they go, in the
// window and in the plot, and the failure stands in their place.
void TestFilmdryWindow::failedRunClearsTheFiguresAndThePlot()
{
    QVERIFY(ComputeFrom(Field("d0")).isEmpty());
    QVERIFY(PlotOf(window_.get()) && PlotOf(window_.get())->HasResult());

    // D0 = 1e30 cm²/s: the steps overshoot into negative solvent.
    PutText(Field("d0"), "1e30");
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    const QList<ModalSeen> seen = ComputeFrom(Field("d0"));
    const QString failure = Status();
    QVERIFY2(failure.startsWith("The run stopped at "), qPrintable(failure));
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0].text.startsWith(failure));
    QCOMPARE(computed.size(), 0);
    QCOMPARE(FieldTexts(window_.get(), kResults), QStringList(kResults.size(), QString()));
    suite::PlotWindow* plot = PlotOf(window_.get());
    QVERIFY(plot->isVisible());
    QVERIFY(!plot->HasResult());
    QVERIFY(plot->Charts().empty());
    QVERIFY2(plot->Heading().startsWith(failure), qPrintable(plot->Heading()));
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());

    // The next run that reaches t_end brings the figures and the curves back.
    PutText(Field("d0"), QString::fromStdString(filmdry::PresetTexts().at("d0").front()));
    QVERIFY(ComputeFrom(Field("d0")).isEmpty());
    QVERIFY(!Field("dryTime")->text().isEmpty());
    QVERIFY(plot->HasResult());
    // New empties the figures, and the plot with them.
    WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QVERIFY(Field("dryTime")->text().isEmpty());
    QVERIFY(!plot->HasResult());
    QCOMPARE(plot->Heading(), "No result yet: press Compute in the main window to see its plot here.");
}

void TestFilmdryWindow::warningsShowBesideTheResults_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("shown");

    // The texts are the test's own: the window shows whatever the model says.
    QTest::newRow("completed: its own replace the earlier")
        << int(filmdry::RunStatus::Completed) << QStringList{"first of this run", "second of this run"}
        << "warning: first of this run\nwarning: second of this run";
    QTest::newRow("completed without any: none") << int(filmdry::RunStatus::Completed) << QStringList{} << "";
    QTest::newRow("failed: those met before it stopped")
        << int(filmdry::RunStatus::Failed) << QStringList{"met before it stopped"} << "warning: met before it stopped";
    QTest::newRow("cancelled: the figures shown keep theirs")
        << int(filmdry::RunStatus::Cancelled) << QStringList{"of the cancelled run"} << "warning: of the earlier run";
}

// The model fills the warnings; here a run's end as the runner reports it,
// with warnings of the test's own, goes to the window's own handler.
void TestFilmdryWindow::warningsShowBesideTheResults()
{
    QFETCH(int, status);
    QFETCH(QStringList, warnings);
    QFETCH(QString, shown);
    auto* runner = Form()->findChild<filmdry::DryingRunner*>();
    auto* display = window_->findChild<QLabel*>("warnings");
    QVERIFY(runner && display);
    const filmdry::DryingParams params;
    filmdry::DryingResult earlier = ModelRun(params);
    earlier.warnings = {{1.5, "of the earlier run"}};
    emit runner->Finished(params, earlier);
    QCOMPARE(display->text(), "warning: of the earlier run");

    filmdry::DryingResult result = ModelRun(params);
    result.status = filmdry::RunStatus(status);
    if (result.status != filmdry::RunStatus::Completed) {
        result.reached = 12.5;
        result.failure = "the test's reason";
    }
    for (const QString& text : warnings) result.warnings.push_back({2.5, text.toStdString()});
    WithAnswers(window_.get(), {}, [&] { emit runner->Finished(params, result); });
    QCOMPARE(display->text(), shown);
    QCOMPARE(display->accessibleName(), "Run warnings");

    // The next run shows its own, whatever the model says of it.
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    QVERIFY(ComputeFrom(Field("t_end")).isEmpty());
    QCOMPARE(computed.size(), 1);
    QCOMPARE(display->text(), WarningLines(computed.front().at(1).value<filmdry::DryingResult>().warnings));
    QVERIFY(!display->text().contains("of the"));
}

// The run belongs to the texts before: New cancels it (within microseconds
// of its start, as Cancel above), and it says nothing when it stops.
void TestFilmdryWindow::newDuringARunForgetsIt()
{
    PutText(Field("t_end"), "1e6");
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    QTest::keyClick(Field("t_end"), Qt::Key_Return);
    QVERIFY(Form()->IsRunning());
    WithAnswers(window_.get(), Pressing(QMessageBox::Discard),
                [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QCOMPARE(ShownTexts(*window_), WindowPresets());
    QVERIFY(QTest::qWaitFor([&] { return !Form()->IsRunning(); }, kHangCeilingMs));
    QCOMPARE(computed.size(), 0);
    QCOMPARE(FieldTexts(window_.get(), kResults), QStringList(kResults.size(), QString()));
    QCOMPARE(window_->findChild<QLabel*>("status")->text(), QString());
    QVERIFY(window_->findChild<QPushButton*>("compute")->isEnabled());
}

void TestFilmdryWindow::badFieldGivesOneBoxNamingIt_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("not a number") << "thickness" << "abc" << "Wet thickness [µm]: “abc” is not a number.";
    QTest::newRow("empty") << "k_gas" << "" << "Mass transfer kG [cm/s]: “” is not a number.";
    QTest::newRow("out of its domain") << "thickness" << "-5" << "thickness must be greater than 0 (it is -5)";
    QTest::newRow("t_end zero") << "t_end" << "0" << "t_end must be greater than 0 (it is 0)";
}

void TestFilmdryWindow::badFieldGivesOneBoxNamingIt()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, message);
    PutText(Field(key.toUtf8().constData()), text);
    const QList<ModalSeen> seen = ComputeFrom(Field(key.toUtf8().constData()));
    VerifyOneBox(seen, "Filmdry", message, QMessageBox::Critical);
    QVERIFY(!Form()->IsRunning());
    QCOMPARE(FieldTexts(window_.get(), kResults), QStringList(kResults.size(), QString()));
}

void TestFilmdryWindow::plotFollowsWithoutTakingTheFocus()
{
    // The first run opens the plot beside the window.
    QVERIFY(ComputeFrom(Field("t_air")).isEmpty());
    QVERIFY(PlotOf(window_.get()) && PlotOf(window_.get())->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QCOMPARE(QApplication::focusWidget(), Field("t_air"));
    QVERIFY(PlotOf(window_.get())->Heading().startsWith("Drying at 80 °C"));
    // Its charts are the model's series of the same run.
    const filmdry::DryingParams params;
    const filmdry::PlotTimes times = filmdry::MakePlotTimes(params.t_end);
    const filmdry::DryingPlot expected =
        filmdry::MakeDryingPlot(params, filmdry::RunDrying(params, times.rows, times.profiles));
    const std::vector<QChart*> charts = PlotOf(window_.get())->Charts();
    QCOMPARE(charts.size(), std::size_t{4});
    QVERIFY(SeriesPoints(charts[0], "mean ω1") == expected.omega1Mean);
    QVERIFY(SeriesPoints(charts[0], "film temperature") == expected.T);
    QVERIFY(SeriesPoints(charts[0], "dry time").front().x == *expected.dryTime);
    QVERIFY(SeriesPoints(charts[1], "blister margin") == expected.blisterMargin);
    QVERIFY(SeriesPoints(charts[2], "thickness") == expected.thickness);
    QVERIFY(SeriesPoints(charts[3], "t = 600 s") == expected.profiles.back().omega1);
    QCOMPARE(AxisTitles(charts[0]), QStringList({"t [s]", "mean ω1 [-]", "T [°C]"}));
    QVERIFY(PlotOf(window_.get())->Figures().contains("Dry time [s]: " + Field("dryTime")->text()));

    PutText(Field("t_air"), "90");
    QVERIFY(ComputeFrom(Field("t_air")).isEmpty());
    QVERIFY(PlotOf(window_.get())->Heading().startsWith("Drying at 90 °C"));
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QCOMPARE(QApplication::focusWidget(), Field("t_air"));

    // F9 closes it; a run does not open it again, F9 does.
    QTest::keyClick(window_.get(), Qt::Key_F9);
    QTRY_VERIFY(!PlotOf(window_.get())->isVisible());
    QVERIFY(ComputeFrom(Field("t_air")).isEmpty());
    QVERIFY(!PlotOf(window_.get())->isVisible());
    QVERIFY(PressF9ForPlot(window_.get()));
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
}

void TestFilmdryWindow::documentRoundTripKeepsEveryKey()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("oven.filmdry");
    PutText(Field("t_air"), "95.50");
    PutText(Field("p1_air"), "1e-3");
    window_->findChild<QCheckBox*>("isothermalBox")->click();
    auto* model = window_->findChild<QComboBox*>("d_modelBox");
    model->setFocus();
    QTest::keyClick(model, Qt::Key_Down);
    QCOMPARE(model->currentText(), "Constant");
    const suite::document::Texts before = ShownTexts(*window_);
    QCOMPARE(before.at("isothermal").front(), "true");
    QCOMPARE(before.at("d_model").front(), "constant");
    QCOMPARE(before.at("t_air").front(), "95.50");

    QCOMPARE(SaveAsByKeys(window_.get(), path).size(), 0);
    QCOMPARE(window_->windowTitle(), "oven.filmdry — Filmdry");
    WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QCOMPARE(ShownTexts(*window_), WindowPresets());
    QVERIFY(!window_->findChild<QCheckBox*>("isothermalBox")->isChecked());
    QCOMPARE(model->currentText(), "Free volume");

    QVERIFY(OpenByKeys(window_.get(), path).isEmpty());
    QCOMPARE(ShownTexts(*window_), before);
    QVERIFY(window_->findChild<QCheckBox*>("isothermalBox")->isChecked());
    QCOMPARE(model->currentText(), "Constant");
    QCOMPARE(window_->windowTitle(), "oven.filmdry — Filmdry");

    // Dropped, and named on the command line, it opens the same.
    WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    DropFile(window_.get(), path);
    QCOMPARE(ShownTexts(*window_), before);
    const auto started = filmdry::MakeMainWindow();
    started->OpenAtStart(path);
    QCOMPARE(ShownTexts(*started), before);
    QVERIFY(started->findChild<QCheckBox*>("isothermalBox")->isChecked());
}

void TestFilmdryWindow::workedExampleOpensToPresets()
{
    QVERIFY(ComputeFrom(Field("m1")).isEmpty());
    QVERIFY(OpenByKeys(window_.get(), kExample).isEmpty());
    QCOMPARE(ShownTexts(*window_), WindowPresets());
    QCOMPARE(FieldTexts(window_.get(), kResults), QStringList(kResults.size(), QString()));
}

void TestFilmdryWindow::questionsBeforeLosingWork_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    QTest::newRow("Cancel keeps the window") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("Discard closes unsaved") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("Save saves and closes") << int(QMessageBox::Save) << true << true;
}

void TestFilmdryWindow::questionsBeforeLosingWork()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    QTemporaryDir folder;
    const QString path = folder.filePath("oven.filmdry");
    QCOMPARE(SaveAsByKeys(window_.get(), path).size(), 0);
    // Unchanged, nothing is asked.
    QVERIFY(Boxes(WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); }))
                .isEmpty());
    QVERIFY(OpenByKeys(window_.get(), path).isEmpty());
    // The check box counts as a change, as a typed field does.
    window_->findChild<QCheckBox*>("isothermalBox")->click();
    QCOMPARE(window_->windowTitle(), "oven.filmdry* — Filmdry");

    const QList<ModalSeen> seen = Boxes(WithAnswers(
        window_.get(), Pressing(QMessageBox::StandardButton(answer)), [&] { window_->close(); }));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, "Save the changes to “oven.filmdry”?");
    QCOMPARE(window_->isVisible(), !closes);
    const auto reopened = filmdry::MakeMainWindow();
    reopened->OpenAtStart(path);
    QCOMPARE(reopened->findChild<QCheckBox*>("isothermalBox")->isChecked(), saved);
}

void TestFilmdryWindow::typedFieldsWithoutADocumentAreAskedFor()
{
    // Every field is input from the start, so a typed one is work even before
    // there is a document to save it in.
    PutText(Field("thickness"), "80");
    const QList<ModalSeen> seen = Boxes(
        WithAnswers(window_.get(), Pressing(QMessageBox::Cancel), [&] { window_->close(); }));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, "Save the changes to “Untitled”?");
    QVERIFY(window_->isVisible());
    QCOMPARE(Field("thickness")->text(), "80");
    // Typed back to the preset, nothing is left to lose.
    PutText(Field("thickness"), QString::fromStdString(filmdry::PresetTexts().at("thickness").front()));
    QVERIFY(Boxes(WithAnswers(window_.get(), {}, [&] { window_->close(); })).isEmpty());
    QVERIFY(!window_->isVisible());
}

void TestFilmdryWindow::everyFieldAndDisplayHasAName()
{
    // Every control a user reaches or reads: its name is its own.
    QStringList names;
    for (QWidget* control : window_->findChildren<QWidget*>()) {
        if (!control->isVisible() || !(qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control) ||
                                       qobject_cast<QComboBox*>(control) || qobject_cast<QProgressBar*>(control)))
            continue;
        // A table's own parts (its corner) are read through the table.
        if (qobject_cast<QAbstractItemView*>(control->parentWidget())) continue;
        const QString name = ScreenReader::NameOf(window_.get(), control->objectName());
        QVERIFY2(!name.isEmpty() && !name.startsWith("<"), qPrintable(control->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
    }
    // fields (and the coating line's), results, check box, combo boxes (the D model, the solvent and the
    // polymer), progress, buttons (and the zones' two and the search's)
    QCOMPARE(names.size(), 38 + 6 + 8 + 1 + 3 + 1 + 3 + 3);
    QCOMPARE(ScreenReader::NameOf(window_.get(), "thickness"), "Wet thickness [µm]");
    QCOMPARE(ScreenReader::NameOf(window_.get(), "dryTime"), "Dry time [s]");
    // A combo box's name is its item, on Linux: its label comes by the label's relation.
    QCOMPARE(ScreenReader::LabelOf(window_.get(), "d_modelBox"), "D model");
    QCOMPARE(ScreenReader::NameOf(window_.get(), "status"), "Run status");
}


void TestFilmdryWindow::ChooseIn(const char* box, const QString& name)
{
    auto* combo = Form()->findChild<QComboBox*>(box);
    QTRY_VERIFY(combo->isEnabled());
    // In the open list, so that the names on the way fill nothing.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < combo->count() && list->currentIndex().data().toString() != name; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentText(), name);
}

// Toluene in poly(vinyl acetate): the solvent's values, then the polymer's
// with the pair's; then in polystyrene, whose pair has χ's range, and back:
// the range goes with its χ.
void TestFilmdryWindow::materialBoxesFillTheirGroups()
{
    QTemporaryDir folder;
    QVERIFY(SaveAsByKeys(window_.get(), folder.filePath("mine.filmdry")).isEmpty());
    ChooseIn("solventName", "toluene");
    QCOMPARE(Field("antoine_a")->text(), QString("6.92553"));
    QCOMPARE(Field("rho_s")->text(), QString("0.8623"));
    QCOMPARE(Field("v1_star")->text(), QString("0.917"));
    QCOMPARE(Field("chi")->text(), QString("0.354"));  // no polymer named yet: the pair's fields stay
    QVERIFY2(window_->windowTitle().startsWith("mine.filmdry* — "), qPrintable(window_->windowTitle()));

    ChooseIn("polymerName", "poly(vinyl acetate)");
    QCOMPARE(Field("v2_star")->text(), QString("0.728"));
    QCOMPARE(Field("k22_minus_tg2")->text(), QString("-258.2"));
    QCOMPARE(Field("chi")->text(), QString("0.5"));
    QCOMPARE(Field("d0")->text(), QString("4.82e-4"));
    QCOMPARE(Field("rho_p")->text(), QString("1.19"));
    QVERIFY(!Field("m2j")->text().isEmpty() && Field("m2j")->text() != "163.6");
    QCOMPARE(Field("chi_tmin")->text(), QString());

    ChooseIn("polymerName", "polystyrene");
    QCOMPARE(Field("chi")->text(), QString("0.40"));
    QCOMPARE(Field("chi_tmin")->text(), QString("22"));
    QCOMPARE(Field("chi_tmax")->text(), QString("22"));
    QCOMPARE(Field("chi_phi2_min")->text(), QString("0.2"));
    QCOMPARE(Field("chi_phi2_max")->text(), QString("0.6"));
    ChooseIn("polymerName", "poly(vinyl acetate)");
    for (const char* key : {"chi_tmin", "chi_tmax", "chi_phi2_min", "chi_phi2_max"})
        QCOMPARE(Field(key)->text(), QString());

    // The data fill every key of toluene in PVAc: the run asks nothing.
    QVERIFY(ComputeFrom(Field("t_air")).isEmpty());
    QVERIFY(!Field("dryTime")->text().isEmpty());
}

// A document with its own constants, then New: the constants' fields take
// keys as they did before the document.
void TestFilmdryWindow::newAfterADocumentKeepsTheMaterialFieldsEditable()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("own.filmdry");
    PutText(Field("m1"), "78.11");
    PutText(Field("chi"), "0.4");
    QVERIFY(SaveAsByKeys(window_.get(), path).isEmpty());
    WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QVERIFY(OpenByKeys(window_.get(), path).isEmpty());
    WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });

    const QStringList keys = MaterialKeys();
    QCOMPARE(keys.size(), 19);
    for (const QString& key : keys) {
        QLineEdit* field = Field(key.toUtf8().constData());
        TypeOver(field, "1.5");
        QVERIFY2(field->isEnabled() && field->text() == "1.5", qPrintable(key));
    }
}

// The plot shows the run of the texts before no longer once they are gone.
void TestFilmdryWindow::newAndOpenEmptyThePlot_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("New") << false;
    QTest::newRow("Open") << true;
}

void TestFilmdryWindow::newAndOpenEmptyThePlot()
{
    QFETCH(bool, open);
    QVERIFY(ComputeFrom(Field("t_end")).isEmpty());
    suite::PlotWindow* plot = PlotOf(window_.get());
    QVERIFY(plot && plot->HasResult());
    if (open)
        QVERIFY(OpenByKeys(window_.get(), kExample).isEmpty());
    else
        WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QVERIFY(plot->isVisible());
    QVERIFY(!plot->HasResult());
    QVERIFY(plot->Charts().empty());
    QCOMPARE(plot->Heading(), "No result yet: press Compute in the main window to see its plot here.");
}

// A failure's text is long: wrapped whole below the progress bar, clear of
// it and of the buttons.
void TestFilmdryWindow::failureShowsWholeBelowTheProgress()
{
    PutText(Field("d0"), "1e30");  // the steps overshoot into negative solvent
    QCOMPARE(ComputeFrom(Field("d0")).size(), 1);
    auto* status = window_->findChild<QLabel*>("status");
    QVERIFY2(status->text().size() > 120, qPrintable(status->text()));
    QVERIFY(status->isVisible());
    QVERIFY(status->height() >= status->heightForWidth(status->width()));
    const auto inForm = [&](const QWidget* widget) { return QRect(widget->mapTo(Form(), QPoint(0, 0)), widget->size()); };
    const QRect text = inForm(status);
    QVERIFY(!text.intersects(inForm(window_->findChild<QProgressBar*>("progress"))));
    QVERIFY(!text.intersects(inForm(window_->findChild<QPushButton*>("compute"))));
    // Shown whole, not scrolled out of sight.
    const QWidget* viewport = window_->findChild<QScrollArea*>("runText")->viewport();
    QVERIFY(QRect(QPoint(0, 0), viewport->size()).contains(QRect(status->mapTo(viewport, QPoint(0, 0)), status->size())));
}

// The figures are no error: they read in the window's text colour.
void TestFilmdryWindow::resultsReadInTheTextColour()
{
    QVERIFY(ComputeFrom(Field("t_end")).isEmpty());
    const QColor text = Form()->palette().color(QPalette::WindowText);
    for (const QString& name : kResults) {
        const QLineEdit* display = Field(name.toUtf8().constData());
        QVERIFY(!display->text().isEmpty());
        QCOMPARE(display->palette().color(QPalette::Active, QPalette::Text), text);
        QCOMPARE(display->palette().color(QPalette::Inactive, QPalette::Text), text);
    }
}

// The main window's frame is 924 x 607, the plot's least with a run's
// charts and figures 479 x 491: ctest runs this test on each of these
// screens, and a row on any other skips.
void TestFilmdryWindow::plotAndMainWindowKeepClearOfEachOther_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("room");

    QTest::newRow("1920 x 1080: beside") << QSize(1920, 1080) << true;
    QTest::newRow("1440 x 900: the main window moves left, the plot right") << QSize(1440, 900) << true;
    QTest::newRow("1280 x 1300: the main window moves up, the plot below") << QSize(1280, 1300) << true;
    QTest::newRow("1366 x 768: no room; the plot waits for F9") << QSize(1366, 768) << false;
}

void TestFilmdryWindow::plotAndMainWindowKeepClearOfEachOther()
{
    QFETCH(QSize, screen);
    QFETCH(bool, room);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (available.size() != screen) QSKIP("a row for another screen");
    QVERIFY(available.contains(window_->frameGeometry()));
    QVERIFY(ComputeFrom(Field("t_air")).isEmpty());
    suite::PlotWindow* plot = PlotOf(window_.get());
    if (room) {
        QVERIFY(plot && plot->isVisible());
        QVERIFY(available.contains(window_->frameGeometry()));
        QVERIFY(available.contains(plot->frameGeometry()));
        QVERIFY(!plot->frameGeometry().intersects(window_->frameGeometry()));
        QVERIFY(plot->width() >= plot->minimumSizeHint().width() && plot->height() >= plot->minimumSizeHint().height());
        QTRY_COMPARE(QApplication::activeWindow(), window_.get());
        QCOMPARE(QApplication::focusWidget(), Field("t_air"));
    } else {
        QVERIFY(!plot || !plot->isVisible());
        QVERIFY2(Status().endsWith("View > Plot (F9) opens it over."), qPrintable(Status()));
        QVERIFY(PressF9ForPlot(window_.get()));
        QVERIFY(PlotOf(window_.get())->HasResult());
    }
}

void TestFilmdryWindow::chosenNamesMarkWhatTheDataLeave_data()
{
    QTest::addColumn<QString>("solvent");  ///< empty: none chosen
    QTest::addColumn<QString>("polymer");
    QTest::addColumn<QString>("note");

    // What the shipped rows hold: toluene lacks none of its keys, PVAc none,
    // polystyrene its density; the pairs of toluene with either have all of
    // theirs. The note lists the keys in the fields' order.
    QTest::newRow("a solvent: the pair's keys stay the worked example's")
        << "toluene" << "" << "◆ Still the worked example's: m2j, chi, d0, e.";
    QTest::newRow("a polymer: the pair's keys")
        << "" << "poly(vinyl acetate)" << "◆ Still the worked example's: m2j, chi, d0, e.";
    QTest::newRow("a polymer without a density")
        << "" << "polystyrene" << "◆ Still the worked example's: m2j, rho_p, chi, d0, e.";
    QTest::newRow("both, with their pair")
        << "toluene" << "polystyrene" << "◆ Still the worked example's: rho_p.";
}

// The marked keys are those of the chosen groups that the model's filling leaves out.
void TestFilmdryWindow::chosenNamesMarkWhatTheDataLeave()
{
    QFETCH(QString, solvent);
    QFETCH(QString, polymer);
    QFETCH(QString, note);
    const suite::data::PropertyData& data = ShippedData();
    const suite::data::Row* solventRow = nullptr;
    const suite::data::Row* polymerRow = nullptr;
    suite::document::Texts filled;
    if (!solvent.isEmpty()) {
        ChooseIn("solventName", solvent);
        solventRow = &suite::data::FindSolvent(data, solvent.toStdString());
        filled.merge(filmdry::SolventTexts(*solventRow));
    }
    if (!polymer.isEmpty()) {
        ChooseIn("polymerName", polymer);
        polymerRow = &suite::data::FindPolymer(data, polymer.toStdString());
        filled.merge(filmdry::PolymerTexts(*polymerRow));
    }
    if (solventRow && polymerRow) filled.merge(filmdry::PairTexts(data, *solventRow, *polymerRow));
    QStringList expected;
    std::vector<std::vector<std::string>> groups{filmdry::PairKeys()};
    if (solventRow) groups.push_back(filmdry::SolventKeys());
    if (polymerRow) groups.push_back(filmdry::PolymerKeys());
    for (const QString& key : MaterialKeys())
        for (const auto& group : groups)
            if (std::count(group.begin(), group.end(), key.toStdString()) && !filled.count(key.toStdString()))
                expected << key;
    QCOMPARE(MarkedKeys(), expected);
    auto* shown = window_->findChild<QLabel*>("marksNote");
    QCOMPARE(shown->text(), note);
    QVERIFY(shown->isVisible());
    // New and Open start with nothing marked.
    WithAnswers(window_.get(), Pressing(QMessageBox::Discard),
                [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QVERIFY(MarkedKeys().isEmpty());
    QVERIFY(!shown->isVisible());
}

void TestFilmdryWindow::editingAMarkedFieldClearsItsMark()
{
    ChooseIn("polymerName", "polystyrene");
    QVERIFY(MarkedKeys().contains("chi") && MarkedKeys().contains("rho_p"));
    PutText(Field("chi"), "0.45");
    QVERIFY(!MarkedKeys().contains("chi"));
    QVERIFY(MarkedKeys().contains("rho_p"));
    const QString note = window_->findChild<QLabel*>("marksNote")->text();
    QVERIFY2(!note.contains("chi") && note.contains("rho_p"), qPrintable(note));
    // Choosing the solvent refills the pair: chi, the user's now, is marked again
    // when the data lack the pair's χ, and left alone when they fill it.
    ChooseIn("solventName", "toluene");
    QCOMPARE(Field("chi")->text() == "0.45", MarkedKeys().contains("chi"));
}

void TestFilmdryWindow::computeAsksOnceForTheMarks()
{
    ChooseIn("solventName", "toluene");
    // Escape keeps the figures empty and asks again at the next Enter.
    QList<ModalSeen> seen = ComputeAnswering(Field("t_end"), false);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text,
             "Some fields were not filled from the property data for the names chosen.\n"
             "◆ Still the worked example's: m2j, chi, d0, e.\nCompute with these values anyway?");
    QVERIFY(Field("dryTime")->text().isEmpty());
    QCOMPARE(ComputeAnswering(Field("t_end"), true).size(), 1);
    QVERIFY(!Field("dryTime")->text().isEmpty());
    // Once agreed, not again for the same marks.
    QVERIFY(ComputeFrom(Field("t_end")).isEmpty());
    // Another name marks anew and asks anew; fields typed by hand ask nothing.
    ChooseIn("polymerName", "polystyrene");
    QCOMPARE(ComputeAnswering(Field("t_end"), false).size(), 1);
    for (const QString& key : MarkedKeys())
        PutText(Field(key.toUtf8().constData()), Field(key.toUtf8().constData())->text());
    QVERIFY(MarkedKeys().isEmpty());
    QVERIFY(ComputeFrom(Field("t_end")).isEmpty());
}

void TestFilmdryWindow::documentsRecordTheNames()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("named.filmdry");
    ChooseIn("solventName", "toluene");
    ChooseIn("polymerName", "poly(vinyl acetate)");
    auto* solventBox = Form()->findChild<QComboBox*>("solventName");
    auto* polymerBox = Form()->findChild<QComboBox*>("polymerName");
    QCOMPARE(polymerBox->currentText(), "poly(vinyl acetate)");
    QVERIFY(SaveAsByKeys(window_.get(), path).isEmpty());
    const suite::document::Texts saved = suite::document::Load(filmdry::DocumentSchema(), path.toStdString());
    QCOMPARE(saved.at("solvent_name").front(), "toluene");
    QCOMPARE(saved.at("polymer_name").front(), "poly(vinyl acetate)");

    // Without names, a document holds none.
    WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QCOMPARE(solventBox->currentText(), "toluene (worked example)");
    const QString unnamed = folder.filePath("unnamed.filmdry");
    QVERIFY(SaveAsByKeys(window_.get(), unnamed).isEmpty());
    const suite::document::Texts none = suite::document::Load(filmdry::DocumentSchema(), unnamed.toStdString());
    QVERIFY(!none.count("solvent_name") && !none.count("polymer_name"));
    QVERIFY(!window_->windowTitle().contains('*'));
    QVERIFY(OpenByKeys(window_.get(), path).isEmpty());
    QCOMPARE(solventBox->currentText(), "toluene");
    QCOMPARE(polymerBox->currentText(), "poly(vinyl acetate)");
    QVERIFY(MarkedKeys().isEmpty());
    QVERIFY(!window_->windowTitle().contains('*'));

    // A row's other name finds it; a name the data lack stays, and is saved back as it was.
    // (Written to another file: the open one changed on disk would bring the
    // window's question at whatever moment it notices.)
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray source = file.readAll();
    file.close();
    source.replace("solvent_name = \"toluene\"", "solvent_name = \"xylene-9\"");
    source.replace("polymer_name = \"poly(vinyl acetate)\"", "polymer_name = \"pvac\"");
    QFile other(folder.filePath("other-names.filmdry"));
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write(source) == source.size());
    other.close();
    QVERIFY(OpenByKeys(window_.get(), other.fileName()).isEmpty());
    QCOMPARE(solventBox->currentText(), "xylene-9 (not in the property data)");
    QCOMPARE(Field("solvent_name")->text(), "xylene-9");
    QCOMPARE(polymerBox->currentText(), "poly(vinyl acetate)");
}

void TestFilmdryWindow::workedExampleBoxesNameItsSubstances()
{
    auto* solventBox = Form()->findChild<QComboBox*>("solventName");
    auto* polymerBox = Form()->findChild<QComboBox*>("polymerName");
    QTRY_VERIFY(solventBox->isEnabled());
    QCOMPARE(solventBox->currentText(), "toluene (worked example)");
    QCOMPARE(polymerBox->currentText(), "polystyrene (worked example)");
    // Its own constants are the user's; typed back, the worked example's again.
    PutText(Field("antoine_a"), "7");
    QCOMPARE(solventBox->currentText(), "(your own solvent)");
    QCOMPARE(polymerBox->currentText(), "polystyrene (worked example)");
    PutText(Field("antoine_a"), QString::fromStdString(filmdry::PresetTexts().at("antoine_a").front()));
    QCOMPARE(solventBox->currentText(), "toluene (worked example)");
    PutText(Field("chi"), "0.4");
    QCOMPARE(polymerBox->currentText(), "(your own polymer)");
}

QTEST_MAIN(TestFilmdryWindow)
#include "test_filmdry_window.moc"

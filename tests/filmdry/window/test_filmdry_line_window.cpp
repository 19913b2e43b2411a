// The filmdry window on a coating line: the Zones table and its first row
// for a document without zones, a zoned run's results with its blisters and
// specifications in words, the zones on the plot and its distance axis, and
// the fastest line speed's search: its Cancel and its question before it
// fills the Line speed field.
#include <QAbstractButton>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "drying_plot.h"
#include "drying_summary.h"
#include "field_input.h"
#include "filmdry_form.h"
#include "filmdry_main_window.h"
#include "line_speed_runner.h"
#include "line_speed_search.h"
#include "main_window_steps.h"
#include "plot_checks.h"
#include "window_fixture.h"
#include "filmdry_document.h"
#include "zone_table.h"

using namespace suite::testing;

Q_DECLARE_METATYPE(filmdry::DryingParams)
Q_DECLARE_METATYPE(filmdry::DryingResult)

namespace {

const QString kExample = SUITE_EXAMPLES_DIR "/worked-example.filmdry";
/// A run's or a search's end is far enough for a hang to show, never for a real one.
constexpr int kHangCeilingMs = 60000;

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// A zone's texts in the table's order: length, air, h above, h below, kG, p1.
using ZoneTexts = QStringList;

/// The worked example's film through `zones` at `speed` m/min, as the window reads them.
filmdry::DryingParams LineParams(const std::vector<ZoneTexts>& zones, double speed)
{
    filmdry::DryingParams params;
    params.line_speed = speed;
    for (const ZoneTexts& texts : zones) {
        filmdry::Zone zone;
        zone.length = texts[0].toDouble();
        zone.t_air = texts[1].toDouble();
        zone.h_top = texts[2].toDouble();
        zone.h_bottom = texts[3].toDouble();
        zone.k_gas = texts[4].toDouble();
        zone.p1_air = texts[5].toDouble();
        params.zones.push_back(zone);
    }
    return params;
}

/// Three zones the worked example's film dries through at 5 m/min without
/// blisters, to 42,000 ppm at the exit (the window's run of it).
const std::vector<ZoneTexts> kGentleLine = {{"10", "60", "30", "30", "1.3", "0"},
                                            {"20", "90", "40", "40", "1.3", "0"},
                                            {"20", "110", "40", "40", "1.3", "0"}};

}  // namespace

class TestFilmdryLineWindow : public QObject {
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

    void firstZoneHoldsTheOvenWithoutZones_data();
    void firstZoneHoldsTheOvenWithoutZones();
    void lineSpeedMakesTheOvenOneZoneOfTodaysRun();
    void zonesAreAddedAndRemovedByKeys();
    void zoneCellsAreTypedIn();
    void zonesGoIntoTheDocument();
    void badZonesGiveOneBoxNamingThem_data();
    void badZonesGiveOneBoxNamingThem();
    void zonedRunShowsItsResultsAndBlistersInWords_data();
    void zonedRunShowsItsResultsAndBlistersInWords();
    void plotMarksTheZonesAndShowsDistance();
    void searchAsksBeforeFillingTheLineSpeed_data();
    void searchAsksBeforeFillingTheLineSpeed();
    void searchCancelLeavesTheLineSpeed();
    void searchRefusals_data();
    void searchRefusals();

private:
    filmdry::FilmdryForm* Form() const { return window_->findChild<filmdry::FilmdryForm*>(); }
    QLineEdit* Field(const char* name) const { return Form()->Field(name); }
    filmdry::ZoneTable& Zones() const { return Form()->Zones(); }
    QString Status() const { return window_->findChild<QLabel*>("status")->text(); }
    QString Checks() const { return window_->findChild<QLabel*>("checks")->text(); }
    /// Removes every zone and adds `zones` by Add and typing into each cell.
    void TypeZones(const std::vector<ZoneTexts>& zones);
    /// Enter in `field`, the run waited for; the boxes seen on the way.
    QList<ModalSeen> ComputeFrom(QLineEdit* field);
    /// Alt+L, `range` typed into the question that asks for it, Escape as
    /// soon as the search goes when `cancel`, and the search waited for, its
    /// question answered Yes (Return) or No (Escape); what was seen.
    QList<ModalSeen> SearchAnswering(const QString& range, bool yes, bool cancel = false);

    std::unique_ptr<suite::ProgramWindow> window_;
};

void TestFilmdryLineWindow::TypeZones(const std::vector<ZoneTexts>& zones)
{
    QTableWidget* table = Zones().Table();
    // A mnemonic clicks a moment later: each press waited for.
    while (Zones().Count() > 0) {
        const int before = Zones().Count();
        QTest::keyClick(window_.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(Zones().Count(), before - 1);
    }
    for (const ZoneTexts& zone : zones) {
        QTest::keyClick(window_.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(Zones().Count(), int(&zone - zones.data()) + 1);
        table->setFocus();
        for (int c = 0; c < zone.size(); ++c) {
            table->setCurrentCell(Zones().Count() - 1, c);
            // The first key opens the cell's editor over the text; the rest go to it.
            QTest::keyClicks(table, zone[c].left(1));
            QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            QTest::keyClicks(QApplication::focusWidget(), zone[c].mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), table);
        }
    }
}

QList<ModalSeen> TestFilmdryLineWindow::ComputeFrom(QLineEdit* field)
{
    return WithAnswers(window_.get(), {}, [&] {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return !Form()->IsRunning(); }, kHangCeilingMs)) qWarning("the run hangs");
    });
}

QList<ModalSeen> TestFilmdryLineWindow::SearchAnswering(const QString& range, bool yes, bool cancel)
{
    QSignalSpy ended(Form()->findChild<filmdry::LineSpeedRunner*>(), &filmdry::LineSpeedRunner::Finished);
    int boxes = 0;
    const QList<ModalSeen> seen = AnswerModals(
        [&] {
            QTest::keyClick(window_.get(), Qt::Key_L, Qt::AltModifier);
            // The range asked for, then the search, then the question before
            // the field or a box that says why not; or a box before any search.
            if (cancel) {
                QVERIFY(QTest::qWaitFor([&] { return Form()->IsRunning(); }, kHangCeilingMs));
                QVERIFY(Reactivate(window_.get()));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            if (!QTest::qWaitFor([&] { return boxes > 0 || !ended.isEmpty(); }, kHangCeilingMs))
                qWarning("the search hangs");
        },
        0,
        [&](QWidget* modal) {
            if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                auto* text = input->findChild<QLineEdit*>();
                text->selectAll();
                QTest::keyClicks(text, range);
                QTest::keyClick(text, Qt::Key_Return);
            } else {
                ++boxes;
                QTest::keyClick(modal, yes ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
    if (!Reactivate(window_.get())) qWarning("window not active again");
    return seen;
}

void TestFilmdryLineWindow::firstZoneHoldsTheOvenWithoutZones_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("the worked example, as the window opens") << QString();
    QTest::newRow("a document without zones") << "t_air = 95";
}

void TestFilmdryLineWindow::firstZoneHoldsTheOvenWithoutZones()
{
    QFETCH(QString, document);
    QTemporaryDir folder;
    if (!document.isEmpty()) {
        // A copy: the window never has a document open that the test rewrites.
        QFile example(kExample);
        QVERIFY(example.open(QIODevice::ReadOnly));
        const QByteArray edited = example.readAll().replace("t_air = 80", document.toUtf8());
        QFile copy(folder.filePath("oven.filmdry"));
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(edited) == edited.size());
        copy.close();
        QVERIFY(OpenByKeys(window_.get(), copy.fileName()).isEmpty());
    }
    const QString air = Field("t_air")->text();
    QCOMPARE(Zones().Texts(), std::vector<ZoneTexts>({{"", air, "30", "30", "1.3", "0", "", "", ""}}));
    QVERIFY(Field("line_speed")->text().isEmpty());
    // Without a line speed the Oven's fields are read, and the zone follows them.
    QVERIFY(Field("t_air")->isEnabled() && Field("t_end")->isEnabled());
    PutText(Field("h_top"), "45");
    QCOMPARE(Zones().Cell(0, "h_top"), "45");
}

// One zone of length line_speed·t_end/60 with the Oven's air is today's run;
// the window fills that length when a line speed is typed, and then reads
// the zones rather than the Oven's fields.
void TestFilmdryLineWindow::lineSpeedMakesTheOvenOneZoneOfTodaysRun()
{
    PutText(Field("line_speed"), "6");
    QCOMPARE(Zones().Cell(0, "length"), "60");
    for (const char* key : {"t_air", "h_top", "h_bottom", "k_gas", "p1_air", "t_end"})
        QVERIFY2(!Field(key)->isEnabled(), key);
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    QVERIFY(ComputeFrom(Field("line_speed")).isEmpty());
    QCOMPARE(computed.size(), 1);
    const auto shown = computed.front().at(1).value<filmdry::DryingResult>();
    const filmdry::DryingParams params = LineParams({{"60", "80", "30", "30", "1.3", "0"}}, 6);
    const filmdry::PlotTimes times = filmdry::MakePlotTimes(params);
    const filmdry::DryingResult expected = filmdry::RunDrying(params, times.rows, times.profiles);
    QVERIFY(shown.dryTime && Same(*shown.dryTime, *expected.dryTime));
    QVERIFY(Same(shown.rows.back().omega1Mean, expected.rows.back().omega1Mean));
    QCOMPARE(Status(), "Computed to the oven's exit, 600 s.");
    QCOMPARE(Field("dryTime")->text(), QString::fromStdString(filmdry::Summarize(expected).dryTime));

    // Emptied, the line speed gives the Oven's fields back.
    PutText(Field("line_speed"), "");
    QVERIFY(Field("t_air")->isEnabled() && Field("t_end")->isEnabled());
}

void TestFilmdryLineWindow::zonesAreAddedAndRemovedByKeys()
{
    auto* add = window_->findChild<QPushButton*>("addZone");
    auto* remove = window_->findChild<QPushButton*>("removeZone");
    const ZoneTexts oven = Zones().Texts().front();
    // A new zone starts as a copy of the last.
    Zones().SetCell(0, "t_air", "120");
    QTest::keyClick(window_.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(Zones().Count(), 2);
    QCOMPARE(Zones().Texts()[1], Zones().Texts()[0]);
    Zones().SetCell(1, "t_air", "60");
    // Remove takes the current zone, the first here, not the last.
    Zones().Table()->setCurrentCell(0, 0);
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(Zones().Count(), 1);
    QCOMPARE(Zones().Cell(0, "t_air"), "60");
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(Zones().Count(), 0);
    QVERIFY(!remove->isEnabled());
    // With none left, Add starts from the Oven's fields.
    QTest::keyClick(window_.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(Zones().Count(), 1);
    QCOMPARE(Zones().Texts().front(), oven);
    // At most 50.
    while (add->isEnabled() && Zones().Count() < 60) {
        const int before = Zones().Count();
        QTest::keyClick(window_.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(Zones().Count(), before + 1);
    }
    QCOMPARE(Zones().Count(), 50);
    QVERIFY(!add->isEnabled());
    QTest::keyClick(window_.get(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(Zones().Count(), 50);
}

void TestFilmdryLineWindow::zoneCellsAreTypedIn()
{
    TypeZones({{"12.5", "95", "40", "35", "2", "0.5"}, {"7", "110", "50", "50", "1.5", "0"}});
    QCOMPARE(Zones().Texts(), std::vector<ZoneTexts>({{"12.5", "95", "40", "35", "2", "0.5", "", "", ""},
                                                      {"7", "110", "50", "50", "1.5", "0", "", "", ""}}));
    // The document's keys hold them once a line speed makes them the oven.
    QVERIFY(Field("zone[1].length")->text().isEmpty());
    PutText(Field("line_speed"), "5");
    QCOMPARE(Field("zone[1].length")->text(), "12.5");
    QCOMPARE(Field("zone[1].p1_air")->text(), "0.5");
    QCOMPARE(Field("zone[2].t_air")->text(), "110");
    QVERIFY(Field("zone[3].length")->text().isEmpty());
}

// A document with zones holds them and the line speed, and none of the keys
// they replace; it opens as it was saved, unchanged.
void TestFilmdryLineWindow::zonesGoIntoTheDocument()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("line.filmdry");
    PutText(Field("line_speed"), "5");
    Zones().Show(kGentleLine);
    QVERIFY(Field("t_air")->text().isEmpty() && Field("t_end")->text().isEmpty());
    QCOMPARE(SaveAsByKeys(window_.get(), path).size(), 0);
    const suite::document::Texts saved = suite::document::Load(filmdry::DocumentSchema(), path.toStdString());
    QCOMPARE(filmdry::ZoneCount(saved), std::size_t{3});
    QCOMPARE(saved.at("zone[3].t_air").front(), "110");
    QCOMPARE(saved.at("line_speed").front(), "5");
    QVERIFY(!saved.contains("t_air") && !saved.contains("t_end"));

    WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QCOMPARE(Zones().Texts(), std::vector<ZoneTexts>({{"", "80", "30", "30", "1.3", "0", "", "", ""}}));
    QVERIFY(Field("line_speed")->text().isEmpty() && Field("t_air")->isEnabled());

    QVERIFY(OpenByKeys(window_.get(), path).isEmpty());
    QCOMPARE(Zones().Count(), 3);
    QCOMPARE(Zones().Cell(1, "t_air"), "90");
    QCOMPARE(Field("line_speed")->text(), "5");
    QVERIFY(Field("t_air")->text().isEmpty() && !Field("t_air")->isEnabled());
    QCOMPARE(window_->windowTitle(), "line.filmdry — Filmdry");
    // A zone changed is a change to the document.
    Zones().SetCell(2, "t_air", "105");
    QCOMPARE(window_->windowTitle(), "line.filmdry* — Filmdry");
}

void TestFilmdryLineWindow::badZonesGiveOneBoxNamingThem_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("zones");  ///< of the gentle line, from the first
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");  ///< typed over the air temperature
    QTest::addColumn<QString>("message");
    QTest::newRow("a cell not a number") << "5" << 3 << 1 << "abc"
                                         << "Zone 2, Air temperature [°C]: “abc” is not a number.";
    QTest::newRow("an empty cell") << "5" << 3 << 2 << "" << "zone[3].t_air must be given.";
    QTest::newRow("a line speed and no zones") << "5" << 0 << -1 << ""
                                               << "line_speed needs zones: add at least one zone.";
    QTest::newRow("a line speed not a number") << "fast" << 3 << -1 << ""
                                               << "Line speed [m/min]: “fast” is not a number.";
}

void TestFilmdryLineWindow::badZonesGiveOneBoxNamingThem()
{
    QFETCH(QString, speed);
    QFETCH(int, zones);
    QFETCH(int, row);
    QFETCH(QString, cell);
    QFETCH(QString, message);
    Zones().Show({kGentleLine.begin(), kGentleLine.begin() + zones});
    if (row >= 0) Zones().SetCell(row, "t_air", cell);
    PutText(Field("line_speed"), speed);
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    const QList<ModalSeen> boxes = Boxes(ComputeFrom(Field("line_speed")));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().text, message);
    QVERIFY(!Form()->IsRunning());
    QCOMPARE(computed.size(), 0);
}

void TestFilmdryLineWindow::zonedRunShowsItsResultsAndBlistersInWords_data()
{
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<double>("speed");
    QTest::addColumn<std::vector<ZoneTexts>>("zones");
    QTest::addColumn<QString>("specPpm");
    QTest::addColumn<QString>("blisters");  ///< how the words start
    QTest::addColumn<QString>("spec");      ///< the residual's sentence, its words on the limit

    // 100 µm at ω1 0.5 in 150 °C air, h 100 + 100 W/(m²·K), kG 4 cm/s: an
    // independent calculation finds the substrate boiling from about 2.2 s.
    QTest::newRow("blisters in the first zone")
        << "100" << 1.0 << std::vector<ZoneTexts>{{"0.5", "150", "100", "100", "4", "0"}} << "1000000"
        << "Blisters at 2." << "within the 1e+06 ppm allowed";
    QTest::newRow("a gentle line, its spec missed")
        << "50" << 5.0 << kGentleLine << "1000" << "No blisters: the blister margin peaks at 0."
        << "above the 1000 ppm allowed";
}

void TestFilmdryLineWindow::zonedRunShowsItsResultsAndBlistersInWords()
{
    QFETCH(QString, thickness);
    QFETCH(double, speed);
    QFETCH(std::vector<ZoneTexts>, zones);
    QFETCH(QString, specPpm);
    QFETCH(QString, blisters);
    QFETCH(QString, spec);
    PutText(Field("thickness"), thickness);
    PutText(Field("line_speed"), QString::number(speed));
    PutText(Field("spec_ppm"), specPpm);
    Zones().Show(zones);
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    QVERIFY(ComputeFrom(Field("spec_ppm")).isEmpty());
    QCOMPARE(computed.size(), 1);

    filmdry::DryingParams params = LineParams(zones, speed);
    params.thickness = thickness.toDouble();
    params.spec_ppm = specPpm.toDouble();
    const filmdry::PlotTimes times = filmdry::MakePlotTimes(params);
    const filmdry::DryingResult expected = filmdry::RunDrying(params, times.rows, times.profiles);
    const filmdry::DryingRow& exit = expected.rows.back();
    QCOMPARE(exit.t, filmdry::EndTime(params));
    QCOMPARE(Field("residualPpmEnd")->text(), QString::fromStdString(filmdry::FigureText(exit.residualPpm)));
    QCOMPARE(Field("residualMgM2End")->text(), QString::fromStdString(filmdry::FigureText(exit.residualMgM2)));
    QCOMPARE(Field("skinIndexEnd")->text(), QString::fromStdString(filmdry::FigureText(exit.skinIndex)));
    QCOMPARE(Field("blisterMarginPeak")->text(),
             QString::fromStdString(filmdry::FigureText(expected.peakBlisterMargin)));

    // Blisters in words, with when and where; then the residual against its limit.
    const QStringList lines = Checks().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(blisters), qPrintable(lines[0]));
    if (expected.blister)
        QCOMPARE(lines[0], QString("Blisters at %1 s in zone %2.")
                               .arg(QString::fromStdString(filmdry::FigureText(expected.blister->t, 3)))
                               .arg(expected.blister->zone));
    QVERIFY2(lines[1].startsWith("Residual at the exit: ") && lines[1].contains(spec), qPrintable(lines[1]));

    // New empties them with the figures.
    WithAnswers(window_.get(), Pressing(QMessageBox::Discard),
                [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
    QVERIFY(Checks().isEmpty());
    QVERIFY(Field("residualPpmEnd")->text().isEmpty());
}

void TestFilmdryLineWindow::plotMarksTheZonesAndShowsDistance()
{
    PutText(Field("line_speed"), "5");
    Zones().Show(kGentleLine);
    QVERIFY(ComputeFrom(Field("line_speed")).isEmpty());
    suite::PlotWindow* plot = PlotOf(window_.get());
    QVERIFY(plot && plot->isVisible());
    QVERIFY(plot->Heading().startsWith("Drying in 3 zones at 5 m/min"));
    // Zones end at 120 s and 360 s: 10 m and 30 m into the oven at 5 m/min.
    const auto boundaries = [&](int chart) {
        QList<double> at;
        for (const suite::Curve& line : SeriesRuns(plot->Charts()[std::size_t(chart)], "zone boundary"))
            at << line.front().x;
        return at;
    };
    for (int chart : {0, 1, 2}) QCOMPARE(boundaries(chart), QList<double>({120.0, 360.0}));
    QCOMPARE(AxisTitles(plot->Charts()[1]), QStringList({"t [s]", "B [-]", "S [-]"}));
    // The line at which the film boils.
    QCOMPARE(SeriesPoints(plot->Charts()[1], "boils at 1"), (suite::Curve{{0.0, 1.0}, {600.0, 1.0}}));

    ChooseFromMenu(window_.get(), Qt::Key_V, Qt::Key_D);
    QTRY_COMPARE(AxisTitles(plot->Charts()[0]).front(), "x [m]");
    for (int chart : {0, 1, 2}) QCOMPARE(boundaries(chart), QList<double>({10.0, 30.0}));
    QCOMPARE(SeriesPoints(plot->Charts()[0], "mean ω1").back().x, 50.0);
    // A run without zones has only time.
    PutText(Field("line_speed"), "");
    QVERIFY(ComputeFrom(Field("t_air")).isEmpty());
    QCOMPARE(AxisTitles(plot->Charts()[0]).front(), "t [s]");
    QVERIFY(boundaries(0).isEmpty());
}

void TestFilmdryLineWindow::searchAsksBeforeFillingTheLineSpeed_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes fills the field") << true;
    QTest::newRow("no leaves it") << false;
}

// The gentle line holds 42,000 ppm at 5 m/min and more the faster it runs:
// under 100,000 ppm it runs at some speed between 2 and 20 m/min.
void TestFilmdryLineWindow::searchAsksBeforeFillingTheLineSpeed()
{
    QFETCH(bool, yes);
    PutText(Field("line_speed"), "5");
    PutText(Field("spec_ppm"), "100000");
    Zones().Show(kGentleLine);
    const QList<ModalSeen> seen = SearchAnswering("2:20", yes);
    QCOMPARE(seen.size(), 2);  // the range, then the question
    QVERIFY2(seen[1].text.contains("Put ") && seen[1].text.contains("into the Line speed field"),
             qPrintable(seen[1].text));

    filmdry::DryingParams params = LineParams(kGentleLine, 5);
    params.spec_ppm = 100000;
    const std::optional<filmdry::LineSpeedSearch> found = filmdry::FastestLineSpeed(params, 2, 20);
    QVERIFY(found);
    const QString speed = QString::fromStdString(filmdry::FigureText(found->line_speed_m_min, 4));
    QVERIFY2(seen[1].text.startsWith("Fastest line speed: " + speed + " m/min"), qPrintable(seen[1].text));
    QCOMPARE(Field("line_speed")->text(), yes ? speed : QString("5"));
    QVERIFY(window_->findChild<QPushButton*>("compute")->isEnabled());
    QVERIFY(!window_->findChild<QPushButton*>("cancel")->isEnabled());
}

// The samples run together for as long as the slowest, 3000 s of oven at
// 1 m/min, and the bisection's runs one after another; Escape comes as soon
// as the search has started.
void TestFilmdryLineWindow::searchCancelLeavesTheLineSpeed()
{
    PutText(Field("line_speed"), "5");
    PutText(Field("spec_ppm"), "100000");
    Zones().Show(kGentleLine);
    // Yes to a question would fill the field.
    const QList<ModalSeen> seen = SearchAnswering("1:20", true, true);
    QCOMPARE(seen.size(), 1);  // the range only: no question, no error
    QCOMPARE(Field("line_speed")->text(), "5");
    QCOMPARE(Status(), "The search was cancelled; the line speed is as it was.");
    QVERIFY(window_->findChild<QPushButton*>("fastestLineSpeed")->isEnabled());
}

void TestFilmdryLineWindow::searchRefusals_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("range");  ///< empty: never asked
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("message");
    QTest::newRow("no line speed") << "" << "" << "100000"
                                   << "The search needs a coating line: give the line speed and the zones.";
    QTest::newRow("a range not MIN:MAX") << "5" << "2-20" << "100000"
                                         << "The range “2-20” is not MIN:MAX in m/min, such as 5:60.";
    QTest::newRow("a range the wrong way round")
        << "5" << "20:2" << "100000" << "the line speeds must be MIN:MAX with 0 < MIN < MAX (they are 20 and 2)";
    // The gentle line holds 42,000 ppm even at 2 m/min: nowhere within 10.
    QTest::newRow("no speed meets the spec") << "5" << "2:20" << "10" << "no line speed from 2 to 20 m/min";
}

void TestFilmdryLineWindow::searchRefusals()
{
    QFETCH(QString, speed);
    QFETCH(QString, range);
    QFETCH(QString, spec);
    QFETCH(QString, message);
    PutText(Field("line_speed"), speed);
    PutText(Field("spec_ppm"), spec);
    Zones().Show(kGentleLine);
    const QList<ModalSeen> seen = SearchAnswering(range, true);
    QCOMPARE(seen.size(), range.isEmpty() ? 1 : 2);
    QVERIFY2(seen.back().text.startsWith(message), qPrintable(seen.back().text));
    QCOMPARE(seen.back().icon, int(QMessageBox::Critical));
    QCOMPARE(Field("line_speed")->text(), speed);
    QVERIFY(!Form()->IsRunning());
}

QTEST_MAIN(TestFilmdryLineWindow)
#include "test_filmdry_line_window.moc"

// The filmdry window with a second solvent: the Solvent 2 tab's switch, which
// keeps the texts aside while it is off, its box that fills solvent 2 from
// the property data, a two-solvent document that opens with it on and saves
// its keys back (and none of them while it is off), and a blend's run with
// solvent 2's figures beside solvent 1's, which switching off makes today's
// one-solvent run again.
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "drying_plot.h"
#include "drying_summary.h"
#include "field_input.h"
#include "filmdry_document.h"
#include "filmdry_form.h"
#include "filmdry_main_window.h"
#include "main_window_steps.h"
#include "plot_checks.h"
#include "window_fixture.h"
#include "zone_table.h"

using namespace suite::testing;

Q_DECLARE_METATYPE(filmdry::DryingParams)
Q_DECLARE_METATYPE(filmdry::DryingResult)

namespace {

const QString kExample = SUITE_EXAMPLES_DIR "/worked-example.filmdry";
/// A run's end is far enough for a hang to show, never for a real one.
constexpr int kHangCeilingMs = 60000;

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// Toluene (1) and chloroform (2), 0.25 each, in the worked example's
/// polystyrene and oven, the README's two-solvent example: chloroform's M
/// as the property data compute it from CHCl3, its density (CRC Handbook),
/// Antoine constants (Poling, Prausnitz and O'Connell 2001), heat of
/// vaporisation (CRC Handbook), free-volume set and pair with polystyrene
/// (Zielinski and Duda 1992; χ from Orwoll and Arnold 2007) as the shipped
/// data hold them; E = 0 as the predictive method takes it; χ12 as the README
/// derives it from the NRTL constants. A specification for solvent 2 too.
const QByteArray kSolvent2Keys = "solvent2_omega = 0.25\n"
                                 "solvent2_m = 119.369\n"
                                 "solvent2_rho = 1.4788\n"
                                 "solvent2_antoine_a = 6.83798\n"
                                 "solvent2_antoine_b = 1106.904\n"
                                 "solvent2_antoine_c = 218.552\n"
                                 "solvent2_latent_heat = 245\n"
                                 "solvent2_v_star = 0.510\n"
                                 "solvent2_k_gamma = 6.52e-4\n"
                                 "solvent2_k_minus_tg = -37.9\n"
                                 "solvent2_d0 = 5.49e-4\n"
                                 "solvent2_e = 0\n"
                                 "solvent2_m2j = 163.6\n"
                                 "solvent2_chi = 0.13\n"
                                 "chi_solvents = -0.1307\n"
                                 "solvent2_spec_ppm = 1\n";

/// Writes the worked example with `extra` keys and ω1 = 0.25 as `path`;
/// false when it cannot.
bool WriteBlendDocument(const QString& path, const QByteArray& extra)
{
    QFile example(kExample);
    if (!example.open(QIODevice::ReadOnly)) return false;
    const QByteArray text =
        example.readAll().replace("format = 1", "format = 2").replace("omega1 = 0.5 ", "omega1 = 0.25") + extra;
    QFile copy(path);
    return copy.open(QIODevice::WriteOnly) && copy.write(text) == text.size();
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestFilmdryBlendWindow : public QObject {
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

    void switchingOffKeepsTheTextsAside_data();
    void switchingOffKeepsTheTextsAside();
    void solvent2BoxFillsWhatTheDataHave();
    void blendDocumentOpensOnAndSavesItsKeys_data();
    void blendDocumentOpensOnAndSavesItsKeys();
    void blendRunShowsSolvent2BesideSolvent1_data();
    void blendRunShowsSolvent2BesideSolvent1();

private:
    filmdry::FilmdryForm* Form() const { return window_->findChild<filmdry::FilmdryForm*>(); }
    QLineEdit* Field(const char* name) const { return Form()->Field(name); }
    QCheckBox* Switch() const { return Form()->findChild<QCheckBox*>("secondSolvent"); }
    QTabBar* Tabs() const { return Form()->findChild<QTabBar*>("columnTabs"); }
    QString MarksNote() const { return Form()->findChild<QLabel*>("marksNote")->text(); }
    /// Alt+2 opens the Solvent 2 tab, if it is not open, and Alt+S switches solvent 2.
    void PressSwitch();
    void ChooseIn(const char* box, const QString& name);
    /// Enter in `field`, the run waited for; the boxes seen on the way.
    QList<ModalSeen> ComputeFrom(QLineEdit* field);

    std::unique_ptr<suite::ProgramWindow> window_;
};

void TestFilmdryBlendWindow::PressSwitch()
{
    const bool before = Switch()->isChecked();
    if (Tabs()->currentIndex() != 1) {
        QTest::keyClick(window_.get(), Qt::Key_2, Qt::AltModifier);
        QTRY_COMPARE(Tabs()->currentIndex(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), Switch());
    }
    // The mnemonic clicks a moment later.
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(Switch()->isChecked(), !before);
}

void TestFilmdryBlendWindow::ChooseIn(const char* box, const QString& name)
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

QList<ModalSeen> TestFilmdryBlendWindow::ComputeFrom(QLineEdit* field)
{
    return WithAnswers(window_.get(), {}, [&] {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return !Form()->IsRunning(); }, kHangCeilingMs)) qWarning("the run hangs");
    });
}

void TestFilmdryBlendWindow::switchingOffKeepsTheTextsAside_data()
{
    QTest::addColumn<bool>("zoned");
    QTest::newRow("in the oven: solvent 2's air in its field") << false;
    QTest::newRow("on a line: solvent 2's air in the zones' cells") << true;
}

void TestFilmdryBlendWindow::switchingOffKeepsTheTextsAside()
{
    QFETCH(bool, zoned);
    QTableWidget* table = Form()->Zones().Table();
    const int airColumn = filmdry::ZoneTable::ColumnOf("solvent2_p_air");
    // As the window opens: one solvent, solvent 2's fields disabled, its zone columns hidden.
    QVERIFY(!Switch()->isChecked() && !Field("solvent2_d0")->isEnabled() && table->isColumnHidden(airColumn));
    if (zoned) PutText(Field("line_speed"), "5");
    PressSwitch();
    QVERIFY(Field("solvent2_d0")->isEnabled() && !table->isColumnHidden(airColumn));
    QCOMPARE(Tabs()->tabText(1), "Solvent &2 (on)");
    // On a line the zones replace the Oven's air: solvent 2's too.
    QCOMPARE(Field("solvent2_p_air")->isEnabled(), !zoned);
    PutText(Field("solvent2_d0"), "5.49e-4");
    if (zoned)
        Form()->Zones().SetCell(0, "solvent2_p_air", "3");
    else
        PutText(Field("solvent2_p_air"), "3");
    QCOMPARE(Form()->Zones().Cell(0, "solvent2_p_air"), "3");

    PressSwitch();
    QCOMPARE(Tabs()->tabText(1), "Solvent &2");
    for (const char* key : {"solvent2_d0", "solvent2_p_air", "solvent2_omega"}) {
        QVERIFY2(!Field(key)->isEnabled(), key);
        QVERIFY2(Field(key)->text().isEmpty(), key);
    }
    QVERIFY(table->isColumnHidden(airColumn));
    QVERIFY(Form()->Zones().Cell(0, "solvent2_p_air").isEmpty());
    // Nothing of solvent 2 is left for the document either, the zones' keys included.
    const suite::document::Texts shown = ShownTexts(*window_);
    QCOMPARE(shown.at("solvent2_d0"), std::vector<std::string>{""});
    if (zoned) QCOMPARE(shown.at("zone[1].solvent2_p_air"), std::vector<std::string>{""});

    PressSwitch();
    QCOMPARE(Field("solvent2_d0")->text(), "5.49e-4");
    QCOMPARE(Form()->Zones().Cell(0, "solvent2_p_air"), "3");
    if (!zoned) QCOMPARE(Field("solvent2_p_air")->text(), "3");
}

// Chloroform has every solvent key in the data; its pair with polystyrene
// all but E; the data hold no χ between two solvents.
void TestFilmdryBlendWindow::solvent2BoxFillsWhatTheDataHave()
{
    PressSwitch();
    ChooseIn("solvent2NameBox", "chloroform");
    QCOMPARE(Field("solvent2_name")->text(), "chloroform");
    // The values of the shipped data's chloroform row.
    QCOMPARE(Field("solvent2_rho")->text(), "1.4788");
    QCOMPARE(Field("solvent2_antoine_b")->text(), "1106.904");
    QCOMPARE(Field("solvent2_k_minus_tg")->text(), "-37.9");
    QVERIFY(!Field("solvent2_m")->text().isEmpty());
    QVERIFY2(MarksNote().contains("Still empty: solvent2_d0, solvent2_e, solvent2_m2j, solvent2_chi, chi_solvents."),
             qPrintable(MarksNote()));
    // Solvent 1's fields are not solvent 2's.
    QCOMPARE(Field("rho_s")->text(), "0.85");

    // Polystyrene: solvent 2's pair with it comes too.
    QTest::keyClick(window_.get(), Qt::Key_1, Qt::AltModifier);
    QTRY_COMPARE(Tabs()->currentIndex(), 0);
    ChooseIn("polymerName", "polystyrene");
    QCOMPARE(Field("solvent2_chi")->text(), "0.13");
    QCOMPARE(Field("solvent2_d0")->text(), "5.49e-4");
    QCOMPARE(Field("solvent2_m2j")->text(), "163.6");
    QVERIFY2(MarksNote().contains("Still empty: solvent2_e, chi_solvents."), qPrintable(MarksNote()));
    // Typed, a key is the user's own.
    PutText(Field("chi_solvents"), "-0.1307");
    QVERIFY2(MarksNote().contains("Still empty: solvent2_e."), qPrintable(MarksNote()));
}

void TestFilmdryBlendWindow::blendDocumentOpensOnAndSavesItsKeys_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<bool>("on");
    QTest::newRow("solvent 2 given: on") << kSolvent2Keys << true;
    // Solvent 2's keys with ω2 = 0 compute one solvent, but they are the
    // document's: on, so that Save keeps them.
    QTest::newRow("ω2 of 0, its keys kept: on")
        << QByteArray(kSolvent2Keys).replace("solvent2_omega = 0.25", "solvent2_omega = 0") << true;
    QTest::newRow("none of solvent 2's keys: off") << QByteArray() << false;
}

void TestFilmdryBlendWindow::blendDocumentOpensOnAndSavesItsKeys()
{
    QFETCH(QByteArray, keys);
    QFETCH(bool, on);
    QTemporaryDir folder;
    // A copy: the window never has a document open that the test rewrites.
    const QString original = folder.filePath("blend.filmdry");
    QVERIFY(WriteBlendDocument(original, keys));
    QVERIFY(OpenByKeys(window_.get(), original).isEmpty());
    QCOMPARE(Switch()->isChecked(), on);
    QCOMPARE(Field("solvent2_chi")->isEnabled(), on);
    QCOMPARE(Field("solvent2_chi")->text(), on ? "0.13" : "");

    // Saved back, each of its lines is there as it was.
    const QString saved = folder.filePath("saved.filmdry");
    QCOMPARE(SaveAsByKeys(window_.get(), saved).size(), 0);
    const QByteArray written = Bytes(saved);
    for (const QByteArray& line : keys.split('\n'))
        if (!line.isEmpty()) QVERIFY2(written.contains("\n" + line), line.constData());
    if (!on) return;

    // Off, the document is the one-solvent film the window shows.
    PressSwitch();
    const QString single = folder.filePath("single.filmdry");
    QCOMPARE(SaveAsByKeys(window_.get(), single).size(), 0);
    const QByteArray one = Bytes(single);
    QVERIFY2(!one.contains("solvent2_") && !one.contains("chi_solvents"), one.constData());
}

void TestFilmdryBlendWindow::blendRunShowsSolvent2BesideSolvent1_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on: both solvents") << true;
    QTest::newRow("switched off: one solvent, as the model computes it") << false;
}

void TestFilmdryBlendWindow::blendRunShowsSolvent2BesideSolvent1()
{
    QFETCH(bool, on);
    QTemporaryDir folder;
    const QString path = folder.filePath("blend.filmdry");
    QVERIFY(WriteBlendDocument(path, kSolvent2Keys));
    QVERIFY(OpenByKeys(window_.get(), path).isEmpty());
    if (!on) PressSwitch();
    QSignalSpy computed(Form(), &filmdry::FilmdryForm::Computed);
    QVERIFY(ComputeFrom(Field("t_end")).isEmpty());
    QCOMPARE(computed.size(), 1);
    const auto params = computed.front().at(0).value<filmdry::DryingParams>();
    const auto shown = computed.front().at(1).value<filmdry::DryingResult>();
    QCOMPARE(filmdry::HasSecondSolvent(params), on);
    QCOMPARE(params.omega1, 0.25);

    // The model's run of the same parameters, by itself.
    const filmdry::PlotTimes times = filmdry::MakePlotTimes(params);
    const filmdry::DryingResult expected = filmdry::RunDrying(params, times.rows, times.profiles);
    const filmdry::DryingRow& last = expected.rows.back();
    QVERIFY(Same(shown.rows.back().omega1Mean, last.omega1Mean));
    QCOMPARE(Field("dryTime")->text(), QString::fromStdString(filmdry::Summarize(expected).dryTime));
    QCOMPARE(Field("residualPpmEnd")->text(), QString::fromStdString(filmdry::FigureText(last.residualPpm)));
    const auto figure = [&](double value) { return on ? QString::fromStdString(filmdry::FigureText(value)) : ""; };
    QCOMPARE(Field("omega2End")->text(), figure(last.omega2Mean));
    QCOMPARE(Field("omega2SurfaceEnd")->text(), figure(last.omega2Surface));
    QCOMPARE(Field("residual2PpmEnd")->text(), figure(last.residual2Ppm));
    QCOMPARE(Field("residual2MgM2End")->text(), figure(last.residual2MgM2));
    // Solvent 2's specification in words while it is on.
    const QString checks = Form()->findChild<QLabel*>("checks")->text();
    QCOMPARE(checks.contains("Solvent 2 at t_end: "), on);

    // The plot the run opened draws the model's series: with solvent 2 four
    // of ω against time, and its profiles beside solvent 1's.
    QVERIFY(PlotOf(window_.get()) && PlotOf(window_.get())->isVisible());
    const filmdry::DryingPlot plot = filmdry::MakeDryingPlot(params, expected);
    const std::vector<QChart*> charts = PlotOf(window_.get())->Charts();
    QCOMPARE(charts.size(), std::size_t{4});
    QVERIFY(SeriesPoints(charts[0], "mean ω1") == plot.omega1Mean);
    QCOMPARE(SeriesRuns(charts[0], "surface ω2").size(), std::size_t(on ? 1 : 0));
    QCOMPARE(SeriesRuns(charts[3], "ω2, t = 600 s").size(), std::size_t(on ? 1 : 0));
    if (on) {
        QVERIFY(SeriesPoints(charts[0], "surface ω1") == plot.omega1Surface);
        QVERIFY(SeriesPoints(charts[0], "mean ω2") == plot.omega2Mean);
        QVERIFY(SeriesPoints(charts[0], "surface ω2") == plot.omega2Surface);
        QVERIFY(SeriesPoints(charts[3], "ω2, t = 600 s") == plot.profiles.back().omega2);
        QCOMPARE(AxisTitles(charts[0]), QStringList({"t [s]", "ω [-]", "T [°C]"}));
        return;
    }
    QCOMPARE(AxisTitles(charts[0]), QStringList({"t [s]", "mean ω1 [-]", "T [°C]"}));

    // Off, the run is the worked example's film of ω1 = 0.25, one solvent.
    filmdry::DryingParams single;
    single.omega1 = 0.25;
    const filmdry::PlotTimes singleTimes = filmdry::MakePlotTimes(single);
    const filmdry::DryingResult binary = filmdry::RunDrying(single, singleTimes.rows, singleTimes.profiles);
    QVERIFY(Same(shown.rows.back().omega1Mean, binary.rows.back().omega1Mean));
    QVERIFY(Same(shown.rows.back().residualPpm, binary.rows.back().residualPpm));
    QCOMPARE(shown.dryTime.has_value(), binary.dryTime.has_value());
}

QTEST_MAIN(TestFilmdryBlendWindow)
#include "test_filmdry_blend_window.moc"

// freevol's Edit > Fit to Measured Data…: the data pasted or opened, the fit
// run off the window's thread from the window's fields, its values and plot,
// and the fitted values put into the fields once the user agrees.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "field_input.h"
#include "fit_dialog_steps.h"
#include "fit_dialog.h"
#include "freevol_document.h"
#include "freevol_main_window.h"
#include "main_window_steps.h"
#include "number_text.h"
#include "plot_checks.h"
#include "window_fixture.h"

using namespace suite::testing;

namespace {

/// The worked example's twelve D at 50 °C, at full precision, as CSV.
QString WorkedExampleData()
{
    // The header names the columns the dialog reads. Each row below is generated by the model
    // itself, so the data carry no scatter and a fit should recover the worked example's own
    // parameters.
    QString csv = "T_C,omega1,D_cm2_s\n";
    for (const double omega : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7}) {
        const double D = freevol::MutualDiffusion(freevol::WorkedExample(), omega);
        csv += QString::fromStdString("50," + suite::ShortestText(omega) + "," + suite::ShortestText(D) + "\n");
    }
    return csv;
}

}  // namespace

// Each test starts from a new main window and reaches the dialog through OpenDialog(). A fit
// finishes later than the key press that starts it, so tests poll Result(), which stays empty
// until there is something to show.
class TestFreevolFitDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartProgram("freevol"); }
    void init() { OpenFreshMainWindow(window_, freevol::MakeMainWindow); }
    void cleanup()
    {
        // Null when the test never opened the dialog, or when it has already been destroyed.
        if (dialog_) dialog_->close();
        // Fields changed by a test can make the window ask before closing; Discard answers that
        // box so that it cannot block the run.
        WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
        CloseChecked(window_);
    }

    void fitsPastedDataAndFillsTheFields_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("fields");
        // The d0 text is the same in both rows because the start already equals the fitted value.
        // Only m2j tells the answers apart: 163.6 once agreed to, the typed 120 otherwise.
        QTest::newRow("yes") << QMessageBox::Yes << QStringList{"0.000482", "163.6"};
        QTest::newRow("no") << QMessageBox::No << QStringList{"0.000482", "120"};
    }

    void fitsPastedDataAndFillsTheFields()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QStringList, fields);
        // The start: m2j 120 in the window's field.
        ToggleUnlock(window_.get());
        // Far enough from 163.6 that a fit which never moved m2j would fail the checks below.
        PutText(Field("Edit42"), "120");
        OpenDialog();
        Paste(WorkedExampleData());
        PressKey(dialog_, Qt::Key_F, Qt::AltModifier);
        // qWaitFor keeps the event loop running, which a result coming from another thread needs
        // in order to reach the dialog.
        QVERIFY(QTest::qWaitFor([&] { return !Result().isEmpty(); }));
        QVERIFY2(Result().startsWith("d0 = 4.8200E-04 ± "), qPrintable(Result()));
        QVERIFY(Result().contains("\nm2j = 1.6360E+02 ± "));
        QVERIFY(Result().contains("12 points"));
        const QList<ModalSeen> seen = AnswerModals([&] { PressSpaceOn("&Use Fitted Values…"); }, 0,
                                                   Pressing(answer));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("Put the fitted values into the fields?\nd0 = 0.000482\nm2j = 163.6"));
        QCOMPARE(FieldTexts(window_.get(), {"Edit41", "Edit42"}), fields);
    }

    void warnsOfKeysTheDataCannotTellApart()
    {
        OpenDialog();
        Paste(WorkedExampleData());
        // Space toggles the check box that has the focus, so e joins the fitted keys. All twelve
        // rows are at 50 °C, where a change in e can be offset by one in d0.
        dialog_->findChild<QCheckBox*>("fitKey_e")->setFocus();
        PressKey(dialog_, Qt::Key_Space);
        PressKey(dialog_, Qt::Key_F, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return !Result().isEmpty(); }));
        QVERIFY(Result().contains("warning: d0 and e cannot both be found from these data: fix one, or add data at "
                                  "another temperature"));
        QVERIFY(Result().contains("d0 = 4.8200E-04 (no standard error: see the warning)"));
    }

    void badDataSayWhy()
    {
        OpenDialog();
        Paste("T_C,omega1,D_cm2_s\n50,0.2,0\n");
        const QList<ModalSeen> seen = AnswerModals([&] { PressSpaceOn("&Fit"); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("the data:2:8: D must be above 0, for its logarithm is fitted"));
        QVERIFY(Result().isEmpty());
    }

    void opensAFileAndPlotsTheFit()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("measured.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WorkedExampleData().toUtf8());
        // Flushes the rows to disk before the dialog reads them.
        file.close();
        OpenDialog();
        AnswerModals([&] { PressSpaceOn("Open Fi&le…"); }, 0, Opening(file.fileName()));
        QCOMPARE(dialog_->findChild<QPlainTextEdit*>("fitData")->toPlainText(), WorkedExampleData());
        // The file box took the activation, and the Alt shortcuts work only in the active window.
        QVERIFY(Reactivate(dialog_));
        PressKey(dialog_, Qt::Key_F, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return !Result().isEmpty(); }));
        PressKey(dialog_, Qt::Key_P, Qt::AltModifier);
        // PlotOf() may give null until the plot exists, so it is tested before isVisible().
        QVERIFY(QTest::qWaitFor([&] { return PlotOf(dialog_) && PlotOf(dialog_)->isVisible(); }));
        // The data's markers, the fitted curve and the two sides of its band.
        QChart* chart = PlotOf(dialog_)->Charts().front();
        QCOMPARE(SeriesPoints(chart, "50.0 °C").size(), std::size_t(12));
        // A single run means the curve has no gaps; the band has two runs, one for each side.
        QCOMPARE(SeriesRuns(chart, "fit").size(), std::size_t(1));
        QCOMPARE(SeriesRuns(chart, "95 % band of the fit").size(), std::size_t(2));
        QVERIFY(SeriesRuns(chart, "95 % band of a new measurement").empty());
        PlotOf(dialog_)->close();
    }

private:
    QLineEdit* Field(const char* name) const { return window_->findChild<QLineEdit*>(name); }

    void OpenDialog()
    {
        ChooseFromMenu(window_.get(), Qt::Key_E, Qt::Key_M);
        // The assignment inside the condition stores the dialog for the other helpers as soon as
        // the search finds it.
        QVERIFY(QTest::qWaitFor([&] { return (dialog_ = window_->findChild<freevol::FitDialog*>()) != nullptr; }));
        // The offscreen platform gives the activation back to the main
        // window as the menu closes.
        QVERIFY(Reactivate(dialog_));
    }

    void Paste(const QString& text) { PasteInto(dialog_, "fitData", text); }
    // The qualified name is needed: unqualified, the call would find this member, which hides the
    // helper of the same name.
    void PressSpaceOn(const QString& text) { suite::testing::PressSpaceOn(dialog_, text); }
    QString Result() const { return FitResultText(dialog_); }

    std::unique_ptr<suite::ProgramWindow> window_;
    // Not owned here: the dialog is a child of the window, and QPointer turns null when it is
    // destroyed.
    QPointer<freevol::FitDialog> dialog_;
};

QTEST_MAIN(TestFreevolFitDialog)
#include "test_freevol_fit_dialog.moc"

// filmdry's Edit > Fit to a Measured Drying Curve…: the curve pasted or
// opened, the fit run off the window's thread from the window's fields,
// Cancel, its values and plot, and the fitted values put into the fields
// once the user agrees.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "curve_fit_dialog.h"
#include "field_input.h"
#include "fit_dialog_steps.h"
#include "filmdry_main_window.h"
#include "main_window_steps.h"
#include "plot_checks.h"
#include "window_fixture.h"

using namespace suite::testing;

namespace {

/// The example curve the README fits: made by filmdry with k_gas = 0.3 cm/s.
QString ExampleCurve()
{
    // SUITE_EXAMPLES_DIR must be a string literal, as it is joined to the file name at compile
    // time. A missing file ends the whole program through qFatal, since a function that returns a
    // value cannot use QVERIFY.
    QFile file(SUITE_EXAMPLES_DIR "/drying-curve.csv");
    if (!file.open(QIODevice::ReadOnly)) qFatal("no example curve");
    return QString::fromUtf8(file.readAll());
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a slot with the same name plus
// _data exists. init and cleanup run around every row, so each one starts from a fresh main
// window, and the tests share only window_ and dialog_, which the private helpers read.
class TestFilmdryCurveFitDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartProgram("filmdry"); }
    void init() { OpenFreshMainWindow(window_, filmdry::MakeMainWindow); }
    void cleanup()
    {
        // Runs after a failed test too, so the dialog may never have been opened, or may already
        // be gone; the QPointer is null in both cases.
        if (dialog_) dialog_->close();
        // Fields changed by a test can make the window ask about unsaved changes; Discard answers
        // that so the close goes through.
        WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
        CloseChecked(window_);
    }

    void fitsPastedCurveAndFillsTheFields_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("filled");
        QTest::newRow("yes") << QMessageBox::Yes << true;
        QTest::newRow("no") << QMessageBox::No << false;
    }

    void fitsPastedCurveAndFillsTheFields()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, filled);
        // The start: k_gas 0.2 in the window's field.
        PutText(Field("k_gas"), "0.2");
        OpenDialog();
        Paste(ExampleCurve());
        PressKey(dialog_, Qt::Key_F, Qt::AltModifier);
        // The fit runs off this thread, so the wait keeps the event loop turning until the result
        // text appears; 60 s is a ceiling, not an expected time.
        QVERIFY(QTest::qWaitFor([&] { return !Result().isEmpty(); }, 60000));
        // The README's answer, to the digits a fit from another start keeps.
        QVERIFY2(Result().startsWith("d0 = 4.846"), qPrintable(Result()));
        QVERIFY(Result().contains("95 % interval [4.67"));
        QVERIFY(Result().contains("\nk_gas = 2.91"));
        QVERIFY(Result().contains("40 points"));
        QVERIFY(Result().contains("residuals of mass_g_m2"));
        // The answer is given from inside the modal question, while the key press that opened it
        // has yet to return.
        const QList<ModalSeen> seen = AnswerModals([&] { PressSpaceOn("&Use Fitted Values…"); }, 0, Pressing(answer));
        QCOMPARE(seen.size(), 1);
        // The two groups capture the offered numbers as text, so the Yes row can require exactly
        // those digits in the fields without fixing the last ones here.
        const QRegularExpression offer("^Put the fitted values into the fields\\?\nd0 = (0\\.000484\\d+)\nk_gas = "
                                       "(0\\.291\\d+)$");
        const QRegularExpressionMatch values = offer.match(seen[0].text);
        QVERIFY2(values.hasMatch(), qPrintable(seen[0].text));
        // After No, both fields keep their earlier texts: 0.2 as typed above, and 0.000482, which
        // this test never typed and so comes with the fresh window.
        const QStringList fields = filled ? QStringList{values.captured(1), values.captured(2)} : QStringList{"0.000482", "0.2"};
        QCOMPARE(FieldTexts(window_.get(), {"d0", "k_gas"}), fields);
    }

    void cancelStopsTheFit()
    {
        OpenDialog();
        Paste(ExampleCurve());
        PressKey(dialog_, Qt::Key_F, Qt::AltModifier);
        // The mnemonic does nothing on a disabled button, so Alt+C has to wait until the running
        // fit has enabled Cancel.
        QVERIFY(QTest::qWaitFor([&] { return Button("&Cancel Fit")->isEnabled(); }));
        PressKey(dialog_, Qt::Key_C, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return Status() == "Cancelled."; }, 10000));
        QVERIFY(Result().isEmpty());
        QVERIFY(Button("&Fit")->isEnabled());
        QVERIFY(!Button("&Cancel Fit")->isEnabled());
    }

    void badInputSaysWhy_data()
    {
        QTest::addColumn<QString>("curve");
        QTest::addColumn<QString>("lineSpeed");
        QTest::addColumn<QString>("message");
        QTest::newRow("time falls") << "t_s,mass_g_m2\n10,46\n5,40\n" << ""
                                    << "the curve:3:1: t_s must not fall from the row before";
        // The curve itself is good here; only the line speed of 5 in the main window causes the
        // refusal.
        QTest::newRow("a coating line") << ExampleCurve() << "5"
                                        << "The window's fields: a drying curve is fitted in one oven: empty "
                                           "line_speed to fit with the Oven's air";
    }

    void badInputSaysWhy()
    {
        QFETCH(QString, curve);
        QFETCH(QString, lineSpeed);
        QFETCH(QString, message);
        if (!lineSpeed.isEmpty()) PutText(Field("line_speed"), lineSpeed);
        OpenDialog();
        Paste(curve);
        const QList<ModalSeen> seen = AnswerModals([&] { PressSpaceOn("&Fit"); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, message);
        QVERIFY(Result().isEmpty());
    }

    void opensAFileAndPlotsTheFit()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("curve.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ExampleCurve().toUtf8());
        // Closing flushes the text to disk before the dialog reads the file.
        file.close();
        OpenDialog();
        AnswerModals([&] { PressSpaceOn("Open Fi&le…"); }, 0, Opening(file.fileName()));
        QCOMPARE(dialog_->findChild<QPlainTextEdit*>("fitCurve")->toPlainText(), ExampleCurve());
        // The file dialog took the activation, and the Alt shortcuts work only in the active
        // window.
        QVERIFY(Reactivate(dialog_));
        PressKey(dialog_, Qt::Key_F, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return !Result().isEmpty(); }, 60000));
        PressKey(dialog_, Qt::Key_P, Qt::AltModifier);
        // The plot may not exist yet, so the pointer is tested before its visibility on each try.
        QVERIFY(QTest::qWaitFor([&] { return PlotOf(dialog_) && PlotOf(dialog_)->isVisible(); }));
        // The curve's markers, the fitted run and the two sides of its band.
        QChart* chart = PlotOf(dialog_)->Charts().front();
        QCOMPARE(SeriesPoints(chart, "measured").size(), std::size_t(40));
        QCOMPARE(SeriesRuns(chart, "fit").size(), std::size_t(1));
        QCOMPARE(SeriesRuns(chart, "95 % band of the fit").size(), std::size_t(2));
        QVERIFY(SeriesRuns(chart, "95 % band of a new measurement").empty());
        PlotOf(dialog_)->close();
    }

private:
    QLineEdit* Field(const char* name) const { return window_->findChild<QLineEdit*>(name); }

    void OpenDialog()
    {
        ChooseFromMenu(window_.get(), Qt::Key_E, Qt::Key_D);
        // The condition also stores what it finds: each try looks the dialog up again among the
        // window's children until the menu command has created it.
        QVERIFY(QTest::qWaitFor(
            [&] { return (dialog_ = window_->findChild<filmdry::CurveFitDialog*>()) != nullptr; }));
        QVERIFY(Reactivate(dialog_));
    }

    void Paste(const QString& text) { PasteInto(dialog_, "fitCurve", text); }
    QPushButton* Button(const QString& text) const { return ButtonOf(dialog_, text); }
    // The qualified name is needed because this member hides the free function of the same name.
    void PressSpaceOn(const QString& text) { suite::testing::PressSpaceOn(dialog_, text); }
    QString Result() const { return FitResultText(dialog_); }

    // The status label is recognised by its text, not by an object name; any other wording gives
    // an empty string.
    QString Status() const
    {
        for (const QLabel* label : dialog_->findChildren<QLabel*>())
            if (label->text() == "Cancelled." || label->text().startsWith("Fitting")) return label->text();
        return {};
    }

    std::unique_ptr<suite::ProgramWindow> window_;
    // Does not own the dialog, which is found as a child of window_; it turns null by itself when
    // the dialog is deleted.
    QPointer<filmdry::CurveFitDialog> dialog_;
};

QTEST_MAIN(TestFilmdryCurveFitDialog)
#include "test_filmdry_curve_fit_dialog.moc"

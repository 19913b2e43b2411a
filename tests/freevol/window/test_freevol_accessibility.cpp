/*
 * Checks what assistive technology gets from the freevol window: the names of its controls, and
 * the text changes heard when an evaluation writes results. Each test runs against a freshly
 * opened form, which is closed again afterwards. The announcement test types into row 5, presses
 * Enter and compares the result fields heard, in row order, with those the evaluation should have
 * reached.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "accessibility_checks.h"
#include "field_input.h"
#include "modal_answer.h"
#include "window_fixture.h"
#include "freevol_form.h"

using freevol::FreevolForm;
using suite::testing::AnswerModals;
using suite::testing::ScreenReader;

namespace {

// The diffusion coefficients of rows 1-12.
const QStringList kResultFields{"Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17",
                                "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23"};

}  // namespace

/// The window as a screen reader reads and hears it.
class TestFreevolAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { suite::testing::StartProgram("freevol"); }
    void init() { suite::testing::OpenFresh(form_); }
    void cleanup() { suite::testing::CloseChecked(form_); }

    void names_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("fixed parameter") << "Edit40" << "K21-Tg1";
        QTest::newRow("solvent density") << "Edit9" << "ρs";
        // This name joins the field's own label with its group's title, as "T" alone would not say
        // which temperature is meant.
        QTest::newRow("temperature in its group") << "Edit11" << "T, Temp. to Calc. Diff. Coeff.";
        QTest::newRow("first row's fraction") << "Edit24" << "Solvent Weight Frac. ω1, Row 1";
        // Row numbers run on across the columns: Edit24 is row 1, so Edit30 is row 7.
        QTest::newRow("right column's first fraction") << "Edit30" << "Solvent Weight Frac. ω1, Row 7";
        QTest::newRow("last row's result") << "Edit23" << "Diffusion Coeff., Row 12";
        QTest::newRow("OK") << "BitBtn1" << "OK";
        QTest::newRow("Close") << "BitBtn2" << "Close";
    }

    void names()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(ScreenReader::NameOf(form_.get(), control), name);
    }

    void everyFieldAndButtonHasANameOfItsOwn()
    {
        suite::testing::VerifyFieldsAndButtonsNamed(form_.get());
    }

    void resultsAreAnnounced_data()
    {
        QTest::addColumn<QString>("row5");
        QTest::addColumn<int>("rowsAnnounced");
        // 0.25 is also row 5's preset, so all twelve rows evaluate.
        QTest::newRow("worked example: every row") << "0.25" << 12;
        // The failing row and the rows after it keep their texts.
        QTest::newRow("a letter in row 5: rows 1-4") << "abc" << 4;
    }

    // Enter in a field runs the evaluation; each result that it writes is
    // announced with its new text.
    void resultsAreAnnounced()
    {
        QFETCH(QString, row5);
        QFETCH(int, rowsAnnounced);
        auto* field = form_->findChild<QLineEdit*>("Edit28");
        suite::testing::TypeOver(field, row5);
        // Takes the changes heard up to here, so that only those from the evaluation count below.
        reader_.TakeTextChanges();

        // With "abc" the evaluation ends in a modal error box, which would block the key click
        // until answered.
        AnswerModals([&] { QTest::keyClick(field, Qt::Key_Return); });

        QStringList announced;
        suite::testing::VerifyHeardTexts(reader_, form_.get(), kResultFields, announced);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) return;
        // For "abc" the list must be exactly Edit12 to Edit15; a result announced from row 5 on
        // would fail it.
        QCOMPARE(announced, kResultFields.first(rowsAnnounced));
    }

private:
    ScreenReader reader_;
    std::unique_ptr<FreevolForm> form_;
};

QTEST_MAIN(TestFreevolAccessibility)
#include "test_freevol_accessibility.moc"

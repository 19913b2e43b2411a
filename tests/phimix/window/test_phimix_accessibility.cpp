/*
 * Drives a phimix form and checks, through a ScreenReader, the names its controls give and the
 * result texts it announces when Enter runs the conversion. init opens the form for each data row
 * and cleanup closes it, so no row inherits texts from another. reader_ belongs to the test object
 * and outlives the forms, so the announcement test calls TakeTextChanges after typing the density
 * and before Enter.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "accessibility_checks.h"
#include "field_input.h"
#include "phimix_form.h"
#include "modal_answer.h"
#include "window_fixture.h"

using phimix::PhimixForm;
using suite::testing::AnswerModals;
using suite::testing::ScreenReader;

namespace {

// cp, w1, w2, wp, φ1, φ2, φp in the order they are written.
const QStringList kResultFields{"Edit3", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};

}  // namespace

/// The window as a screen reader reads and hears it.
class TestPhimixAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { suite::testing::StartProgram("phimix"); }
    void init() { suite::testing::OpenFresh(form_); }
    void cleanup() { suite::testing::CloseChecked(form_); }

    void names_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("fixed concentration") << "Edit2" << "Conc. g/cm3, Solvent 2";
        QTest::newRow("polymer concentration result") << "Edit3" << "Conc. g/cm3, Polymer";
        QTest::newRow("density") << "Edit4" << "Density g/cm3, Solvent 1";
        QTest::newRow("weight fraction") << "Edit9" << "Weight Fraction w, Polymer";
        QTest::newRow("volume fraction") << "Edit11" << "Volume Fraction φ, Solvent 2";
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
        QTest::addColumn<QString>("density");
        QTest::addColumn<bool>("announced");
        QTest::newRow("worked example") << "0.86" << true;
        QTest::newRow("a density that is not a number") << "x" << false;
    }

    // Enter in a field runs the conversion; each result it writes is
    // announced with its new text, and a failed one announces nothing.
    void resultsAreAnnounced()
    {
        QFETCH(QString, density);
        QFETCH(bool, announced);
        auto* field = form_->findChild<QLineEdit*>("Edit4");
        suite::testing::TypeOver(field, density);
        reader_.TakeTextChanges();

        // The row with "x" brings up an error box, which would hold up the test if nothing
        // answered it.
        AnswerModals([&] { QTest::keyClick(field, Qt::Key_Return); });

        QStringList heard;
        suite::testing::VerifyHeardTexts(reader_, form_.get(), kResultFields, heard);
        // A failed check inside the helper returns from the helper only, so without this line the
        // test would go on with an incomplete list.
        if (QTest::currentTestFailed()) return;
        // Order counts as well: 0.86 must give the seven fields from Edit3 to Edit12 as listed,
        // and "x" an empty list.
        QCOMPARE(heard, announced ? kResultFields : QStringList());
    }

private:
    ScreenReader reader_;
    std::unique_ptr<PhimixForm> form_;
};

QTEST_MAIN(TestPhimixAccessibility)
#include "test_phimix_accessibility.moc"

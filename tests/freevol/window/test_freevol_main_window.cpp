// The freevol main window: Unlock, a parameter set of the user's own, a pair
// from the property data, the worked example as a document, and the inner
// group's own name.
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "field_input.h"
#include "freevol_document.h"
#include "freevol_main_window.h"
#include "main_window_steps.h"
#include "window_fixture.h"

using namespace suite::testing;

namespace {

const QString kExample = SUITE_EXAMPLES_DIR "/worked-example.freevol";
const QStringList kFractions = {"Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29",
                                "Edit30", "Edit31", "Edit32", "Edit33", "Edit34", "Edit35"};
const QStringList kResults = {"Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17",
                              "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23"};
// M1, V1*, K11/γ, K21 − Tg1, D0, M2j, V2*, K12/γ, K22 − Tg2, χ, E, ρs.
const QStringList kFilledByPair = {"Edit37", "Edit38", "Edit39", "Edit40", "Edit41", "Edit42",
                                   "Edit43", "Edit44", "Edit45", "Edit48", "Edit36", "Edit9"};
// Zielinski and Duda's toluene in poly(vinyl acetate): M1 from the formula,
// M2j = M1·V1*/(ξ·V2*) with ξ 0.82, ρs the CRC's toluene.
const QStringList kTolueneInPvac = {"92.141", "0.917", "1.45e-3", "-86.32", "4.82e-4", "141.54",
                                    "0.728",  "4.33e-4", "-258.2", "0.5",    "0",       "0.8623"};
/// The worked example's results, as the form's own test has them.
const QStringList kWorkedResults = {"1.064E-19", "1.095E-11", "2.540E-09", "3.186E-08", "1.298E-07", "3.036E-07",
                                    "5.165E-07", "7.170E-07", "8.642E-07", "9.369E-07", "8.615E-07", "5.937E-07"};

}  // namespace

class TestFreevolMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartProgram("freevol"); }
    void init() { OpenFreshMainWindow(window_, freevol::MakeMainWindow); }
    void cleanup()
    {
        WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
        CloseChecked(window_);
    }

    void innerGroupHasItsOwnName()
    {
        const auto name = [&](const char* group) {
            return QAccessible::queryAccessibleInterface(window_->findChild<QGroupBox*>(group))->text(QAccessible::Name);
        };
        QCOMPARE(name("GroupBox2"), QString("Temp. to Calc. Diff. Coeff."));
        QCOMPARE(name("GroupBox6"), QString("Original Free Volume Parameters"));
    }

    void unlockedTabOrderRunsOnThroughParameters()
    {
        ToggleUnlock(window_.get());
        VerifyTabOrder(window_.get(), kFractions + QStringList{"Edit11", "Edit37", "Edit38", "Edit39", "Edit40",
                                                               "Edit41", "Edit42", "Edit43", "Edit44", "Edit45",
                                                               "Edit48", "Edit36", "Edit9",  "Edit10", "Edit24"});
    }

    // M2j 200, all else preset, from an independent calculation.
    void pinnedCaseM2j200()
    {
        ToggleUnlock(window_.get());
        PutText(Field("Edit42"), "200");
        QVERIFY(PressEnterIn(Field("Edit42"), window_.get()).isEmpty());
        QCOMPARE(FieldTexts(window_.get(), kResults),
                 QStringList({"4.179E-17", "1.512E-10", "1.276E-08", "9.823E-08", "3.003E-07", "5.812E-07",
                              "8.645E-07", "1.086E-06", "1.211E-06", "1.234E-06", "1.035E-06", "6.679E-07"}));
    }

    void workedExampleOpensToPresets()
    {
        QVERIFY(PressEnterIn(Field("Edit24"), window_.get()).isEmpty());
        QVERIFY(OpenByKeys(window_.get(), kExample).isEmpty());
        QCOMPARE(ShownTexts(*window_), freevol::PresetTexts());
        QCOMPARE(FieldTexts(window_.get(), kResults), QStringList(kResults.size(), QString()));
        QVERIFY(PressEnterIn(Field("Edit24"), window_.get()).isEmpty());
        QCOMPARE(FieldTexts(window_.get(), kResults), kWorkedResults);
    }

    // Edit > Solvent–Polymer Pair fills every free-volume field: the same
    // results as typing them by hand.
    void namedPairEqualsTypedConstants()
    {
        WaitForDataMenu(window_.get(), "Solvent–Polymer &Pair");
        ChooseFromSubmenu(window_.get(), Qt::Key_E, Qt::Key_P, "toluene/poly(vinyl acetate)");
        QVERIFY(window_->Commands().unlock->isChecked());
        QCOMPARE(FieldTexts(window_.get(), kFilledByPair), kTolueneInPvac);
        QCOMPARE(Field("Edit10")->text(), QString("1.19"));  // Bicerano's density of PVAc
        QVERIFY(PressEnterIn(Field("Edit24"), window_.get()).isEmpty());
        const QStringList named = FieldTexts(window_.get(), kResults);
        QVERIFY(!named.first().isEmpty());

        WithAnswers(window_.get(), Pressing(QMessageBox::Discard),
                    [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
        ToggleUnlock(window_.get());
        for (qsizetype i = 0; i < kFilledByPair.size(); ++i) PutText(window_->findChild<QLineEdit*>(kFilledByPair[i]), kTolueneInPvac[i]);
        PutText(Field("Edit10"), "1.19");
        QVERIFY(PressEnterIn(Field("Edit24"), window_.get()).isEmpty());
        QCOMPARE(FieldTexts(window_.get(), kResults), named);
    }

    // A document may name what was chosen from the property data; the window has no field for it.
    void nameWithoutFieldIsLeftAlone()
    {
        QTemporaryDir folder;
        VerifyKeyWithoutFieldIsLeftAlone(window_.get(), kExample, "pair_name = \"toluene/polystyrene (freevol worked example)\"", folder.path());
    }

    void roundTripKeepsEveryText()
    {
        QTemporaryDir folder;
        VerifyRoundTrip(window_.get(), folder.filePath("odd.freevol"));
    }

private:
    QLineEdit* Field(const char* name) const { return window_->findChild<QLineEdit*>(name); }

    std::unique_ptr<suite::ProgramWindow> window_;
};

QTEST_MAIN(TestFreevolMainWindow)
#include "test_freevol_main_window.moc"

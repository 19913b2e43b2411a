// freevol's Edit > Solvent–Polymer Pair from the property data: every
// free-volume field filled, and the same results as typing them by hand.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "field_input.h"
#include "freevol_main_window.h"
#include "main_window_steps.h"
#include "window_fixture.h"

using namespace suite::testing;

namespace {

const QStringList kResults = {"Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17",
                              "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23"};
// M1, V1*, K11/γ, K21 − Tg1, D0, M2j, V2*, K12/γ, K22 − Tg2, χ, E, ρs.
const QStringList kFilled = {"Edit37", "Edit38", "Edit39", "Edit40", "Edit41", "Edit42",
                             "Edit43", "Edit44", "Edit45", "Edit48", "Edit36", "Edit9"};
// Zielinski and Duda's toluene in poly(vinyl acetate): M1 from the formula,
// M2j = M1·V1*/(ξ·V2*) with ξ 0.82, ρs the CRC's toluene.
const QStringList kTolueneInPvac = {"92.141", "0.917", "1.45e-3", "-86.32", "4.82e-4", "141.54",
                                    "0.728",  "4.33e-4", "-258.2", "0.5",    "0",       "0.8623"};

}  // namespace

class TestFreevolNamedPair : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartProgram("freevol"); }
    void init()
    {
        OpenFreshMainWindow(window_, freevol::MakeMainWindow);
        WaitForDataMenu(window_.get(), "Solvent–Polymer &Pair");
    }
    void cleanup()
    {
        WithAnswers(window_.get(), {.button = QMessageBox::Discard}, [&] { window_->close(); });
        CloseChecked(window_);
    }

    void pairEqualsTypedConstants()
    {
        ChooseFromSubmenu(window_.get(), Qt::Key_E, Qt::Key_P, "toluene/poly(vinyl acetate)");
        QVERIFY(window_->Commands().unlock->isChecked());
        QCOMPARE(FieldTexts(window_.get(), kFilled), kTolueneInPvac);
        QCOMPARE(Field("Edit10")->text(), QString("1.0"));  // no density of PVAc in the data: ρp stays
        QVERIFY(PressEnterIn(Field("Edit24"), window_.get()).isEmpty());
        const QStringList named = FieldTexts(window_.get(), kResults);
        QVERIFY(!named.first().isEmpty());

        WithAnswers(window_.get(), {.button = QMessageBox::Discard},
                    [&] { PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier); });
        ToggleUnlock(window_.get());
        for (qsizetype i = 0; i < kFilled.size(); ++i) PutText(Field(kFilled[i]), kTolueneInPvac[i]);
        QVERIFY(PressEnterIn(Field("Edit24"), window_.get()).isEmpty());
        QCOMPARE(FieldTexts(window_.get(), kResults), named);
    }

private:
    QLineEdit* Field(const QString& name) const { return window_->findChild<QLineEdit*>(name); }

    std::unique_ptr<suite::ProgramWindow> window_;
};

QTEST_MAIN(TestFreevolNamedPair)
#include "test_freevol_named_pair.moc"

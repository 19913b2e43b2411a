// The boilmix main window: Unlock, a solvent pair of the user's own, the
// worked example as a document, and the density label that clears its field.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "boilmix_document.h"
#include "boilmix_main_window.h"
#include "box_messages.h"
#include "field_input.h"
#include "main_window_steps.h"
#include "window_fixture.h"

using namespace suite::testing;

namespace {

const QString kExample = SUITE_EXAMPLES_DIR "/worked-example.boilmix";
const QStringList kDisplays = {"Label5", "Label19", "Label20", "Label21"};
/// The worked example: φ3, T, p1, p2, as the form's own test has them.
const QStringList kWorkedResults = {"0.2621", "72.68", "124.4", "635.5"};

}  // namespace

class TestBoilmixMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartProgram("boilmix"); }
    void init() { OpenFreshMainWindow(window_, boilmix::MakeMainWindow); }
    void cleanup()
    {
        WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
        CloseChecked(window_);
    }

    void densityLabelEndsBeforeItsField()
    {
        auto* label = window_->findChild<QLabel*>("Label14");
        QCOMPARE(label->text(), QString("Specific Weight ρ (g/cm3)"));
        QCOMPARE(label->pos(), QPoint(17, 180));
        QCOMPARE(label->height(), window_->findChild<QLabel*>("Label13")->height());
        QVERIFY(label->geometry().right() + 1 <= Field("Edit14")->x() - 2);
    }

    void unlockedTabOrderRunsInNumberOrder()
    {
        ToggleUnlock(window_.get());
        QStringList order;
        for (int number = 1; number <= 15; ++number) order << QString("Edit%1").arg(number);
        order << "BitBtn1" << "BitBtn2" << "Edit1";
        VerifyTabOrder(window_.get(), order);
    }

    // Methanol as solvent 1, from an independent calculation.
    void pinnedCaseMethanol()
    {
        ToggleUnlock(window_.get());
        const std::pair<const char*, const char*> methanol[] = {
            {"Edit6", "8.08097"}, {"Edit8", "1582.271"}, {"Edit10", "239.726"}, {"Edit12", "32.04"}, {"Edit14", "0.79"}};
        for (const auto& [name, text] : methanol) PutText(Field(name), text);
        QVERIFY(PressEnterIn(Field("Edit6"), window_.get()).isEmpty());
        QCOMPARE(Displays(), QStringList({"0.2621", "60.80", "500.4", "259.6"}));
    }

    void workedExampleOpensToPresets()
    {
        PutText(Field("Edit3"), "0.5");
        QVERIFY(PressEnterIn(Field("Edit3"), window_.get()).isEmpty());
        QVERIFY(OpenByKeys(window_.get(), kExample).isEmpty());
        QCOMPARE(ShownTexts(*window_), boilmix::PresetTexts());
        QCOMPARE(Displays(), QStringList(4, QString()));
        QVERIFY(PressEnterIn(Field("Edit3"), window_.get()).isEmpty());
        QCOMPARE(Displays(), kWorkedResults);
    }

    // The fractions are read once, as at start: one box for a bad φ1, and
    // none of the change handlers' boxes for the texts put in.
    void openingReadsFractionsOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("bad.boilmix");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("program = \"boilmix\"\nformat = 1\nphi1 = \"x\"\nphi2 = \"\"\n");
        file.close();
        const QList<ModalSeen> seen = OpenByKeys(window_.get(), path);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, NotANumber("x"));
        QCOMPARE(Field("Edit1")->text(), QString("x"));
    }

    // A document may name what was chosen from the property data; the window has no field for it.
    void nameWithoutFieldIsLeftAlone()
    {
        QTemporaryDir folder;
        VerifyKeyWithoutFieldIsLeftAlone(window_.get(), kExample, "solvent1_name = \"acetone\"", folder.path());
    }

    void roundTripKeepsEveryText()
    {
        QTemporaryDir folder;
        VerifyRoundTrip(window_.get(), folder.filePath("odd.boilmix"));
    }

private:
    QLineEdit* Field(const char* name) const { return window_->findChild<QLineEdit*>(name); }
    QStringList Displays() const
    {
        QStringList texts;
        for (const QString& name : kDisplays) texts << window_->findChild<QLabel*>(name)->text();
        return texts;
    }

    std::unique_ptr<suite::ProgramWindow> window_;
};

QTEST_MAIN(TestBoilmixMainWindow)
#include "test_boilmix_main_window.moc"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>

#include "modal_answer.h"
#include "suite_fonts.h"
#include "freevol_form.h"

using freevol::FreevolForm;
using suite::testing::AnswerModals;
using suite::testing::ModalSeen;

namespace {

// The outputs for the preset texts at 50 °C: rows 1-8 are the program's
// worked example (also transfit's preset D column of data set 1); rows 9-12
// were evaluated independently from the same formulas in 50-digit decimals.
const QStringList kWorkedExample{
    "1.064E-19", "1.095E-11", "2.540E-09", "3.186E-08", "1.298E-07", "3.036E-07",
    "5.165E-07", "7.170E-07", "8.642E-07", "9.369E-07", "8.615E-07", "5.937E-07",
};

const char* const kResultFields[FreevolForm::kRows] = {"Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17",
                                                  "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23"};

/// What an earlier evaluation left in every output, typed in by hand.
const QString kKept = "kept";

/// The worked example with some rows (1-based) changed, and the rows from
/// `keptFrom` on still showing kKept.
QStringList Expect(std::initializer_list<std::pair<int, QString>> changes, int keptFrom = 0)
{
    QStringList rows = kWorkedExample;
    for (const auto& [row, text] : changes) rows[row - 1] = text;
    if (keptFrom > 0)
        for (int row = keptFrom; row <= FreevolForm::kRows; ++row) rows[row - 1] = kKept;
    return rows;
}

}  // namespace

class TestFreevolWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstClickShowsWorkedExample();
    void rowEdits_data();
    void rowEdits();
    void enterInAnyField_data();
    void enterInAnyField();
    void altOComputes();
    void closing_data();
    void closing();
    void tabOrder();
    void paintedTextColours();

private:
    QLineEdit* Field(const char* name) const { return form_->findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) const { return form_->findChild<QPushButton*>(name); }
    [[nodiscard]] bool TypeInto(QLineEdit* field, const QString& text);
    QList<ModalSeen> ClickOk();
    QStringList Results() const;

    std::unique_ptr<FreevolForm> form_;
};

void TestFreevolWindow::initTestCase()
{
    QCoreApplication::setApplicationName("freevol");
    suite::InstallFontSubstitutions();
}

void TestFreevolWindow::init()
{
    form_ = std::make_unique<FreevolForm>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestFreevolWindow::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(top == form_.get() || !top->isVisible(), qPrintable(top->windowTitle()));
    form_.reset();
}

/// Clicks into the field, selects all and types the text over it; false when
/// the field did not take the focus or the text.
bool TestFreevolWindow::TypeInto(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    if (QApplication::focusWidget() != field) return false;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    return field->text() == text;
}

QList<ModalSeen> TestFreevolWindow::ClickOk()
{
    const auto seen = AnswerModals([&] { QTest::mouseClick(Button("BitBtn1"), Qt::LeftButton); });
    if (!seen.isEmpty()) suite::testing::Reactivate(form_.get());
    return seen;
}

QStringList TestFreevolWindow::Results() const
{
    QStringList texts;
    for (const char* name : kResultFields) texts << Field(name)->text();
    return texts;
}

void TestFreevolWindow::firstClickShowsWorkedExample()
{
    QCOMPARE(Results(), QStringList(FreevolForm::kRows, QString()));
    QVERIFY(ClickOk().isEmpty());
    QCOMPARE(Results(), kWorkedExample);
}

void TestFreevolWindow::rowEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("error");  // the error box's text; empty for none

    const QString notANumber = "'%1' は浮動小数点数ではありません.";
    QTest::newRow("emptied row 3") << "Edit26" << "" << Expect({{3, ""}}) << "";
    QTest::newRow("zero in row 4") << "Edit27" << "0" << Expect({{4, ""}}) << "";
    QTest::newRow("negative in row 6") << "Edit29" << "-0.2" << Expect({{6, ""}}) << "";
    QTest::newRow("one in row 12") << "Edit35" << "1" << Expect({{12, ""}}) << "";
    // Above 1 is computed: φ1 ≈ 1.40, D ≈ 1.04E-07 (independent evaluation).
    QTest::newRow("above one in row 11") << "Edit34" << "1.5" << Expect({{11, "1.045E-07"}}) << "";
    // Below the overflow band D is huge, with a three-digit exponent.
    QTest::newRow("huge result in row 1") << "Edit24" << "0.001" << Expect({{1, "7.855E+109"}}) << "";
    QTest::newRow("letters in row 5") << "Edit28" << "abc" << Expect({}, 5) << notANumber.arg("abc");
    QTest::newRow("blanks alone in row 9") << "Edit32" << "   " << Expect({}, 9) << notANumber.arg("   ");
    // At 50 °C D1 leaves the double range for ω1 between about 0.00465 and 0.00674.
    QTest::newRow("overflow band in row 2") << "Edit25" << "0.005" << Expect({}, 2)
                                            << "浮動小数点数のオーバーフロー.";
    QTest::newRow("emptied temperature") << "Edit11" << "" << Expect({}, 1) << notANumber.arg("");
}

void TestFreevolWindow::rowEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    QFETCH(QString, error);

    for (const char* name : kResultFields) QVERIFY(TypeInto(Field(name), kKept));
    QLineEdit* edited = Field(qPrintable(field));
    const QString preset = edited->text();
    QVERIFY(TypeInto(edited, text));

    const auto seen = ClickOk();
    if (error.isEmpty()) {
        QVERIFY(seen.isEmpty());
    } else {
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, "Freevol");
        QCOMPARE(seen[0].text, error);
        QCOMPARE(seen[0].icon, int(QMessageBox::Critical));
    }
    QCOMPARE(Results(), shown);

    // Nothing lingers: with the preset back the window computes as before.
    QVERIFY(TypeInto(edited, preset));
    QVERIFY(ClickOk().isEmpty());
    QCOMPARE(Results(), kWorkedExample);
}

void TestFreevolWindow::enterInAnyField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in row 1") << "Edit24" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in row 12") << "Edit35" << int(Qt::Key_Enter);
    QTest::newRow("Return in the temperature") << "Edit11" << int(Qt::Key_Return);
    QTest::newRow("Return in an output") << "Edit17" << int(Qt::Key_Return);
}

void TestFreevolWindow::enterInAnyField()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QLineEdit* target = Field(qPrintable(field));
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(Results(), kWorkedExample);
}

void TestFreevolWindow::altOComputes()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(Results(), kWorkedExample);
}

void TestFreevolWindow::closing_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Close(&C) clicked") << false;
    QTest::newRow("Alt+C") << true;
}

void TestFreevolWindow::closing()
{
    QFETCH(bool, byKey);
    if (byKey)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    else
        QTest::mouseClick(Button("BitBtn2"), Qt::LeftButton);
    QTRY_VERIFY(!form_->isVisible());
}

void TestFreevolWindow::tabOrder()
{
    // The focus starts in row 1; Tab runs down the weight fractions of both
    // columns, then to the temperature, and wraps; outputs and buttons are
    // skipped even though they take clicks.
    const QStringList order{"Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30",
                            "Edit31", "Edit32", "Edit33", "Edit34", "Edit35", "Edit11", "Edit24"};
    QCOMPARE(QApplication::focusWidget(), Field("Edit24"));
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit11"));
}

void TestFreevolWindow::paintedTextColours()
{
    // The colour each control paints its text with, through its foreground
    // role: the window's background role must not turn the labels black.
    for (const QLabel* label : form_->findChildren<QLabel*>())
        QCOMPARE(label->palette().color(label->foregroundRole()), QColor(Qt::blue));
    for (const char* name : kResultFields) QCOMPARE(Field(name)->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(Field("Edit24")->palette().color(QPalette::Text), QColor(Qt::black));
}

QTEST_MAIN(TestFreevolWindow)
#include "test_freevol_window.moc"

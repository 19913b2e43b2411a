#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "box_messages.h"
#include "field_input.h"
#include "file_size_limit.h"
#include "modal_answer.h"
#include "suite_fonts.h"
#include "window_under_test.h"

// Fault drills on "OK 1" and "OK 2": every fault an evaluation can meet
// gives one box with its message, writes no file, changes no field and
// leaves the other set's results alone, and the window then evaluates the
// worked example again. Odd and very long texts in any field give a clear
// box or a normal result.

using suite::testing::AnswerModals;
using suite::testing::ModalSeen;
using suite::testing::kDivide;
using suite::testing::kInvalid;
using suite::testing::kOverflow;
using suite::testing::NotANumber;
using suite::testing::VerifyOneBox;
using transfit::testing::WindowUnderTest;

using suite::testing::FileSizeLimit;

namespace {

const QString kNotSpecified = "Number of data set is not correctly specified!";
const QString kNotEnough = "Number of data set is not enough!";
const QString kRowNotANumber = "Input data is not correct!";
const QString kRowOutOfRange = "Input data is not correct!!";
const QString kNotSolvable = "This case can not be solved!";
const QString kCannotWrite = "Can not write results to file";
const QString kFileTooLarge = "I/O エラー 27 (File too large)";

constexpr int kPresetRows = 29;

QString Cell(int row, int column) { return QString("Edit%1").arg(40 * (column - 1) + row); }
QString DConst(int set) { return set == 1 ? "Edit123" : "Edit125"; }
QString OmegaG(int set) { return set == 1 ? "Edit124" : "Edit126"; }
QString Report(int set) { return QString("result_%1.txt").arg(set); }

/// Edit1 ... Edit126.
QStringList AllFields()
{
    QStringList names;
    for (int number = 1; number <= 126; ++number) names << QString("Edit%1").arg(number);
    return names;
}

/// What goes wrong around an evaluation besides its field texts.
enum class Trouble { None, FolderHasReportName, DiskFull };

/// One set's measured D and results block, as the window's form keeps them.
QList<double> SetNumbers(const transfit::TransfitForm& form, int set)
{
    const transfit::EvaluationState& state = form.Evaluations();
    const transfit::SetResults& block = state.results[set - 1];
    QList<double> numbers{block.dConst, block.omegaG};
    numbers.append(QList<double>(state.dMeasured[set - 1].begin(), state.dMeasured[set - 1].end()));
    numbers.append(QList<double>(block.coefficients.begin(), block.coefficients.end()));
    numbers.append(QList<double>(block.dCalc.begin(), block.dCalc.end()));
    numbers.append(QList<double>(block.deviation.begin(), block.deviation.end()));
    return numbers;
}

}  // namespace

Q_DECLARE_METATYPE(Trouble)

class TestTransfitFaultDrills : public transfit::testing::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void evaluationFaults_data();
    void evaluationFaults();
    void oddInput_data();
    void oddInput();

private:
    QLineEdit* Field(const QString& name) const { return window_->Find<QLineEdit>(name); }
    QStringList Texts(const QStringList& names) const { return suite::testing::FieldTexts(&window_->Form(), names); }
    void Put(const QString& name, const QString& text) { suite::testing::PutText(Field(name), text); }
    /// Clicks "OK 1" or "OK 2"; returns the boxes answered.
    QList<ModalSeen> Press(int set);
    /// Everything in the window's folder, hidden temporary files included.
    QStringList FolderEntries() const;
    /// The presets back in every field, set `set` writes the worked example's report.
    void VerifyWorkedExample(int set);

    QStringList presets_;  ///< of AllFields()
    QByteArray workedExampleReport_;
};

QList<ModalSeen> TestTransfitFaultDrills::Press(int set)
{
    const QList<ModalSeen> seen = AnswerModals(
        [&] { QTest::mouseClick(window_->Find<QPushButton>(set == 1 ? "BitBtn1" : "BitBtn4"), Qt::LeftButton); });
    if (!window_->Reactivate()) qWarning("window not active again");
    return seen;
}

QStringList TestTransfitFaultDrills::FolderEntries() const
{
    return QDir(window_->Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void TestTransfitFaultDrills::VerifyWorkedExample(int set)
{
    const QStringList fields = AllFields();
    for (int i = 0; i < fields.size(); ++i)
        if (Field(fields[i])->text() != presets_[i]) Put(fields[i], presets_[i]);
    QFile::remove(window_->Folder() + "/" + Report(set));

    VerifyOneBox(Press(set), "Finish", "", 0);
    QFile report(window_->Folder() + "/" + Report(set));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QCOMPARE(report.readAll(), workedExampleReport_);
}

void TestTransfitFaultDrills::initTestCase()
{
    StartProgram();
    QFile report(QFINDTESTDATA("../model/data/preset_result_1.txt"));
    QVERIFY(report.open(QIODevice::ReadOnly));
    workedExampleReport_ = report.readAll();
}

// Set 2 holds the worked example too, so that either set can fail alone.
void TestTransfitFaultDrills::init()
{
    window_ = std::make_unique<WindowUnderTest>();
    QVERIFY(window_->Open());
    for (int row = 1; row <= kPresetRows; ++row) Field(Cell(row, 3))->setText(Field(Cell(row, 2))->text());
    Field(DConst(2))->setText(Field(DConst(1))->text());
    Field(OmegaG(2))->setText(Field(OmegaG(1))->text());
    presets_ = Texts(AllFields());
}

void TestTransfitFaultDrills::evaluationFaults_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("edits");  // "field=text", put in this order
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");

    const int plain = QMessageBox::NoIcon, error = QMessageBox::Critical;
    for (int set : {1, 2}) {
        const QString d = QString::number(set + 1);  // the set's D column
        auto row = [&](const char* name) -> QTestData& { return QTest::addRow("OK %d: %s", set, name) << set; };
        auto cell = [&](int r, int column, const QString& text) { return Cell(r, column) + "=" + text; };

        row("count empty") << QStringList{"Edit121="} << Trouble::None << kNotSpecified << plain;
        row("count of 10") << QStringList{"Edit121=10"} << Trouble::None << kNotEnough << plain;
        row("Dconst no number") << QStringList{DConst(set) + "=7.99E-7x"} << Trouble::None << NotANumber("7.99E-7x")
                                << error;
        row("ωg no number") << QStringList{OmegaG(set) + "=0,415"} << Trouble::None << NotANumber("0,415") << error;
        row("ω of row 1 no number") << QStringList{cell(1, 1, "x")} << Trouble::None << kRowNotANumber << plain;
        row("D of row 29 no number") << QStringList{cell(29, d.toInt(), "x")} << Trouble::None << kRowNotANumber
                                     << plain;
        row("ω of row 5 below 0") << QStringList{cell(5, 1, "-0.1")} << Trouble::None << kRowOutOfRange << plain;
        row("D of row 3 is 0") << QStringList{cell(3, d.toInt(), "0")} << Trouble::None << kRowOutOfRange << plain;
        // Every x is 1: every centred sum, and so the first pivot, is 0.
        QStringList singular{"Edit121=11", OmegaG(set) + "=0"};
        for (int r = 1; r <= 11; ++r) singular << cell(r, 1, "1");
        row("normal equations singular") << singular << Trouble::None << kNotSolvable << plain;
        row("ω equal to ωg") << QStringList{cell(2, 1, "0.415")} << Trouble::None << kDivide << error;
        row("Dconst of 0") << QStringList{DConst(set) + "=0"} << Trouble::None << kDivide << error;
        row("Dconst below 0") << QStringList{DConst(set) + "=-7.99E-7"} << Trouble::None << kInvalid << error;
        row("powers of x beyond the double range") << QStringList{cell(4, 1, "1E60")} << Trouble::None << kOverflow
                                                   << error;
        row("a folder has the report's name") << QStringList{} << Trouble::FolderHasReportName << kCannotWrite
                                              << plain;
        row("disk full while writing") << QStringList{} << Trouble::DiskFull << kFileTooLarge << error;
    }
}

void TestTransfitFaultDrills::evaluationFaults()
{
    QFETCH(int, set);
    QFETCH(QStringList, edits);
    QFETCH(Trouble, trouble);
    QFETCH(QString, message);
    QFETCH(int, icon);

    // The other set holds results of its own, which the fault must not touch.
    const int other = 3 - set;
    VerifyOneBox(Press(other), "Finish", "", 0);
    if (QTest::currentTestFailed()) return;
    const QList<double> otherResults = SetNumbers(window_->Form(), other);

    for (const QString& edit : edits) Put(edit.section('=', 0, 0), edit.section('=', 1));
    if (trouble == Trouble::FolderHasReportName) QVERIFY(QDir(window_->Folder()).mkdir(Report(set)));
    const QStringList texts = Texts(AllFields());
    const QStringList entries = FolderEntries();

    QList<ModalSeen> seen;
    if (trouble == Trouble::DiskFull) {
        const FileSizeLimit limit(1024);
        seen = Press(set);
    } else {
        seen = Press(set);
    }
    VerifyOneBox(seen, "Transfit", message, icon);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(FolderEntries(), entries);
    QCOMPARE(Texts(AllFields()), texts);
    QCOMPARE(SetNumbers(window_->Form(), other), otherResults);

    if (trouble == Trouble::FolderHasReportName) QVERIFY(QDir(window_->Folder()).rmdir(Report(set)));
    VerifyWorkedExample(set);
}

void TestTransfitFaultDrills::oddInput_data()
{
    // The evaluation reads the first 255 characters of a text. Trailing
    // blanks: the same number, so the same results.
    suite::testing::AddOddInputRows(' ');
}

// Enter in the field presses "OK 1"; a cell of set 2's column is also
// evaluated by "OK 2". Only rows 1-29 are counted, and any text makes a
// file name. A paste may fill more than the cell pasted into.
void TestTransfitFaultDrills::oddInput()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(bool, afterPreset);

    const QStringList fields = AllFields();
    QStringList editable = fields.mid(0, 120);
    editable << "Edit122";
    for (const QString& name : editable) {
        QLineEdit* field = Field(name);
        const QStringList before = Texts(fields);
        const QString entered = afterPreset ? (field->text() + text).left(100000) : text;
        suite::testing::EnterWhole(field, entered, pasted);
        const QStringList held = Texts(fields);
        // Odd texts are no numbers, so a counted row they reached is refused.
        auto countedRowChanged = [&](int set) {
            for (int row = 1; row <= kPresetRows; ++row)
                for (int column : {1, set + 1})
                    if (held[40 * (column - 1) + row - 1] != before[40 * (column - 1) + row - 1]) return !afterPreset;
            return false;
        };
        auto verifyOutcome = [&](const QList<ModalSeen>& seen, int set) {
            if (countedRowChanged(set))
                VerifyOneBox(seen, "Transfit", kRowNotANumber, QMessageBox::NoIcon);
            else
                VerifyOneBox(seen, "Finish", "", 0);
        };
        verifyOutcome(AnswerModals([&] { QTest::keyClick(field, Qt::Key_Return); }), 1);
        QVERIFY(window_->Reactivate());
        const int index = fields.indexOf(name);
        if (index >= 80 && index < 120 && !QTest::currentTestFailed()) verifyOutcome(Press(2), 2);
        if (QTest::currentTestFailed()) {
            qWarning("after %s in %s", qPrintable(QTest::currentDataTag()), qPrintable(name));
            return;
        }
        QCOMPARE(Texts(fields), held);
        for (int i = 0; i < fields.size(); ++i)
            if (held[i] != before[i]) Put(fields[i], before[i]);
    }
    VerifyWorkedExample(1);
}

QTEST_MAIN(TestTransfitFaultDrills)
#include "test_transfit_fault_drills.moc"

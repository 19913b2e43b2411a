// The phimix main window: its menu bar over the form, Unlock, and the
// document commands with their questions, caption, boxes and drops. The
// other programs share this window and test their own keys and cases.
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>

#include "field_input.h"
#include "file_size_limit.h"
#include "phimix_form.h"
#include "main_window_steps.h"
#include "phimix_document.h"
#include "phimix_main_window.h"
#include "user_guide.h"
#include "window_fixture.h"

using namespace suite::testing;
using suite::ProgramWindow;

// Lets questionBeforeWorkIsLost_data use the button as a column type.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// Fixed at build time and shared by the tests, so a test that saves must work on a Copy() of it.
const QString kExample = SUITE_EXAMPLES_DIR "/worked-example.phimix";
// In the order c1, c2, rho1, rho2, rhop. The first two are disabled until Unlock is checked.
const QStringList kInputs = {"Edit1", "Edit2", "Edit4", "Edit5", "Edit6"};
// In the order cp, w1, w2, wp, phi1, phi2, phip; the expected lists below follow it.
const QStringList kResults = {"Edit3", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};
/// The worked example's results, as the form's own test has them.
const QStringList kWorkedResults = {"0.2837", "0.3468", "0.3468", "0.3065", "0.3733", "0.3648", "0.2620"};

/// Receives the URLs the desktop is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it has to remain a slot
    // called "open" that takes one QUrl.
    void open(const QUrl& url) { urls << url; }
};

}  // namespace

// Every test row gets its own window and its own temporary folder from init(), and cleanup()
// closes what is left. Commands mostly go in as key presses, and the boxes and dialogs they raise
// come back as a list of ModalSeen, so an empty list means that nothing was asked or reported.
class TestPhimixMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuBarAboveTheFormAsItIs();
    void menusTakeNoButtonLetter();
    void unlockMakesConcentrationsTabStops();
    void pinnedCaseWithUnlockedConcentrations();
    void workedExampleOpensToPresets();
    void roundTripKeepsEveryText();
    void refusedDocumentLeavesWindowAsItWas_data();
    void refusedDocumentLeavesWindowAsItWas();
    void refusedDocumentOnCommandLineKeepsPresets();
    void failedSaveKeepsEarlierDocument_data();
    void failedSaveKeepsEarlierDocument();
    void saveAsAddsTheExtension_data();
    void saveAsAddsTheExtension();
    void changedOnDiskIsAskedAbout_data();
    void changedOnDiskIsAskedAbout();
    void questionBeforeWorkIsLost_data();
    void questionBeforeWorkIsLost();
    void clearedByHandWithoutUnlockAsksNothing();
    void captionNamesDocument();
    void droppedFileOpensAndFieldKeepsItsText();
    void newBringsBackPresets();
    void userGuideOpensInstalledReadme();
    void userGuideWithoutViewerGivesPath();
    void userGuideFromBuildFolderIsSourceReadme();
    void aboutNamesVersionLicenceAndLiterature();

private:
    // Searches by object name on each call, so no pointer outlives a window that a test replaces.
    // An unknown name gives null.
    QLineEdit* Field(const QString& name) const { return window_->findChild<QLineEdit*>(name); }
    QStringList Texts(const QStringList& names) const { return FieldTexts(window_.get(), names); }
    QString Copy(const QString& from, const QString& name) const;

    // A test may reset this once its window has closed; cleanup() then skips the answered close.
    std::unique_ptr<ProgramWindow> window_;
    // Assigning a new folder in init() deletes the previous one together with its files.
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestPhimixMainWindow::initTestCase()
{
    StartProgram("phimix");
}

void TestPhimixMainWindow::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    OpenFreshMainWindow(window_, phimix::MakeMainWindow);
}

void TestPhimixMainWindow::cleanup()
{
    // Closing may ask; nothing of the test's work is kept.
    if (window_) WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { window_->close(); });
    // Also reached with an empty window_, after a test that has already reset it.
    CloseChecked(window_);
}

// Puts a writable copy of `from` into the test's folder and returns its path. QFile::copy does not
// replace an existing file, so `name` must be new there.
QString TestPhimixMainWindow::Copy(const QString& from, const QString& name) const
{
    const QString path = folder_->filePath(name);
    QFile::copy(from, path);
    // The copy takes over the source's permissions; from a read-only source tree it could not be
    // saved over.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TestPhimixMainWindow::menuBarAboveTheFormAsItIs()
{
    QMenuBar* bar = window_->MenuBar();
    QStringList titles;
    for (QAction* menu : bar->actions()) titles << menu->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Help"}));

    // The form keeps its size and every control its place within it; the
    // window grows by the bar.
    phimix::PhimixForm alone;
    QWidget* form = window_->Form();
    QCOMPARE(form->size(), alone.size());
    QCOMPARE(form->pos(), QPoint(0, bar->height()));
    QCOMPARE(window_->size(), alone.size() + QSize(0, bar->height()));
    for (QWidget* control : alone.findChildren<QWidget*>()) {
        // Without an object name there is nothing to find the twin by.
        if (control->objectName().isEmpty()) continue;
        QWidget* twin = form->findChild<QWidget*>(control->objectName());
        QVERIFY2(twin, qPrintable(control->objectName()));
        // Both positions are mapped to their own form, so a control nested in a container is
        // compared by its place on the form and not within its parent.
        QCOMPARE(twin->mapTo(form, QPoint(0, 0)), control->mapTo(&alone, QPoint(0, 0)));
        QCOMPARE(twin->size(), control->size());
    }
    QCOMPARE(window_->windowTitle(), QString("Phimix"));
    // Edit1 and Edit2 come earlier in the tab order but are disabled while locked, so Edit3 is the
    // first field that can take the focus.
    QCOMPARE(QApplication::focusWidget(), Field("Edit3"));
}

void TestPhimixMainWindow::menusTakeNoButtonLetter()
{
    const suite::MenuCommands& commands = window_->Commands();
    const struct {
        QAction* action;
        QKeySequence shortcut;
    } shortcuts[] = {
        {commands.newDocument, QKeySequence("Ctrl+N")}, {commands.open, QKeySequence("Ctrl+O")},
        {commands.save, QKeySequence("Ctrl+S")},        {commands.saveAs, QKeySequence("Ctrl+Shift+S")},
        {commands.quit, QKeySequence("Ctrl+Q")},
    };
    for (const auto& [action, shortcut] : shortcuts) QCOMPARE(action->shortcut(), shortcut);
    // Other tests read the lock state from isChecked(), which needs a checkable action.
    QVERIFY(commands.unlock->isCheckable());

    QList<QAction*> everything = window_->MenuBar()->actions();
    // Each entry of the bar has to carry a menu, since its menu() is used without a check.
    for (QAction* menu : window_->MenuBar()->actions()) everything += menu->menu()->actions();
    // These letters are reserved for the form's buttons, Alt+C for Close among them. Mnemonics
    // ignore case, hence both forms: "&Open" would fail here, while "O&pen" would pass.
    const QRegularExpression buttonLetter("&[RrCcOo]");
    for (QAction* action : everything) QVERIFY2(!buttonLetter.match(action->text()).hasMatch(), qPrintable(action->text()));
}

void TestPhimixMainWindow::unlockMakesConcentrationsTabStops()
{
    ToggleUnlock(window_.get());
    QVERIFY(window_->Commands().unlock->isChecked());
    QVERIFY(Field("Edit1")->isEnabled() && Field("Edit2")->isEnabled());

    // Edit1 stands at both ends because Tab must wrap round from the last button to the first
    // field.
    const QStringList order = {"Edit1", "Edit2", "Edit3",  "Edit4",  "Edit5",   "Edit6",   "Edit7", "Edit8",
                               "Edit9", "Edit10", "Edit11", "Edit12", "BitBtn1", "BitBtn2", "Edit1"};
    Field("Edit1")->setFocus();
    // The focus was put on Edit1 by hand, so checking starts at index 1: fourteen presses for
    // fifteen names.
    for (qsizetype i = 1; i < order.size(); ++i) {
        PressKey(window_.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }

    // Unchecked: locked again, with the texts as they were typed.
    PutText(Field("Edit1"), "0.25");
    ToggleUnlock(window_.get());
    QVERIFY(!Field("Edit1")->isEnabled() && !Field("Edit2")->isEnabled());
    QCOMPARE(Field("Edit1")->text(), QString("0.25"));
}

// c1 0.2 and c2 0.1 with the preset densities, from an independent calculation.
void TestPhimixMainWindow::pinnedCaseWithUnlockedConcentrations()
{
    ToggleUnlock(window_.get());
    PutText(Field("Edit1"), "0.2");
    PutText(Field("Edit2"), "0.1");
    // Enter presses OK, and an empty list shows that the calculation raised no box.
    QVERIFY(PressEnterIn(Field("Edit1"), window_.get()).isEmpty());
    // V1 = 0.2/0.86 = 0.2326 and V2 = 0.1/0.88 = 0.1136 leave phip = 0.6538. Then cp =
    // 0.6538·1.083 = 0.7081, the total mass is 1.0081, and w1 = 0.2/1.0081 = 0.1984.
    QCOMPARE(Texts(kResults), QStringList({"0.7081", "0.1984", "0.0992", "0.7024", "0.2326", "0.1136", "0.6538"}));
}

void TestPhimixMainWindow::workedExampleOpensToPresets()
{
    // A changed density and computed results give the opening something to replace; on a fresh
    // window the checks on the texts and results would pass without it.
    PutText(Field("Edit4"), "0.5");
    QVERIFY(PressEnterIn(Field("Edit4"), window_.get()).isEmpty());
    // No question comes despite the changed density, as there is no document yet and Unlock was
    // not checked.
    QVERIFY(OpenByKeys(window_.get(), kExample).isEmpty());

    QCOMPARE(ShownTexts(*window_), phimix::PresetTexts());
    QCOMPARE(Texts(kResults), QStringList(kResults.size(), QString()));  // emptied by the opening
    // The example's concentrations equal the presets, so opening it leaves them locked.
    QVERIFY(!window_->Commands().unlock->isChecked());
    QVERIFY(PressEnterIn(Field("Edit4"), window_.get()).isEmpty());
    QCOMPARE(Texts(kResults), kWorkedResults);
}

void TestPhimixMainWindow::roundTripKeepsEveryText()
{
    const QStringList odd = OddTexts();
    ToggleUnlock(window_.get());
    // Takes entries 1, 4, 7 and so on, wrapping at the end of the list, so that the fields hold
    // different texts. setText places them directly, without key presses. The last field's choice
    // is replaced by the next line.
    for (qsizetype i = 0; i < kInputs.size(); ++i) Field(kInputs[i])->setText(odd[(i * 3 + 1) % odd.size()]);
    Field("Edit6")->setText(odd[3]);  // 32,767 characters
    const suite::document::Texts before = ShownTexts(*window_);

    const QString path = folder_->filePath("odd");
    QVERIFY(SaveAsByKeys(window_.get(), path).isEmpty());
    QCOMPARE(window_->Session().Path(), path + ".phimix");  // the extension added
    // New puts the presets back first, so the comparison after reopening cannot pass merely
    // because the window never changed. The document has just been saved, so no question is
    // expected, and none would be answered here.
    PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(ShownTexts(*window_), phimix::PresetTexts());
    QVERIFY(OpenByKeys(window_.get(), path + ".phimix").isEmpty());
    QCOMPARE(ShownTexts(*window_), before);
    QVERIFY(window_->Commands().unlock->isChecked());  // fixed texts differ from the presets
}

void TestPhimixMainWindow::refusedDocumentLeavesWindowAsItWas_data()
{
    // Empty when no file is to be written; the name alone then decides between a missing file and
    // a folder.
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("syntax error") << QByteArray("program = \"phimix\"\nformat = 1\nc1 = = 2\n") << "bad.phimix";
    QTest::newRow("unknown key") << QByteArray("program = \"phimix\"\nformat = 1\nc3 = 2\n") << "bad.phimix";
    QTest::newRow("another program") << QByteArray("program = \"boilmix\"\nformat = 1\n") << "bad.phimix";
    // The byte 0xFF cannot occur anywhere in UTF-8.
    QTest::newRow("bytes not UTF-8") << QByteArray("program = \"phimix\"\nformat = 1\nc1 = \"\xff\"\n") << "bad.phimix";
    QTest::newRow("missing file") << QByteArray() << "missing.phimix";
    QTest::newRow("folder of that name") << QByteArray() << "folder.phimix";
}

void TestPhimixMainWindow::refusedDocumentLeavesWindowAsItWas()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, name);
    const QString path = folder_->filePath(name);
    if (!source.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source);
    }
    if (name.startsWith("folder")) QVERIFY(QDir().mkdir(path));
    // The box says what the library says, exactly.
    QString expected;
    // Loads the same path directly to learn the message. If Load did not throw, `expected` would
    // stay empty and the check on its start below would fail.
    try {
        suite::document::Load(phimix::DocumentSchema(), path.toStdString());
    } catch (const suite::document::DocumentError& error) {
        expected = QString::fromStdString(error.what());
    }
    QVERIFY(expected.startsWith(path + ":"));

    // A changed input with computed results makes both a reset to the presets and a partly applied
    // document visible in the comparison.
    PutText(Field("Edit5"), "0.9");
    QVERIFY(PressEnterIn(Field("Edit5"), window_.get()).isEmpty());
    const QStringList before = Texts(kInputs + kResults);
    // The file is dropped on a field other than the edited one. The single box counted below is
    // the error itself; no question about the edit comes before it.
    const QList<ModalSeen> seen = WithAnswers(window_.get(), {}, [&] { DropFile(Field("Edit4"), path); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, QString("Phimix"));
    QCOMPARE(seen[0].text, expected);
    QCOMPARE(seen[0].icon, int(QMessageBox::Critical));
    QCOMPARE(Texts(kInputs + kResults), before);
    // The refused path must not become the session's document, or a later Save would write over
    // the bad file.
    QVERIFY(!window_->Session().HasDocument());
    QCOMPARE(window_->windowTitle(), QString("Phimix"));
}

void TestPhimixMainWindow::refusedDocumentOnCommandLineKeepsPresets()
{
    // The window from init() is discarded, because this test has to follow the start of the
    // program itself: make the window, open the path, then show it.
    window_.reset();
    const QString path = folder_->filePath("broken.phimix");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("program = \"phimix\"\nrho1 = [\n");
    file.close();

    bool answered = false;
    const QList<ModalSeen> seen = AnswerModals(
        [&] {
            window_ = phimix::MakeMainWindow();
            window_->OpenAtStart(path);
            // The presets must be in place before the window is first shown, not just after the
            // box is answered.
            QCOMPARE(ShownTexts(*window_), phimix::PresetTexts());
            window_->show();
            // Waiting inside the action keeps the modal handling active until the box has
            // appeared. A failed check here leaves the lambda, not the test.
            QVERIFY(QTest::qWaitFor([&] { return answered; }));
        },
        0,
        [&](QWidget* box) {
            // Set before the box is answered, so that the wait above ends once the box has been
            // met; the default answers then deal with it.
            answered = true;
            Answers{}(box);
        });
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0].text.startsWith(path + ":2:"));
    QCOMPARE(ShownTexts(*window_), phimix::PresetTexts());
    QVERIFY(Reactivate(window_.get()));
}

void TestPhimixMainWindow::failedSaveKeepsEarlierDocument_data()
{
    // Chooses between two ways for the second save to fail: a limit on the file size, or the
    // removal of the folder.
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("what");  // after "<path>: "
    QTest::newRow("full disk") << true
                               << "The document was not saved, and an earlier file of this name is unchanged: "
                                  "I/O エラー 27 (File too large)";
    QTest::newRow("folder gone") << false
                                 << "The document cannot be saved here: check that the folder exists, that no "
                                    "folder has this name and that you may write there.";
}

void TestPhimixMainWindow::failedSaveKeepsEarlierDocument()
{
    QFETCH(bool, diskFull);
    QFETCH(QString, what);
    const QString sub = folder_->filePath("sub");
    QVERIFY(QDir().mkdir(sub));
    const QString path = sub + "/mine.phimix";
    // This first save has to succeed: it provides the earlier file whose bytes must survive the
    // failure.
    QVERIFY(SaveAsByKeys(window_.get(), path).isEmpty());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray earlier = saved.readAll();
    saved.close();

    // A text that differs from the saved one marks the document as changed and would alter the
    // file's bytes if the save went through.
    PutText(Field("Edit4"), "0.123456789");
    QList<ModalSeen> seen;
    if (diskFull) {
        // The disk is not really full: a file size limit stands in for that, which is why the
        // expected text speaks of error 27, "File too large". The limit object lives for this
        // block, so the reading below comes after it is gone.
        const FileSizeLimit limit(16);
        seen = WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_S, Qt::ControlModifier); });
    } else {
        QVERIFY(QDir(sub).removeRecursively());
        seen = WithAnswers(window_.get(), {}, [&] { PressKey(window_.get(), Qt::Key_S, Qt::ControlModifier); });
    }
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, QString("Phimix"));
    QCOMPARE(seen[0].text, path + ": " + what);
    QCOMPARE(seen[0].icon, int(QMessageBox::Critical));
    QCOMPARE(window_->windowTitle(), QString("mine.phimix* — Phimix"));  // still unsaved
    // With the folder gone there is no earlier file left to compare.
    if (diskFull) {
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), earlier);
        QCOMPARE(QDir(sub).entryList(QDir::Files), QStringList("mine.phimix"));  // no leftover
    }
}

void TestPhimixMainWindow::saveAsAddsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("answer");  // to "Replace it?", when asked
    QTest::addColumn<bool>("replaced");
    // Nothing exists under this name, so no question comes and the answer goes unused.
    QTest::newRow("own suffix") << "mine.phimix" << "mine.phimix" << int(QMessageBox::Ok) << true;
    // The dialog asked about "mine.txt"; the file written would be another one.
    QTest::newRow("other suffix, kept") << "mine.txt" << "mine.txt.phimix" << int(QMessageBox::No) << false;
    QTest::newRow("other suffix, replaced") << "mine.txt" << "mine.txt.phimix" << int(QMessageBox::Yes) << true;
}

void TestPhimixMainWindow::saveAsAddsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QString path = folder_->filePath(written);
    // The extension is appended and does not replace the typed one: "mine.txt" becomes
    // "mine.txt.phimix". Where the two names differ, a file is placed at the final name
    // beforehand, so the program has to ask.
    const bool existed = written != typed;
    if (existed) {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    }

    // Boxes() leaves out the file dialog, so that the counts below concern the message boxes
    // alone.
    const QList<ModalSeen> seen = Boxes(WithAnswers(
        window_.get(), SavingTo(folder_->filePath(typed), QMessageBox::StandardButton(answer)),
        [&] { PressKey(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }));
    QCOMPARE(seen.size(), existed ? 1 : 0);
    if (existed) QCOMPARE(seen[0].text, "“" + written + "” already exists. Replace it?");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The placeholder text survives exactly when the replacement was refused.
    QCOMPARE(file.readAll() != "earlier", replaced);
    // A refused Save As leaves the window without a document, hence the empty path.
    QCOMPARE(window_->Session().Path(), replaced ? path : QString());
}

namespace {

/// What another program does to the open document's file before Save.
enum class Change { Rewritten, SameSizeNewTime, ReplacedByRename, Deleted, Untouched, AppearedBeforeSaveAs };

/// Sets the file's modification time to a fixed moment long past, so that
/// the change shows whatever the file system's clock granularity.
void SetModifiedLongAgo(const QString& path)
{
    QFile file(path);
    // ReadWrite keeps the contents, where WriteOnly would truncate them and change the size as
    // well. A failed check returns from this helper, not from the test that called it, though the
    // test still counts as failed.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000), QFileDevice::FileModificationTime));
}

}  // namespace

// The macro has to stand at global scope, after the enum and before its first use as a column
// type.
Q_DECLARE_METATYPE(Change)

void TestPhimixMainWindow::changedOnDiskIsAskedAbout_data()
{
    QTest::addColumn<Change>("change");
    // Compared with the button's text exactly, mnemonic sign included: "&Yes" matches where "Yes"
    // would not.
    QTest::addColumn<QString>("answer");    // the button pressed on the question, if one comes
    QTest::addColumn<QString>("question");  // empty: none is asked
    QTest::addColumn<bool>("saved");
    const QString changed = "“mine.phimix” was changed by another program. Overwrite it?";
    QTest::newRow("rewritten, overwrite") << Change::Rewritten << "Overwrite" << changed << true;
    QTest::newRow("rewritten, cancel") << Change::Rewritten << "Cancel" << changed << false;
    QTest::newRow("same size, new time") << Change::SameSizeNewTime << "Cancel" << changed << false;
    // Size and contents stay equal, so comparing those alone would miss this change.
    QTest::newRow("replaced by a rename, same bytes") << Change::ReplacedByRename << "Cancel" << changed
                                                               << false;
    QTest::newRow("deleted: nobody's changes to lose") << Change::Deleted << "" << "" << true;
    QTest::newRow("untouched") << Change::Untouched << "" << "" << true;
    QTest::newRow("Save As onto a file that appeared, replaced")
        << Change::AppearedBeforeSaveAs << "&Yes" << "“mine.phimix” already exists. Replace it?" << true;
    QTest::newRow("Save As onto a file that appeared, kept")
        << Change::AppearedBeforeSaveAs << "&No" << "“mine.phimix” already exists. Replace it?" << false;
}

void TestPhimixMainWindow::changedOnDiskIsAskedAbout()
{
    QFETCH(Change, change);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, saved);
    const QString path = folder_->filePath("mine.phimix");
    // A valid document that contains neither "0.5" nor "0.25", so a search for either number tells
    // this window's file from the other program's.
    const QByteArray theirs = "# another program's\nprogram = \"phimix\"\nformat = 1\n";
    // Answers both kinds of modal: a file dialog gets the path, and a message box gets the button
    // named in the row.
    const auto answerModal = [&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The file appears while the dialog is open.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(theirs) == theirs.size());
            file.close();
            ChooseInFileDialog(dialog, path);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == answer) return button->click();
            }
            box->reject();  // a question not expected: the counts below fail
        }
    };

    QList<ModalSeen> seen;
    PutText(Field("Edit4"), "0.5");
    if (change == Change::AppearedBeforeSaveAs) {
        seen = Boxes(AnswerModals([&] { PressKey(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
                                  0, answerModal));
    } else {
        QVERIFY(SaveAsByKeys(window_.get(), path).isEmpty());
        // Keeps the bytes just saved, so the rename case can put an identical file in place. A
        // failed open gives an empty array.
        const QByteArray ours = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        switch (change) {
        case Change::Rewritten: {
            QFile file(path);
            // Opening with WriteOnly truncates the saved file, so both its contents and its size
            // change.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(theirs) == theirs.size());
            file.close();
            break;
        }
        case Change::SameSizeNewTime:
            SetModifiedLongAgo(path);
            break;
        case Change::ReplacedByRename: {
            const QString other = folder_->filePath("other");
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(ours) == ours.size());
            file.close();
            // On POSIX systems std::rename replaces an existing target in one step; QFile::rename
            // refuses when the target exists.
            QVERIFY(std::rename(qPrintable(other), qPrintable(path)) == 0);
            break;
        }
        case Change::Deleted:
            QVERIFY(QFile::remove(path));
            break;
        // Untouched: the file stays as this window saved it, and Save must not ask.
        default:
            break;
        }
        // Typed after the outside change, so there is new work to save, and "0.25" in the file
        // proves that this second save was written.
        PutText(Field("Edit4"), "0.25");
        seen = Boxes(AnswerModals([&] { PressKey(window_.get(), Qt::Key_S, Qt::ControlModifier); }, 0, answerModal));
    }
    QVERIFY(Reactivate(window_.get()));

    QCOMPARE(seen.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) QCOMPARE(seen[0].text, question);
    QFile file(path);
    // The file may be missing in one case alone: it was deleted and not saved again.
    QCOMPARE(file.open(QIODevice::ReadOnly), saved || change != Change::Deleted);
    const QByteArray bytes = file.readAll();
    // The Save As case has 0.5 as its one edit; the others saved 0.5 first and look for the later
    // 0.25. After a refusal the file must lack that text.
    QCOMPARE(bytes.contains(change == Change::AppearedBeforeSaveAs ? "0.5" : "0.25"), saved);
    // A refused Save marks the open document as changed. A refused Save As leaves no document, and
    // a density edited without Unlock puts no star in the caption.
    QCOMPARE(window_->windowTitle().contains('*'), !saved && change != Change::AppearedBeforeSaveAs);
}

namespace {

// FixedChanged means that c1 was edited after Unlock with no document open. It and DocumentChanged
// are the two states that must raise the question.
enum class Work { None, FixedChanged, Document, DocumentChanged };
enum class Way { CloseButton, AltC, CloseBox, Quit, New, Open, Drop };

/// Counts the requests to close `window`, whether it then closes or stays.
class CloseRequests : public QObject {
public:
    explicit CloseRequests(QWidget* window) : window_(window) { window_->installEventFilter(this); }
    ~CloseRequests() override
    {
        // The window may be destroyed before this object; the QPointer is then null and there is
        // no filter to remove.
        if (window_) window_->removeEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts requests sent to the window itself, not those of its children.
        if (watched == window_ && event->type() == QEvent::Close) ++count;
        // Returning false passes the event on, so the window still decides whether it closes.
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void TestPhimixMainWindow::questionBeforeWorkIsLost_data()
{
    // Work and Way have no metatype declaration here, so they travel as int and are cast back in
    // the test.
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("way");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    const std::pair<Work, const char*> works[] = {{Work::None, "untouched"},
                                                  {Work::FixedChanged, "no document, c1 changed"},
                                                  {Work::Document, "document as saved"},
                                                  {Work::DocumentChanged, "document changed"}};
    const std::pair<Way, const char*> ways[] = {{Way::CloseButton, "Close button"}, {Way::AltC, "Alt+C"},
                                                {Way::CloseBox, "close box"},       {Way::Quit, "Ctrl+Q"},
                                                {Way::New, "Ctrl+N"},               {Way::Open, "Ctrl+O"},
                                                {Way::Drop, "drop"}};
    const std::pair<QMessageBox::StandardButton, const char*> answers[] = {
        {QMessageBox::Save, "Save"}, {QMessageBox::Discard, "Discard"}, {QMessageBox::Cancel, "Cancel"}};
    for (const auto& [work, workName] : works) {
        for (const auto& [way, wayName] : ways) {
            for (const auto& [answer, answerName] : answers) {
                // Must stay the same condition as `asks` in the test, which works it out again
                // from the row.
                const bool asks = work == Work::FixedChanged || work == Work::DocumentChanged;
                // Two asking states with 7 ways and 3 answers give 42 rows; the two silent states
                // add one row per way, 14, for 56 in all.
                if (!asks && answer != QMessageBox::Save) continue;  // no box: one row is enough
                QTest::newRow(qPrintable(QString("%1, %2, %3").arg(workName, wayName, asks ? answerName : "no box")))
                    << int(work) << int(way) << answer;
            }
        }
    }
}

void TestPhimixMainWindow::questionBeforeWorkIsLost()
{
    QFETCH(int, work);
    QFETCH(int, way);
    QFETCH(QMessageBox::StandardButton, answer);
    const QString documentPath = folder_->filePath("mine.phimix");
    const QString untitledPath = folder_->filePath("untitled.phimix");
    const QString other = Copy(kExample, "other.phimix");

    // The order matters: Unlock enables c1, the document is saved, and c1 is edited last. Saving
    // after the edit would leave nothing unsaved to ask about.
    if (Work(work) == Work::FixedChanged || Work(work) == Work::DocumentChanged) ToggleUnlock(window_.get());
    if (Work(work) == Work::Document || Work(work) == Work::DocumentChanged)
        QVERIFY(SaveAsByKeys(window_.get(), documentPath).isEmpty());
    if (Work(work) == Work::FixedChanged || Work(work) == Work::DocumentChanged) PutText(Field("Edit1"), "0.2");
    const bool asks = Work(work) == Work::FixedChanged || Work(work) == Work::DocumentChanged;
    const bool hasDocument = Work(work) == Work::Document || Work(work) == Work::DocumentChanged;

    // One set of answers serves all rows: the button for the question, one path for a Save As
    // dialog and one for an Open dialog. Which of them appear is checked afterwards from the list.
    const QList<ModalSeen> seen =
        WithAnswers(window_.get(), {.button = answer, .savePath = untitledPath, .openPath = other}, [&] {
            switch (Way(way)) {
            case Way::CloseButton:
                window_->findChild<QPushButton*>("BitBtn2")->click();
                break;
            case Way::AltC: {
                // The mnemonic clicks the button by animation: the close comes a moment later.
                QWidget* focused = QApplication::focusWidget();
                QVERIFY(focused && focused->window() == window_.get());
                // Installed before the key press, so that the close request cannot slip past the
                // counter.
                const CloseRequests requests(window_.get());
                QTest::keyClick(focused, Qt::Key_C, Qt::AltModifier);
                // The wait stays inside the answered action, because the question comes with the
                // delayed close.
                QVERIFY(QTest::qWaitFor([&] { return requests.count > 0; }));
                // One press must lead to a single request; a second could ask the question twice.
                QCOMPARE(requests.count, 1);
                break;
            }
            case Way::CloseBox:
                window_->close();
                break;
            case Way::Quit:
                PressKey(window_.get(), Qt::Key_Q, Qt::ControlModifier);
                break;
            case Way::New:
                PressKey(window_.get(), Qt::Key_N, Qt::ControlModifier);
                break;
            case Way::Open:
                PressKey(window_.get(), Qt::Key_O, Qt::ControlModifier);
                break;
            case Way::Drop:
                DropFile(Field("Edit4"), other);
                break;
            }
        });
    if (QTest::currentTestFailed()) return;  // the way itself failed

    const QString name = hasDocument ? "mine.phimix" : "Untitled";
    // A drop brings its own path, so of the two ways to open a file, Ctrl+O alone shows an Open
    // dialog.
    const bool opens = Way(way) == Way::Open;
    const QList<ModalSeen> boxes = Boxes(seen);
    QCOMPARE(boxes.size(), asks ? 1 : 0);
    if (asks) {
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen[0].title, QString("Phimix"));
        QCOMPARE(seen[0].text, QString("Save the changes to “%1”?").arg(name));
    }
    // After the question: a Save As dialog for an untitled system, then the Open dialog.
    const bool goesOn = !asks || answer != QMessageBox::Cancel;
    // Untitled work answered with Save on Ctrl+O gives two dialogs, Save As and then Open; with
    // the question itself that makes three modals seen. Cancel gives the question and no dialog.
    const int dialogs = (asks && answer == QMessageBox::Save && !hasDocument ? 1 : 0) + (goesOn && opens ? 1 : 0);
    QCOMPARE(seen.size(), (asks ? 1 : 0) + dialogs);

    if (asks && answer == QMessageBox::Save) {
        QFile saved(hasDocument ? documentPath : untitledPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The space after the number ends the value, so that 0.25 would not pass for 0.2.
        QVERIFY(saved.readAll().contains("c1 = 0.2 "));
    }
    switch (Way(way)) {
    case Way::New:
        // Checked in both directions: after Cancel the edited 0.2 must still be there, so the
        // texts must differ from the presets.
        QCOMPARE(ShownTexts(*window_) == phimix::PresetTexts(), goesOn);
        QCOMPARE(window_->Session().HasDocument(), !goesOn && hasDocument);
        break;
    case Way::Open:
    case Way::Drop:
        QCOMPARE(window_->Session().Path() == other, goesOn);
        break;
    default:
        // The remaining ways all close the window: it stays visible exactly when Cancel was
        // pressed.
        QCOMPARE(window_->isVisible(), !goesOn);
        // Emptied here so that cleanup() does not try to close a window that has already closed.
        if (goesOn) window_.reset();
        break;
    }
}

// A cleared field without Unlock ever checked: as today, nothing asks.
void TestPhimixMainWindow::clearedByHandWithoutUnlockAsksNothing()
{
    // The field is disabled while locked and could not be typed into, so its text is set directly.
    Field("Edit1")->setText("");
    const QList<ModalSeen> seen = WithAnswers(window_.get(), {}, [&] { window_->close(); });
    QVERIFY(seen.isEmpty());
    QVERIFY(!window_->isVisible());
}

void TestPhimixMainWindow::captionNamesDocument()
{
    // A copy, because this test saves over the file.
    const QString path = Copy(kExample, "mek-toluene.phimix");
    QVERIFY(OpenByKeys(window_.get(), path).isEmpty());
    QCOMPARE(window_->windowTitle(), QString("mek-toluene.phimix — Phimix"));
    PutText(Field("Edit4"), "0.81");
    QCOMPARE(window_->windowTitle(), QString("mek-toluene.phimix* — Phimix"));
    PutText(Field("Edit4"), "0.86");  // back to what was saved
    QCOMPARE(window_->windowTitle(), QString("mek-toluene.phimix — Phimix"));
    PutText(Field("Edit4"), "0.81");
    PressKey(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(window_->windowTitle(), QString("mek-toluene.phimix — Phimix"));
    // Results are no part of a document.
    QVERIFY(PressEnterIn(Field("Edit4"), window_.get()).isEmpty());
    QCOMPARE(window_->windowTitle(), QString("mek-toluene.phimix — Phimix"));
}

void TestPhimixMainWindow::droppedFileOpensAndFieldKeepsItsText()
{
    const QString path = Copy(kExample, "dropped.phimix");
    // Differs from the 0.88 in the file, so the later check proves that the document was loaded
    // and its path not inserted into the field as text.
    PutText(Field("Edit5"), "0.9");
    DropFile(Field("Edit5"), path);
    QCOMPARE(window_->Session().Path(), path);
    QCOMPARE(Field("Edit5")->text(), QString("0.88"));

    // Anywhere else on the window too.
    PutText(Field("Edit5"), "0.9");
    // A document is open this time and the edit changes it, so one question comes before the drop
    // takes effect, unlike at the first drop.
    QVERIFY(WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] { DropFile(window_->Form(), path); })
                .size() == 1);
    QCOMPARE(Field("Edit5")->text(), QString("0.88"));

    // Plain text still drops into a field.
    QMimeData text;
    text.setText("0.7");
    // The event keeps a pointer to `text`, which therefore has to outlive it. Just the entering of
    // the drag is sent: accepting it shows that the window's file handling leaves plain text to
    // the field.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Field("Edit5"), &enter);
    QVERIFY(enter.isAccepted());
}

void TestPhimixMainWindow::newBringsBackPresets()
{
    // An open document, Unlock, a changed c2 and computed results together give New one of each
    // kind of state to clear.
    QVERIFY(OpenByKeys(window_.get(), Copy(kExample, "mine.phimix")).isEmpty());
    ToggleUnlock(window_.get());
    PutText(Field("Edit2"), "0.1");
    QVERIFY(PressEnterIn(Field("Edit4"), window_.get()).isEmpty());
    const QList<ModalSeen> seen = WithAnswers(window_.get(), Pressing(QMessageBox::Discard), [&] {
        // Goes through the File menu instead of Ctrl+N, so the menu's letters are exercised too.
        ChooseFromMenu(window_.get(), Qt::Key_F, Qt::Key_N);
    });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(ShownTexts(*window_), phimix::PresetTexts());
    QCOMPARE(Texts(kResults), QStringList(kResults.size(), QString()));
    QVERIFY(!window_->Commands().unlock->isChecked());
    QVERIFY(!Field("Edit2")->isEnabled());
    QVERIFY(!window_->Session().HasDocument());
    QCOMPARE(window_->windowTitle(), QString("Phimix"));
}

void TestPhimixMainWindow::userGuideOpensInstalledReadme()
{
    UrlCatcher catcher;
    // The handler applies to the whole process and takes the place of the desktop's own, so no
    // viewer starts during the test.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    const QList<ModalSeen> seen = WithAnswers(window_.get(), {}, [&] {
        ChooseFromMenu(window_.get(), Qt::Key_H, Qt::Key_G);
    });
    // Removed before the first check: a failing check returns at once and would leave the handler
    // pointing at a destroyed catcher.
    QDesktopServices::unsetUrlHandler("file");
    QVERIFY(seen.isEmpty());
    QCOMPARE(catcher.urls.size(), 1);
    // cleanPath resolves the ".." in the text alone, and the URL is merely compared, so the guide
    // need not be installed when the test runs.
    const QString expected = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                             "/../share/doc/solvent-polymer-calculators/README.md");
    QCOMPARE(catcher.urls[0], QUrl::fromLocalFile(expected));
}

void TestPhimixMainWindow::userGuideWithoutViewerGivesPath()
{
    const QList<ModalSeen> seen = WithAnswers(window_.get(), {}, [&] {
        // The opener passed in reports failure, which imitates a desktop without a viewer.
        suite::OpenUserGuide(window_.get(), [](const QUrl&) { return false; });
    });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, QString("Phimix"));
    // The path stands on a line of its own at the end, where the user can find and copy it.
    QVERIFY(seen[0].text.endsWith("\n" + suite::UserGuidePath()));
}

void TestPhimixMainWindow::userGuideFromBuildFolderIsSourceReadme()
{
    // scripts/run.sh starts build/phimix/phimix.
    const QFileInfo guide(suite::UserGuidePath(SUITE_BUILD_DIR "/phimix"));
    // Checked first because canonicalFilePath is empty for a missing file, and two empty paths
    // would compare equal.
    QVERIFY2(guide.exists(), qPrintable(guide.filePath()));
    // Canonical paths resolve links and "..", so the two may be spelled differently and still name
    // the same file.
    QCOMPARE(guide.canonicalFilePath(), QFileInfo(SUITE_SOURCE_DIR "/README.md").canonicalFilePath());
}

void TestPhimixMainWindow::aboutNamesVersionLicenceAndLiterature()
{
    const QList<ModalSeen> seen = WithAnswers(window_.get(), {}, [&] {
        ChooseFromMenu(window_.get(), Qt::Key_H, Qt::Key_A);
    });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, QString("About Phimix"));
    // The macros expand to string literals joined at compile time, so a newline must directly
    // follow the version.
    QVERIFY(seen[0].text.startsWith("Phimix " SUITE_VERSION "\n"));
    QVERIFY(seen[0].text.contains("Licence: " SUITE_LICENCE));
    QVERIFY(seen[0].text.contains("ideal mixing"));
}

QTEST_MAIN(TestPhimixMainWindow)
#include "test_phimix_main_window.moc"

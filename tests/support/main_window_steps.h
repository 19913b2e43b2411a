#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QTest>
#include <functional>
#include <memory>

#include "document_session.h"
#include "modal_answer.h"
#include "program_window.h"

// Driving a program's main window, menu bar and documents as a user would.

namespace suite::testing {

/// For init(): a fresh main window from `make`, shown; the test fails unless it becomes active.
inline void OpenFreshMainWindow(std::unique_ptr<ProgramWindow>& window,
                                const std::function<std::unique_ptr<ProgramWindow>()>& make)
{
    window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

/// Presses `key` with `modifiers` where the focus is, as the keyboard would.
inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

/// Opens a menu with Alt and its letter, then chooses the item with its letter.
inline void ChooseFromMenu(QWidget* window, Qt::Key menuLetter, Qt::Key itemLetter)
{
    PressKey(window, menuLetter, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), itemLetter);
}

/// Waits until the property data have filled Edit's submenu `title`.
inline void WaitForDataMenu(QWidget* window, const QString& title)
{
    QMenu* menu = nullptr;
    for (QMenu* candidate : window->findChildren<QMenu*>())
        if (candidate->title() == title) menu = candidate;
    QVERIFY2(menu, qPrintable(title));
    QVERIFY(QTest::qWaitFor([menu] { return !menu->actions().isEmpty() && menu->actions().first()->isEnabled(); }));
}

/// Opens a menu with Alt and its letter, its submenu with the submenu's
/// letter, walks down to the item `item` with the arrow key and chooses it
/// with Return.
inline void ChooseFromSubmenu(QWidget* window, Qt::Key menuLetter, Qt::Key submenuLetter, const QString& item)
{
    PressKey(window, menuLetter, Qt::AltModifier);
    QMenu* menu = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    QTest::keyClick(menu, submenuLetter);
    QMenu* submenu = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        submenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return submenu && submenu != menu;
    }));
    for (qsizetype step = 0; step <= submenu->actions().size(); ++step) {
        if (submenu->activeAction() && submenu->activeAction()->text() == item) break;
        QTest::keyClick(submenu, Qt::Key_Down);
    }
    QVERIFY2(submenu->activeAction() && submenu->activeAction()->text() == item, qPrintable(item));
    QTest::keyClick(submenu, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
}

/// Edit > Unlock Fixed Parameters, by the keyboard.
inline void ToggleUnlock(QWidget* window)
{
    ChooseFromMenu(window, Qt::Key_E, Qt::Key_U);
}

/// Chooses `path` in an open file dialog and accepts it. selectFile leaves
/// the name field alone while the field has the focus, as it may a moment
/// after the dialog is shown: the path is typed there as well.
inline void ChooseInFileDialog(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
    static_cast<QDialog*>(dialog)->accept();
}

/// How a modal window is answered: a message box by its button, a file
/// dialog by a path (or cancelled when the path is empty).
struct Answers {
    QMessageBox::StandardButton button = QMessageBox::Ok;
    QString savePath;
    QString openPath;

    void operator()(QWidget* modal) const
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QAbstractButton* pressed = box->button(button) ? box->button(button) : box->buttons().first();
            pressed->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            const QString path = dialog->acceptMode() == QFileDialog::AcceptSave ? savePath : openPath;
            if (path.isEmpty()) {
                dialog->reject();
            } else {
                ChooseInFileDialog(dialog, path);
            }
        }
    }
};

/// Answers that press `button` in a message box.
inline Answers Pressing(QMessageBox::StandardButton button)
{
    return {.button = button, .savePath = {}, .openPath = {}};
}

/// Answers that save as `path`, pressing `button` in a message box.
inline Answers SavingTo(const QString& path, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    return {.button = button, .savePath = path, .openPath = {}};
}

/// Answers that open `path`, pressing `button` in a message box.
inline Answers Opening(const QString& path, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    return {.button = button, .savePath = {}, .openPath = path};
}

/// Runs `action`, answers what it opens with `answers` and activates `window` again.
inline QList<ModalSeen> WithAnswers(QWidget* window, const Answers& answers, const std::function<void()>& action)
{
    const QList<ModalSeen> seen = AnswerModals(action, 0, answers);
    if (window->isVisible() && !Reactivate(window)) qWarning("window not active again");
    return seen;
}

/// The message boxes among what was seen, file dialogs left out.
inline QList<ModalSeen> Boxes(const QList<ModalSeen>& seen)
{
    QList<ModalSeen> boxes;
    for (const ModalSeen& modal : seen) {
        if (!modal.text.isEmpty()) boxes << modal;
    }
    return boxes;
}

/// Drops the file at `path` on `target`, as a file manager would, and lets
/// the window act on it.
inline void DropFile(QWidget* target, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();  // the window opens a dropped file once the drop is over
}

/// Save As (Ctrl+Shift+S) to `path`; the boxes seen on the way.
inline QList<ModalSeen> SaveAsByKeys(QWidget* window, const QString& path)
{
    const QList<ModalSeen> boxes = Boxes(WithAnswers(
        window, SavingTo(path), [&] { PressKey(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }));
    // The file is written beside the window's thread: on a busy machine the
    // title names it a moment after the dialog closed.
    if (boxes.isEmpty() && !QTest::qWaitFor([&] { return window->windowTitle().startsWith(QFileInfo(path).baseName()); }))
        qWarning("Save As: the title does not name %s", qPrintable(path));
    return boxes;
}

/// Open (Ctrl+O) of `path`, answering a question with `button`; the boxes seen.
inline QList<ModalSeen> OpenByKeys(QWidget* window, const QString& path,
                                   QMessageBox::StandardButton button = QMessageBox::Ok)
{
    return Boxes(WithAnswers(window, Opening(path, button),
                             [&] { PressKey(window, Qt::Key_O, Qt::ControlModifier); }));
}

/// Every input field's text by key, as the document would hold it.
inline document::Texts ShownTexts(const ProgramWindow& window)
{
    return ReadFieldTexts(window.Session().Form().keys);
}

/// Texts no field takes for a number, and more: a document must keep each byte for byte.
inline QStringList OddTexts()
{
    return {"",           "abc",    "1e400",         QString(32767, QChar(0x3C9)), "say \"1.5\"",
            "C:\\data\\", "ωφχ℃", "7,99",          ".5",                         " 12 ",
            "0x1F",       "+1",     "1_000",         "tab\there",                  "'single'",
            "#not a comment"};
}

/// Unlocks, puts an odd text in every input field, saves as `path`, starts
/// anew and opens `path` again: every text comes back byte for byte. Boxes
/// the fields' own handlers show on the way are answered.
inline void VerifyRoundTrip(ProgramWindow* window, const QString& path)
{
    ToggleUnlock(window);
    const QStringList odd = OddTexts();
    WithAnswers(window, {}, [&] {
        int i = 0;
        for (const KeyFields& key : window->Session().Form().keys) {
            for (QLineEdit* field : key.fields) field->setText(odd[i++ % odd.size()]);
        }
    });
    const document::Texts before = ShownTexts(*window);
    QCOMPARE(SaveAsByKeys(window, path).size(), 0);
    QCOMPARE(window->Session().Path(), path);
    WithAnswers(window, {}, [&] { PressKey(window, Qt::Key_N, Qt::ControlModifier); });
    QVERIFY(ShownTexts(*window) != before);
    OpenByKeys(window, path);  // boxes of the window's start may come
    QCOMPARE(ShownTexts(*window), before);
}

/// Opens the document at `example` with `line` added, a key that no field
/// shows (a name chosen from the property data): no box, the fields show
/// the example's texts, and Save As in `folder` writes those texts alone.
inline void VerifyKeyWithoutFieldIsLeftAlone(ProgramWindow* window, const QString& example, const QByteArray& line,
                                             const QString& folder)
{
    QFile source(example);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray worked = source.readAll();
    QFile named(folder + "/named" + QFileInfo(example).suffix().prepend('.'));
    QVERIFY(named.open(QIODevice::WriteOnly));
    named.write(worked + line + "\n");
    named.close();
    const QList<ModalSeen> boxes = OpenByKeys(window, named.fileName());
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.first().text));
    const document::Texts shown = ShownTexts(*window);
    QVERIFY(!window->Session().IsModified());
    const QString saved = folder + "/saved" + QFileInfo(example).suffix().prepend('.');
    QCOMPARE(SaveAsByKeys(window, saved).size(), 0);
    QFile written(saved);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), worked);
    QCOMPARE(ShownTexts(*window), shown);
}

/// Tab from each control of `names` lands in the next one.
inline void VerifyTabOrder(QWidget* window, const QStringList& names)
{
    window->findChild<QWidget*>(names.first())->setFocus();
    for (qsizetype i = 1; i < names.size(); ++i) {
        PressKey(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), names[i]);
    }
}

}  // namespace suite::testing

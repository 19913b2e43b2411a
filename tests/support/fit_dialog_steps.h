#pragma once

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Steps the fit dialogs' tests share: pasting the data, pressing a button by
// its text, reading the result.

namespace suite::testing {

/// Pastes `text` with Ctrl+V into the dialog's text box `boxName`.
inline void PasteInto(QWidget* dialog, const char* boxName, const QString& text)
{
    auto* box = dialog->findChild<QPlainTextEdit*>(boxName);
    box->setFocus();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

/// The dialog's button with `text`, or null.
inline QPushButton* ButtonOf(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

/// Space on a button clicks it at once, so a box it opens opens inside
/// the key press (Alt and its letter click a moment later).
inline void PressSpaceOn(QWidget* dialog, const QString& text)
{
    QPushButton* button = ButtonOf(dialog, text);
    QVERIFY2(button, qPrintable("no button " + text));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

/// The fit's values and figures as the dialog shows them.
inline QString FitResultText(QWidget* dialog)
{
    return dialog->findChild<QPlainTextEdit*>("fitResult")->toPlainText();
}

}  // namespace suite::testing

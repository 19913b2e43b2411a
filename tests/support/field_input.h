#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "modal_answer.h"

// Entering texts in line edits as a user would, and checking what came of it.

namespace suite::testing {

/// The texts of the line edits named `names` under `root`, in that order.
inline QStringList FieldTexts(const QObject* root, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names) texts << root->findChild<QLineEdit*>(name)->text();
    return texts;
}

/// Replaces the text of `field`: cleared, then typed, when the user can edit
/// it; set directly in a disabled field, which the user cannot change.
inline void PutText(QLineEdit* field, const QString& text)
{
    if (!field->isEnabled()) {
        field->setText(text);
        return;
    }
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

/// Types `text` over all of `field`, selected, so that the text changes once
/// a key and never passes through an empty text; an empty `text` deletes.
inline void TypeOver(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

/// Enters `text` over all of `field` in one change: pasted, or as one key event.
inline void EnterWhole(QLineEdit* field, const QString& text, bool pasted)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (pasted) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
    }
}

/// Enter in `field`, answering every box it opens; `window` is active again after.
inline QList<ModalSeen> PressEnterIn(QLineEdit* field, QWidget* window)
{
    const QList<ModalSeen> seen = AnswerModals([&] {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
    });
    if (!Reactivate(window)) qWarning("window not active again");
    return seen;
}

/// Checks that `seen` is one box, with this title, text and icon.
inline void VerifyOneBox(const QList<ModalSeen>& seen, const QString& title, const QString& text, int icon)
{
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, title);
    QCOMPARE(seen[0].text, text);
    QCOMPARE(seen[0].icon, icon);
}

/// The odd-input table: columns text, pasted (else typed) and afterPreset (the
/// field's own text, then `text`), with the texts no field takes for a number
/// and, last, 100,000 `filler`s after the preset, which read as the same number.
inline void AddOddInputRows(QChar filler)
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("afterPreset");

    QTest::newRow("omega typed") << "ω" << false << false;
    QTest::newRow("full-width digits typed") << "１２" << false << false;
    QTest::newRow("lone emoji typed") << "😀" << false << false;
    QTest::newRow("omega pasted") << "ω" << true << false;
    QTest::newRow("tab pasted") << "\t" << true << false;
    QTest::newRow("control character pasted") << "\x01" << true << false;
    QTest::newRow("U+0000 pasted") << QString(QChar(0)) << true << false;
    QTest::newRow("lone emoji pasted") << "😀" << true << false;
    // QLineEdit keeps the first 32767 characters of a paste.
    QTest::newRow("100,000 letters pasted") << QString(100000, 'x') << true << false;
    QTest::newRow("100,000 characters of a number pasted") << QString(100000, filler) << true << true;
}

}  // namespace suite::testing

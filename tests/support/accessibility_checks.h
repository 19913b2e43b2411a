#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "screen_reader.h"

// Checks that several windows' accessibility tests make alike.

namespace suite::testing {

/// Checks that every control of `window` in one of `roles` (with
/// `namedObjectsOnly`, only those whose object has a name) has an accessible
/// name that is not empty and not another's; adds the names to `names`.
inline void VerifyOwnNames(QWidget* window, const QList<QAccessible::Role>& roles, bool namedObjectsOnly,
                           QStringList& names)
{
    for (const auto& control : ScreenReader::Controls(window)) {
        if (!roles.contains(control.role) || (namedObjectsOnly && control.object.isEmpty())) continue;
        QVERIFY2(!control.name.isEmpty(), qPrintable(control.object));
        QVERIFY2(!names.contains(control.name), qPrintable(control.name));
        names << control.name;
    }
}

/// Checks that every field and button of `window` is in the tree with a name of its own.
inline void VerifyFieldsAndButtonsNamed(QWidget* window)
{
    QStringList names;
    VerifyOwnNames(window, {QAccessible::EditableText, QAccessible::Button}, false, names);
    if (QTest::currentTestFailed()) return;
    // All of them were reached through the tree.
    QCOMPARE(names.size(), window->findChildren<QLineEdit*>().size() + window->findChildren<QPushButton*>().size());
}

/// Takes the text changes `reader` heard; adds to `heard` those of the line
/// edits `fields` of `window`, each checked to be the field's present text.
inline void VerifyHeardTexts(ScreenReader& reader, QWidget* window, const QStringList& fields, QStringList& heard)
{
    for (const auto& announcement : reader.TakeTextChanges()) {
        if (!fields.contains(announcement.object)) continue;
        heard << announcement.object;
        QCOMPARE(announcement.text, window->findChild<QLineEdit*>(announcement.object)->text());
    }
}

}  // namespace suite::testing

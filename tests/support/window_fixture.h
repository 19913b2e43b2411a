#pragma once

#include <QApplication>
#include <QTest>
#include <memory>

#include "suite_fonts.h"

// The steps a window test's initTestCase(), init() and cleanup() share.

namespace suite::testing {

/// For initTestCase(): the program's name and the suite's fonts, as the program starts.
inline void StartProgram(const char* name)
{
    QCoreApplication::setApplicationName(name);
    suite::InstallFontSubstitutions();
}

/// For init(): a fresh window of type W, shown; the test fails unless it becomes active.
template <class W>
void OpenFresh(std::unique_ptr<W>& window)
{
    window = std::make_unique<W>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

/// For cleanup(): checks that no window is shown any more, the test's own gone.
inline void VerifyNoWindowShown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable("left open: " + window->objectName() + " " + window->windowTitle()));
}

/// For cleanup(): checks that no box is open, closes `window`, and checks that no window is left shown.
template <class W>
void CloseChecked(std::unique_ptr<W>& window)
{
    QVERIFY(!QApplication::activeModalWidget());
    window.reset();
    VerifyNoWindowShown();
}

}  // namespace suite::testing

#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "main_window.h"
#include "modal_answer.h"

namespace transfit::testing {

/// The main window as the program opens it, in a fresh temporary folder made
/// the current one; the previous current folder comes back afterwards.
class WindowUnderTest {
public:
    WindowUnderTest() : previous_(QDir::currentPath()) { QDir::setCurrent(folder_.path()); }

    ~WindowUnderTest()
    {
        form_.reset();
        QDir::setCurrent(previous_);
    }

    /// Creates and shows the window; true once it is active.
    [[nodiscard]] bool Open()
    {
        form_ = std::make_unique<TForm1>();
        form_->show();
        return QTest::qWaitForWindowActive(form_.get());
    }

    /// Activates the window again after a modal dialog of it closed.
    [[nodiscard]] bool Reactivate() const { return suite::testing::Reactivate(form_.get()); }

    TForm1& Form() const { return *form_; }

    /// The control of that name in the window or its dialogs.
    template <class T = QWidget>
    T* Find(const QString& name) const
    {
        return form_->findChild<T*>(name);
    }

    /// The folder the window started in, absolute.
    QString Folder() const { return QDir(folder_.path()).canonicalPath(); }

private:
    QString previous_;
    QTemporaryDir folder_;
    std::unique_ptr<TForm1> form_;
};

/// The name of the widget that has the keyboard focus, "" if none.
inline QString FocusName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

}  // namespace transfit::testing

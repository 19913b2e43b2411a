#pragma once

#include <QApplication>
#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "folder_chain.h"
#include "transfit_form.h"
#include "modal_answer.h"
#include "window_fixture.h"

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

    /// Creates and shows the window; true once it is active and its folder
    /// and file lists are read.
    [[nodiscard]] bool Open()
    {
        form_ = std::make_unique<TransfitForm>();
        form_->show();
        return QTest::qWaitForWindowActive(form_.get()) && ListsRead();
    }

    /// The drive box, folder list and file list of the window.
    FolderChain& Chain() const { return *form_->findChild<FolderChain*>(); }

    /// Waits until the lists of the shown folder (or a refresh) are read.
    [[nodiscard]] bool ListsRead() const
    {
        return QTest::qWaitFor([&] { return !Chain().Reading(); });
    }

    /// Waits until the folder chain inside `window` has its folder answered
    /// and its lists read: before that, OK 1 writes no report.
    [[nodiscard]] static bool FolderSettled(const QWidget& window)
    {
        const FolderChain* chain = window.findChild<FolderChain*>();
        return chain && QTest::qWaitFor([&] { return chain->FolderAnswers() && !chain->Reading(); });
    }

    /// Activates the window again after a modal dialog of it closed.
    [[nodiscard]] bool Reactivate() const { return suite::testing::Reactivate(form_.get()); }

    TransfitForm& Form() const { return *form_; }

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
    std::unique_ptr<TransfitForm> form_;
};

/// A main-window test's fixture: a fresh window opened before each test
/// function (a test may declare an init() of its own), and after each one no
/// box open and no window left shown.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<WindowUnderTest> window_;

    /// The program's name and the suite's fonts, as the program starts.
    static void StartProgram() { suite::testing::StartProgram("transfit"); }

private slots:
    void initTestCase() { StartProgram(); }

    void init()
    {
        window_ = std::make_unique<WindowUnderTest>();
        QVERIFY(window_->Open());
    }

    void cleanup() { suite::testing::CloseChecked(window_); }
};

/// The name of the widget that has the keyboard focus, "" if none.
inline QString FocusName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

}  // namespace transfit::testing

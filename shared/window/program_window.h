#pragma once

#include <QWidget>
#include <functional>

#include "about_box.h"
#include "form_document.h"
#include "menu_bar.h"

class QMenu;
class QMenuBar;

namespace suite {

class DocumentSession;

/// A program's main window: the menu bar, and below it the program's form
/// as the client area, exactly as the form is on its own. The window is as
/// wide as the form and taller by the menu bar. It keeps the form's
/// caption, shows the open document's name in it, and asks before work is
/// lost, whichever way it is closed.
///
/// A further menu goes between Edit and Help with InsertMenuBeforeHelp:
///
///     auto* view = new QMenu("&View", &window);
///     view->addAction(plotAction);            // F9: an action of the window
///     window.InsertMenuBeforeHelp(view);
///
/// Give its commands their shortcuts as actions of the window
/// (window.addAction), so that they work before the menu is first opened.
class ProgramWindow : public QWidget {
    Q_OBJECT

public:
    /// `makeForm` builds the form as a child of the window it is given and
    /// says where its texts are.
    ProgramWindow(const std::function<FormDocument(QWidget* window)>& makeForm, ProgramAbout about);
    ~ProgramWindow() override;

    QWidget* Form() const;
    QMenuBar* MenuBar() const { return menuBar_; }
    const MenuCommands& Commands() const { return commands_; }
    DocumentSession& Session() const { return *session_; }

    /// Inserts `menu` between Edit and Help.
    void InsertMenuBeforeHelp(QMenu* menu);

    /// Opens the document named on the command line, without a question. A
    /// refused one leaves the presets; its box shows once the window is up.
    void OpenAtStart(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateCaption();
    /// Runs a command so that no failure leaves it.
    void Connect(QAction* action, const std::function<void()>& command);

    MenuCommands commands_;
    QMenuBar* menuBar_;
    DocumentSession* session_ = nullptr;
    QString baseCaption_;
    ProgramAbout about_;
};

}  // namespace suite

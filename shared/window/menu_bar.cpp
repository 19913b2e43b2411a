/*
 * Makes the window's commands and arranges them in a menu bar. CreateMenuCommands has to run
 * first, since BuildMenuBar only places existing actions. The other two functions find their menus
 * by position, so they rely on the order built here.
 */
#include "menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace suite {

namespace {

QAction* Command(QWidget* window, const QString& text, const QKeySequence& shortcut = {})
{
    // The window is the parent and so owns the action; the menus only refer to it.
    auto* action = new QAction(text, window);
    action->setShortcut(shortcut);
    window->addAction(action);
    return action;
}

}  // namespace

MenuCommands CreateMenuCommands(QWidget* window)
{
    MenuCommands commands{
        .newDocument = Command(window, "&New", QKeySequence(Qt::CTRL | Qt::Key_N)),
        .open = Command(window, "O&pen…", QKeySequence(Qt::CTRL | Qt::Key_O)),
        .save = Command(window, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)),
        .saveAs = Command(window, "Save &As…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
        .quit = Command(window, "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)),
        .unlock = Command(window, "&Unlock Fixed Parameters"),
        .userGuide = Command(window, "User &Guide"),
        .about = Command(window, "&About"),
    };
    // A checkable action flips its state before it emits triggered, so a handler reads the new
    // state.
    commands.unlock->setCheckable(true);
    return commands;
}

QMenuBar* BuildMenuBar(QWidget* window, const MenuCommands& commands)
{
    auto* bar = new QMenuBar(window);
    QMenu* file = bar->addMenu("&File");
    file->addActions({commands.newDocument, commands.open, commands.save, commands.saveAs});
    file->addSeparator();
    file->addAction(commands.quit);
    bar->addMenu("&Edit")->addAction(commands.unlock);
    bar->addMenu("&Help")->addActions({commands.userGuide, commands.about});
    return bar;
}

QMenu* EditMenu(QMenuBar* bar)
{
    // File, Edit, …, Help
    return bar->actions().at(1)->menu();
}

void InsertMenuBeforeHelp(QMenuBar* bar, QMenu* menu)
{
    // Menus inserted one after another keep their call order: View, then Tools, gives File, Edit,
    // View, Tools, Help.
    bar->insertMenu(bar->actions().last(), menu);
}

}  // namespace suite

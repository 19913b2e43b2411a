#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace suite {

/// The commands of a main window's menu bar. They are actions of the window
/// itself, so their shortcuts work before any menu has been opened.
struct MenuCommands {
    QAction* newDocument;  ///< Ctrl+N
    QAction* open;         ///< Ctrl+O
    QAction* save;         ///< Ctrl+S
    QAction* saveAs;       ///< Ctrl+Shift+S
    QAction* quit;         ///< Ctrl+Q
    QAction* unlock;       ///< "Unlock Fixed Parameters", a check item
    QAction* userGuide;
    QAction* about;
};

/// Creates the commands as actions of `window`. No mnemonic takes R, C or O:
/// Alt with those letters presses the windows' own buttons.
MenuCommands CreateMenuCommands(QWidget* window);

/// The menu bar File, Edit, Help over `commands`. Help is always the last
/// menu; a further menu (View, say) goes between Edit and Help through
/// InsertMenuBeforeHelp, so the order stays File, Edit, View, Help.
QMenuBar* BuildMenuBar(QWidget* window, const MenuCommands& commands);

/// The bar's Edit menu.
QMenu* EditMenu(QMenuBar* bar);

/// Inserts `menu` just before the bar's last menu, Help.
void InsertMenuBeforeHelp(QMenuBar* bar, QMenu* menu);

}  // namespace suite

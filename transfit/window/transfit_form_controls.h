#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace suite {
class WindowBuilder;
}

// The controls of the main window as a form designer lists them: a table of
// the fixed controls, and the data grid and its row labels built from their
// rule.

namespace transfit::controls {

constexpr int kOuterWidth = 679;   ///< outer width of the window, frame included [px]
constexpr int kOuterHeight = 564;  ///< outer height of the window, frame included [px]
constexpr int kBorder = 2;         ///< border inside the frame [px]
constexpr int kGridColumns = 3;    ///< ω, D of set 1, D of set 2

/// Height of everything that scrolls: the grid's last row and a small margin.
int ContentHeight();
/// Width of everything that scrolls: the rightmost control and a small margin.
int ContentWidth();

/// The name of the grid cell at `row` 1-40 and `column` 1-3, by the field
/// table's rule (transfit::GridCellName).
QString GridCellName(int row, int column);

/// Adds every control but the picture's content and the folder chain; the
/// input fields start empty.
void AddControls(suite::WindowBuilder& builder);

/// Places of the chained drive box, folder list and file list.
constexpr QRect kDriveBoxPlace{471, 86, 153, 18};
constexpr QRect kFolderListPlace{470, 113, 153, 97};
constexpr QRect kFileListPlace{472, 221, 153, 132};

/// Gives every list, button and the formula picture inside `content` the
/// name a screen reader says for it, made from the labels beside it, and the
/// drive box its label "Folder for Saving"; the fields are named by their
/// labels in the field table.
void NameForScreenReaders(QWidget* content);

/// The window's Tab order, disabled fields included (they are passed over).
QStringList TabOrder();

}  // namespace transfit::controls

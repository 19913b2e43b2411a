#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fit_report.h"

class QWidget;

// What the fit dialogs share: a file of measurements chosen in the file
// dialog and read whole in a helper (never on the window's thread), its
// faults shown in the error box; and the fitted values put into the
// window's fields once the user agrees.

namespace suite {

/// The file's bytes after '1', or '0' and why it cannot be read; past
/// `mostBytes`, '0' and `tooLarge`. System calls only: runs in a helper.
std::string ReadWholeFile(const std::string& path, std::size_t mostBytes, const std::string& tooLarge);

/// Asks for a file (`caption`, `filter`) and reads it whole as ReadWholeFile
/// does; its text, or nothing when none was chosen, it cannot be read (the
/// error box says why) or the program is quitting.
std::optional<QString> OpenMeasuredFile(QWidget* parent, const QString& caption, const QString& filter,
                                        std::size_t mostBytes, const std::string& tooLarge);

class ProgramWindow;

/// Asks, in a box over `dialog` titled `title`, whether to put each fitted
/// key's value, to six significant digits, into the window's field of that
/// key; puts them there on Yes.
void OfferFittedValues(ProgramWindow& window, QWidget* dialog, const QString& title,
                       const std::vector<fit::FittedKey>& keys);

}  // namespace suite

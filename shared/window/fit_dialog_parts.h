#pragma once

#include <QString>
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

/// Asks for a file (`caption`, `filter`) and has a file-system helper read
/// it whole as measured data (64 MiB at most); its text, or nothing when
/// none was chosen, it cannot be read (the error line says why) or the
/// program is quitting.
std::optional<QString> OpenMeasuredFile(QWidget* parent, const QString& caption, const QString& filter);

class ProgramWindow;

/// Asks, in a box over `dialog` titled `title`, whether to put each fitted
/// key's value, to six significant digits, into the window's field of that
/// key; puts them there on Yes.
void OfferFittedValues(ProgramWindow& window, QWidget* dialog, const QString& title,
                       const std::vector<fit::FittedKey>& keys);

}  // namespace suite

#pragma once

#include <QString>

class QApplication;

namespace suite {

/// Prepares the application object for a program of the suite: its name
/// (which titles the message and error boxes), its window icon and the font
/// substitutions, with the Gothic face as the application's font.
void SetUpSuiteApplication(QApplication& app, const QString& programName);

}  // namespace suite

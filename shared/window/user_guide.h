#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace suite {

/// Where the user guide, the README with its screenshots, lies for a program
/// in `programFolder` (by default the running one's): installed, under
/// <prefix>/share/doc/<package>/; in the build tree, the same place links to
/// the source tree's README.
QString UserGuidePath(const QString& programFolder = {});

/// Opens the user guide with the desktop's viewer (`open`, by default
/// QDesktopServices::openUrl). When none can open it, a box gives its path.
void OpenUserGuide(QWidget* parent, const std::function<bool(const QUrl&)>& open = {});

}  // namespace suite

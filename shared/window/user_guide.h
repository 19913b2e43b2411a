#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace suite {

/// Where the installed user guide, the README with its screenshots, lies
/// beside the running program: <prefix>/share/doc/<package>/README.md.
QString UserGuidePath();

/// Opens the user guide with the desktop's viewer (`open`, by default
/// QDesktopServices::openUrl). When none can open it, a box gives its path.
void OpenUserGuide(QWidget* parent, const std::function<bool(const QUrl&)>& open = {});

}  // namespace suite

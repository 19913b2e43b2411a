/*
 * Builds the guide's path from a program's folder and passes it to a viewer as a local file URL,
 * showing the path only on failure.
 */
#include "user_guide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

#include "message_boxes.h"
#include "suite_install_paths.h"

namespace suite {

QString UserGuidePath(const QString& programFolder)
{
    // applicationDirPath needs a living QCoreApplication, so a call without a folder must wait for
    // one.
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return QDir::cleanPath(folder + "/" + kUserGuideFile);
}

void OpenUserGuide(QWidget* parent, const std::function<bool(const QUrl&)>& open)
{
    const QString path = UserGuidePath();
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = open ? open(url) : QDesktopServices::openUrl(url);
    if (!opened) ShowMessage(parent, "No viewer could open the User Guide. It is the file\n" + path);
}

}  // namespace suite

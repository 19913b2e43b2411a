#include "user_guide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

#include "message_boxes.h"

namespace suite {

QString UserGuidePath()
{
    // The programs are installed in <prefix>/bin.
    const QDir prefix(QCoreApplication::applicationDirPath() + "/..");
    return QDir::cleanPath(prefix.absoluteFilePath("share/doc/solvent-polymer-calculators/README.md"));
}

void OpenUserGuide(QWidget* parent, const std::function<bool(const QUrl&)>& open)
{
    const QString path = UserGuidePath();
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = open ? open(url) : QDesktopServices::openUrl(url);
    if (!opened) ShowMessage(parent, "No viewer could open the User Guide. It is the file\n" + path);
}

}  // namespace suite

#include "about_box.h"

#include <QMessageBox>

#include "message_boxes.h"

namespace suite {

// SUITE_VERSION is the project's version and SUITE_LICENCE the licence its
// AppStream metainfo declares; the build takes both from their one source.
QString AboutText(const ProgramAbout& about)
{
    return QString("%1 %2\n\n%3\n\n"
                   "This program is free software: you may share and change it under the "
                   "GNU General Public License, version 3 or (at your option) any later version. "
                   "It comes with no warranty.\nLicence: %4\n\nLiterature of the model:\n%5")
        .arg(ProgramTitle(), SUITE_VERSION, about.summary, SUITE_LICENCE, about.literature);
}

void ShowAboutBox(QWidget* parent, const ProgramAbout& about)
{
    QMessageBox box(QMessageBox::Information, "About " + ProgramTitle(), AboutText(about), QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace suite

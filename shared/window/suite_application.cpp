#include "suite_application.h"

#include <QApplication>
#include <QIcon>

#include "suite_fonts.h"
#include "text_file.h"

namespace suite {

void SetUpSuiteApplication(QApplication& app, const QString& programName)
{
    IgnoreFileSizeSignal();
    app.setApplicationName(programName);
    app.setWindowIcon(QIcon(":/icons/" + programName + "-32.png"));
    InstallFontSubstitutions();
    // The Gothic face also for what no window names a font for (a field's
    // first text layout, the message boxes), at the platform's size: every
    // text then comes from the one face, and no second face is loaded.
    QFont font = QApplication::font();
    font.setFamily(QString::fromUtf8(kGothicFace));
    QApplication::setFont(font);
}

}  // namespace suite

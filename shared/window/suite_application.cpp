#include "suite_application.h"

#include <QApplication>
#include <QIcon>

#include "suite_fonts.h"

namespace suite {

void SetUpSuiteApplication(QApplication& app, const QString& programName)
{
    app.setApplicationName(programName);
    app.setWindowIcon(QIcon(":/icons/" + programName + "-32.png"));
    InstallFontSubstitutions();
}

}  // namespace suite

#include "suite_application.h"

#include <QApplication>

#include "suite_fonts.h"

namespace suite {

void SetUpSuiteApplication(QApplication& app, const QString& programName)
{
    app.setApplicationName(programName);
    InstallFontSubstitutions();
}

}  // namespace suite

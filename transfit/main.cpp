#include <QApplication>

#include "first_paint.h"
#include "suite_application.h"
#include "transfit_main_window.h"

// Started with a document's path, the window opens showing it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "transfit");
    const auto window = transfit::MakeMainWindow();
    if (app.arguments().size() > 1) window->OpenAtStart(app.arguments().at(1));
    suite::ExitAfterFirstPaintIfAsked(window.get());
    window->show();
    return app.exec();
}

#include <QApplication>

#include "first_paint.h"
#include "filmdry_main_window.h"
#include "suite_application.h"

// Started with a document's path, the window opens showing it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "filmdry");
    const auto window = filmdry::MakeMainWindow();
    if (app.arguments().size() > 1) window->OpenAtStart(app.arguments().at(1));
    suite::ExitAfterFirstPaintIfAsked(window.get());
    window->show();
    return app.exec();
}

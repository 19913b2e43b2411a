/*
 * Starts freevol: the application object comes first, as Qt needs it before any widget, then the
 * form.
 */
#include <QApplication>

#include "exit_after_first_paint.h"
#include "suite_application.h"
#include "vd_main.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "freevol");
    freevol::TForm1 form;
    suite::ExitAfterFirstPaintIfAsked(&form);
    form.show();
    return app.exec();
}

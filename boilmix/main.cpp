/*
 * Shows the boilmix form inside a QApplication and returns the event loop's result as the exit
 * code.
 */
#include <QApplication>

#include "exit_after_first_paint.h"
#include "main_unit.h"
#include "suite_application.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "boilmix");
    boilmix::TForm1 form;
    suite::ExitAfterFirstPaintIfAsked(&form);
    form.show();
    return app.exec();
}

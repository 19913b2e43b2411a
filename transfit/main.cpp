#include <QApplication>

#include "exit_after_first_paint.h"
#include "main_window.h"
#include "suite_application.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "transfit");
    transfit::TForm1 form;  // creates the dialogs TForm2 and TForm3 after itself
    suite::ExitAfterFirstPaintIfAsked(&form);
    form.show();
    return app.exec();
}

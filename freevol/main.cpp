#include <QApplication>

#include "suite_application.h"
#include "vd_main.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    suite::SetUpSuiteApplication(app, "freevol");
    freevol::TForm1 form;
    form.show();
    return app.exec();
}

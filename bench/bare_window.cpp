// A bare Qt window of the size of transfit's client area, the yardstick for
// the time transfit takes to open its window.

#include <QApplication>
#include <QWidget>

#include "exit_after_first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(663, 526);
    transfit::ExitAfterFirstPaintIfAsked(&window);
    window.show();
    return app.exec();
}

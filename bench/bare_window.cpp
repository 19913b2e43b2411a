// A bare Qt window of a given client size, the yardstick for the time a
// program takes to open its window:  bare_window <width> <height>
#include <QApplication>
#include <QWidget>

#include "exit_after_first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(argc > 2 ? QString(argv[1]).toInt() : 663, argc > 2 ? QString(argv[2]).toInt() : 526);
    suite::ExitAfterFirstPaintIfAsked(&window);
    window.show();
    return app.exec();
}

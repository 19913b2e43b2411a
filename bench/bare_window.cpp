// A bare Qt window of a given client size, the yardstick for the time a
// program takes to open its window:  bare_window <width> <height> [text]
// With "text" it shows one line of text as well: the least a window with any
// text pays, for it reads the system's font configuration and loads a face.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(argc > 2 ? QString(argv[1]).toInt() : 663, argc > 2 ? QString(argv[2]).toInt() : 526);
    if (argc > 3 && QString(argv[3]) == "text") new QLabel("Bubbling Temp.", &window);
    suite::ExitAfterFirstPaintIfAsked(&window);
    window.show();
    return app.exec();
}

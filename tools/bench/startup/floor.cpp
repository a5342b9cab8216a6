// The floor: a minimal Qt Widgets program that shows one window.
#include "shownprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(360, 525);
    ShownProbe probe;
    window.installEventFilter(&probe);
    window.show();
    return application.exec();
}

// For reference: a one-window program that also draws one line of text, so
// it pays the font set-up that any window with text pays.
#include "shownprobe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Чекер"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    window.setFont(font);
    window.resize(360, 525);
    ShownProbe probe;
    window.installEventFilter(&probe);
    window.show();
    return application.exec();
}

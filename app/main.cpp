#include "app/application.h"
#include "app/tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command line: Qt sees the program name only.
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication application(programNameOnly, argv);
    if (!voreravu::prepareApplication())
        return 1;
    voreravu::Random random;
    random.seedFromClock();
    voreravu::Registry registry(voreravu::programServices(random), voreravu::Registry::Creation::AfterFirstPaint);
    registry.form1().show();
    return application.exec();
}

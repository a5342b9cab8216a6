#include "app/application.h"
#include "app/singleinstance.h"
#include "app/tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command line: Qt sees the program name only.
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication application(programNameOnly, argv);
    const QString programFolder = voreravu::defaultProgramFolder();
    if (!voreravu::prepareApplication(programFolder))
        return 1;
    // A second start brings the running client to the front and ends.
    voreravu::SingleInstance instance(programFolder);
    if (!instance.claim())
        return 0;
    voreravu::clearProgramFolder(programFolder);

    voreravu::Random random;
    random.seedFromClock();
    voreravu::Registry registry(voreravu::programServices(random), voreravu::Registry::Creation::AfterFirstPaint);
    voreravu::TForm1 &mainWindow = registry.form1();
    QObject::connect(&instance, &voreravu::SingleInstance::activationRequested, &mainWindow, [&mainWindow] {
        mainWindow.showNormal();
        mainWindow.raise();
        mainWindow.activateWindow();
    });
    mainWindow.show();
    return application.exec();
}

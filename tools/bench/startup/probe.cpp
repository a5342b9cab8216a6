// The client's own start-up, as app/main.cpp runs it (application set-up,
// the single-instance lock, the program folder's clean-up, the registry that
// makes the hidden windows after the main window's first paint), quitting
// once the main window has painted and every window exists: the moment the
// client is ready for a click.
#include "app/application.h"
#include "app/singleinstance.h"
#include "app/tform1.h"
#include "shownprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication application(programNameOnly, argv);
    const QString programFolder = voreravu::defaultProgramFolder();
    if (!voreravu::prepareApplication(programFolder))
        return 1;
    voreravu::SingleInstance instance(programFolder);
    if (!instance.claim())
        return 1; // another client holds the lock: no figure from this run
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
    ShownProbe probe([&registry] { return registry.ready(); });
    mainWindow.installEventFilter(&probe);
    mainWindow.show();
    return application.exec();
}

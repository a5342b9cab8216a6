// The client's own start-up, as app/main.cpp runs it through Client (application set-up,
// the single-instance lock, the program folder's clean-up, the registry that
// makes the hidden windows after the main window's first paint), quitting
// once the main window has painted and every window exists: the moment the
// client is ready for a click.
#include "app/application.h"
#include "app/tform1.h"
#include "shownprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication application(programNameOnly, argv);
    voreravu::Client client;
    if (client.start() != voreravu::Client::Start::Running)
        return 1; // no figure from this run (another client holds the lock)
    // The window paints first in the event loop below: the probe sees it.
    voreravu::Registry &registry = client.registry();
    ShownProbe probe([&registry] { return registry.ready(); });
    registry.form1().installEventFilter(&probe);
    return application.exec();
}

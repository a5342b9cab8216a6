// The client's own start-up sequence, quitting once the main window shows.
#include "app/application.h"
#include "app/tform1.h"
#include "shownprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (!voreravu::PrepareApplication())
        return 1;
    ShownProbe probe;
    const std::unique_ptr<voreravu::Forms> forms = voreravu::StartForms();
    forms->form1()->installEventFilter(&probe);
    return application.exec();
}

#include "app/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command line: Qt sees the program name only.
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication application(programNameOnly, argv);
    if (!voreravu::PrepareApplication())
        return 1;
    const std::unique_ptr<voreravu::Forms> forms = voreravu::StartForms();
    return application.exec();
}

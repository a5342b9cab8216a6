#include "app/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command line: Qt sees the program name only.
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication application(programNameOnly, argv);
    voreravu::Client client;
    switch (client.start()) {
    case voreravu::Client::Start::CannotRun:
        return 1;
    case voreravu::Client::Start::AnotherRuns:
        return 0; // the running client comes to the front
    case voreravu::Client::Start::Running:
        break;
    }
    return application.exec();
}

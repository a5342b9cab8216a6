#include "app/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (!voreravu::PrepareApplication())
        return 1;
    const std::unique_ptr<voreravu::Forms> forms = voreravu::StartForms();
    return application.exec();
}

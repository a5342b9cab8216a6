#include "app/application.h"
#include "app/tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (!voreravu::PrepareApplication())
        return 1;
    voreravu::Forms forms;
    forms.form1()->show();
    return application.exec();
}

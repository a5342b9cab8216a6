#include "windows/tform10.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm10::TForm10(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Результаты"), 640, 560);
    Label83 = new Label(this);
    Label83->hide();
    Label84 = new Label(this);
    Label84->hide();
    Timer1 = new TimerStep(100, true, {}, this);
}

} // namespace voreravu

#include "windows/tform2.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm2::TForm2(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Бэкстейджи | Идёт загрузка..."), 920, 515);
    Label5 = new Label(this);
    Label5->hide();
    Label6 = new Label(this);
    Label6->hide();
}

void TForm2::Reset()
{
}

} // namespace voreravu

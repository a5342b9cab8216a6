#include "minigames/tform4.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm4::TForm4(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Дешифровщик"), 640, 480);
}

} // namespace voreravu

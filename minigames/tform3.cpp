#include "minigames/tform3.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm3::TForm3(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Анаграммы"), 640, 480);
}

} // namespace voreravu

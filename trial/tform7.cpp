#include "trial/tform7.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm7::TForm7(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Пробная игра"), 928, 553);
}

} // namespace voreravu

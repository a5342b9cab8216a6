#include "minigames/tform6.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm6::TForm6(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Zozaza вопроса"), 640, 480);
}

} // namespace voreravu

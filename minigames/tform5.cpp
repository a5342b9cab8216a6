#include "minigames/tform5.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm5::TForm5(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Словарный запас"), 640, 480);
}

} // namespace voreravu

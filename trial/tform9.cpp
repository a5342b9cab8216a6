#include "trial/tform9.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm9::TForm9(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Консолька"), 657, 400);
}

} // namespace voreravu

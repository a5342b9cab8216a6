#include "trial/tform8.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm8::TForm8(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral(""), 568, 357);
}

} // namespace voreravu

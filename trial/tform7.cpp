#include "trial/tform7.h"

#include "widgets/formwindow.h"

namespace voreravu {

TForm7::TForm7(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Пробная игра"), clientSizeOf(QSize(928, 553))});
}

} // namespace voreravu

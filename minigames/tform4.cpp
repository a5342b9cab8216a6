#include "minigames/tform4.h"

#include "widgets/formwindow.h"

namespace voreravu {

TForm4::TForm4(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Дешифровщик"), clientSizeOf(QSize(640, 480))});
}

} // namespace voreravu

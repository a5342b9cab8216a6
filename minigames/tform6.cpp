#include "minigames/tform6.h"

#include "widgets/formwindow.h"

namespace voreravu {

TForm6::TForm6(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Zozaza вопроса"), clientSizeOf(QSize(640, 480))});
}

} // namespace voreravu

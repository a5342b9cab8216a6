#include "minigames/tform3.h"

#include "widgets/formwindow.h"

namespace voreravu {

TForm3::TForm3(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Анаграммы"), clientSizeOf(QSize(640, 480))});
}

} // namespace voreravu

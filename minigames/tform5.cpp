#include "minigames/tform5.h"

#include "widgets/formwindow.h"

namespace voreravu {

TForm5::TForm5(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Словарный запас"), clientSizeOf(QSize(640, 480))});
}

} // namespace voreravu

#include "trial/tform9.h"

#include "widgets/formwindow.h"

namespace voreravu {

TForm9::TForm9(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Консолька"), clientSizeOf(QSize(657, 400))});
}

} // namespace voreravu

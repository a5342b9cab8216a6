#include "trial/tform8.h"

#include "widgets/formwindow.h"

namespace voreravu {

TForm8::TForm8(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral(""), clientSizeOf(QSize(568, 357))});
}

} // namespace voreravu

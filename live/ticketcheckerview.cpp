#include "live/ticketcheckerview.h"

#include <QWidget>

namespace voreravu {

TicketCheckerView::TicketCheckerView(QWidget *host)
    : QObject(host)
{
}

void TicketCheckerView::startOpening()
{
}

void TicketCheckerView::hideControls()
{
}

} // namespace voreravu

#include "app/tform1.h"

#include "app/widgets/formwindow.h"
#include "live/ticketcheckerview.h"

namespace voreravu {

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    SetUpFormWindow(this, QStringLiteral("Zozaza | Voreravu"), 360, 525);
    m_checker = new TicketCheckerView(this);
}

void TForm1::setPeers(const Peers &peers)
{
    m_peers = peers;
}

} // namespace voreravu

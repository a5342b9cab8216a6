#include "app/tform1.h"

#include "app/widgets/formwindow.h"

namespace voreravu {

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    SetUpFormWindow(this, QStringLiteral("Zozaza | Voreravu"), 360, 525);
}

void TForm1::setPeers(const Peers &peers)
{
    m_peers = peers;
}

} // namespace voreravu

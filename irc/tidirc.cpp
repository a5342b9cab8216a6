#include "irc/tidirc.h"

#include "irc/ircsocket.h"

#include <QCoreApplication>

namespace voreravu {

TIdIRC::TIdIRC(QObject *parent)
    : QObject(parent)
    , m_socket(std::make_unique<IrcSocketTransport>(this, [this](const QByteArray &line) {
        return ProcessLine(line);
    }))
{
    SetTransport(m_socket.get());
    SetMessageHandler([this](const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
        Q_EMIT OnMessage(this, user, channel, content);
    });
    SetJoinedHandler([this](const TIdIRCChannel &channel) { Q_EMIT OnJoined(this, channel); });
    // The reading thread ends before the event loop does.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &TIdIRC::StopReading);
}

TIdIRC::~TIdIRC()
{
    if (m_socket->IsOpen())
        Disconnect(true);
    StopReading();
    SetTransport(nullptr);
}

void TIdIRC::StopReading()
{
    m_socket->StopAll();
}

int TIdIRC::ConnectTimeout() const
{
    return m_socket->ConnectTimeoutMs();
}

void TIdIRC::SetConnectTimeout(int milliseconds)
{
    m_socket->SetConnectTimeoutMs(milliseconds);
}

} // namespace voreravu

/*
 * Connects the socket transport to the protocol and turns the transport's callbacks into this
 * class's Qt signals; the timeout accessors only forward to the transport. Each received line
 * first emits OnReceived and then goes to processLine, whose result the transport uses to decide
 * whether reading goes on. Destruction disconnects an open socket, joins the reading thread, then
 * detaches the transport.
 */
#include "irc/tidirc.h"

#include "irc/ircsocket.h"

#include <QCoreApplication>

namespace voreravu {

TIdIRC::TIdIRC(QObject *parent)
    : QObject(parent)
    , m_socket(std::make_unique<IrcSocketTransport>(this, [this](const QByteArray &line) {
        Q_EMIT OnReceived(this);
        // A false result from processLine ends the reading on this connection.
        return processLine(line);
    }))
{
    m_socket->setEndHandler([this] { Q_EMIT OnDisconnected(this); });
    setTransport(m_socket.get());
    setMessageHandler([this](const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
        Q_EMIT OnMessage(this, user, channel, content);
    });
    setJoinedHandler([this](const TIdIRCChannel &channel) { Q_EMIT OnJoined(this, channel); });
    // The reading thread ends before the event loop does.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &TIdIRC::stopReading);
}

TIdIRC::~TIdIRC()
{
    if (m_socket->isOpen())
        Disconnect(true);
    stopReading();
    // Detaching comes after stopReading has joined the reading thread, so no line can reach the
    // protocol through the transport once it is gone.
    setTransport(nullptr);
}

void TIdIRC::stopReading()
{
    m_socket->stopAll();
}

int TIdIRC::connectTimeout() const
{
    return m_socket->connectTimeoutMs();
}

void TIdIRC::setConnectTimeout(int milliseconds)
{
    m_socket->setConnectTimeoutMs(milliseconds);
}

bool TIdIRC::Ping(const QByteArray &token)
{
    // The token is the trailing parameter after the colon, so it may contain spaces.
    return SendLine("PING :" + token);
}

int TIdIRC::sendTimeout() const
{
    return m_socket->sendTimeoutMs();
}

void TIdIRC::setSendTimeout(int milliseconds)
{
    m_socket->setSendTimeoutMs(milliseconds);
}

} // namespace voreravu

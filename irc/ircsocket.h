#pragma once

// The socket layer of the IRC client: a blocking TCP socket and one reading
// thread per connection.
//
// The reading thread only reads and cuts lines. It hands the lines it has cut
// to the owner's thread and waits until the owner has handled every one of
// them, one at a time and in arrival order, before it reads again; between
// two lines the owner's event loop turns, as with a hand-over per line.
// Writes run on the owner's thread.
//
// Stopping never waits on the owner's event loop: a blocked receive is woken
// by shutting the socket down, a pending hand-over by the stop flag, so the
// destructor can join every thread wherever it is.

#include "irc/ircprotocol.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace voreravu {

class IrcSocketTransport : public IrcTransport
{
public:
    // Handles one line on the context's thread; false ends the reading.
    using LineHandler = std::function<bool(const QByteArray &line)>;

    static constexpr qsizetype MaxLineBytes = 16384;  // before the LF
    static constexpr qsizetype ReadBlockBytes = 32768;
    static constexpr int DefaultConnectTimeoutMs = 15000;

    // The context lives on the thread that owns the client; lines are
    // handled there.
    IrcSocketTransport(QObject *context, LineHandler handler);
    // Stops every reading thread and waits for them.
    ~IrcSocketTransport() override;

    bool Open(const QString &host, quint16 port, QString *error) override;
    bool StartReading(QString *error) override;
    bool IsOpen() const override;
    bool Write(const QByteArray &bytes, QString *error) override;
    QByteArray LocalAddress() override;
    void Close() override;
    void CloseSocket() override;

    // Stops every reading thread and waits for them; the sockets close.
    void StopAll();

    // How long Open waits for a host that does not answer.
    int ConnectTimeoutMs() const { return m_connectTimeoutMs; }
    void SetConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }

private:
    class Connection;
    void Reap();

    QObject *m_context; // owns this transport
    LineHandler m_handler;
    int m_connectTimeoutMs = DefaultConnectTimeoutMs;
    std::shared_ptr<Connection> m_current;
    // Every connection whose thread may still run, the current one included.
    std::vector<std::shared_ptr<Connection>> m_connections;
};

} // namespace voreravu

#pragma once

// The socket layer of the IRC client: a TCP socket and one reading thread
// per connection.
//
// The reading thread only reads and cuts lines. It hands the lines it has cut
// to the owner's thread and waits until the owner has handled every one of
// them, one at a time and in arrival order, before it reads again; between
// two lines the owner's event loop turns, as with a hand-over per line.
// While the owner's thread waits for a blocking step (Wait::active(), see
// core/wait.h) no line is handled; the hand-over resumes when the wait ends.
//
// The steps that can block the owner's thread run under Wait::run, so the
// windows keep repainting: the connect (name lookup and TCP connect, both
// within the connect limit) and a write that the server does not take at
// once (finished within the send limit). The window that owns the waits is
// the context's parent (the main window owns the client); closing it
// cancels them, which fails the step.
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
    // Looks a host name up: its first IPv4 address in dotted form, or an
    // empty result and the error text. It may block for long; it runs on a
    // thread of its own and is given up at the connect limit, so it must own
    // everything it uses.
    using NameLookup = std::function<QByteArray(const QByteArray &name, QString *error)>;
    // Told on the context's thread, after the connection's last line, that
    // the current connection ended without the owner stopping it: the server
    // closed it, a write failed or timed out, a socket error, a line too
    // long, or closeSocket().
    using EndHandler = std::function<void()>;

    static constexpr qsizetype kMaxLineBytes = 16384;  // before the LF
    static constexpr qsizetype kReadBlockBytes = 32768;
    static constexpr int kDefaultConnectTimeoutMs = 15000;
    static constexpr int kDefaultSendTimeoutMs = 15000;

    // The context lives on the thread that owns the client; lines are
    // handled there.
    IrcSocketTransport(QObject *context, LineHandler handler);
    // Stops every reading thread and waits for them.
    ~IrcSocketTransport() override;

    bool open(const QString &host, quint16 port, QString *error) override;
    bool startReading(QString *error) override;
    bool isOpen() const override;
    bool write(const QByteArray &bytes, QString *error) override;
    QByteArray localAddress() override;
    void close() override;
    void closeSocket() override;

    // Stops every reading thread and waits for them; the sockets close.
    void stopAll();

    // The whole of name lookup and TCP connect ends within this time.
    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }
    // A write that the server does not take within this time fails, and the
    // connection counts as lost.
    int sendTimeoutMs() const { return m_sendTimeoutMs; }
    void setSendTimeoutMs(int ms) { m_sendTimeoutMs = ms; }
    // Replaces the system's name lookup (getaddrinfo).
    void setNameLookup(NameLookup lookup);
    void setEndHandler(EndHandler handler);

private:
    class Connection;
    class HandOverTarget;
    void reap();
    QObject *waitOwner() const;

    QObject *m_context; // owns this transport
    // Receives the hand-overs on the context's thread; outlives every reading thread.
    std::unique_ptr<HandOverTarget> m_target;
    LineHandler m_handler;
    NameLookup m_nameLookup;
    int m_connectTimeoutMs = kDefaultConnectTimeoutMs;
    int m_sendTimeoutMs = kDefaultSendTimeoutMs;
    EndHandler m_endHandler;
    const void *m_endReported = nullptr; // the connection whose end was told
    std::shared_ptr<Connection> m_current;
    // Every connection whose thread may still run, the current one included.
    std::vector<std::shared_ptr<Connection>> m_connections;
};

} // namespace voreravu

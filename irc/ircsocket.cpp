#include "irc/ircsocket.h"

#include <QMetaObject>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace voreravu {

namespace {

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The host's first IPv4 address: "LOCALHOST" in any case is 127.0.0.1, a
// dotted address stands for itself, any other name is looked up.
bool ResolveIPv4(const QString &host, in_addr *address, QString *error)
{
    const QString name = host.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("127.0.0.1") : host;
    const QByteArray bytes = name.toLatin1();
    if (inet_pton(AF_INET, bytes.constData(), address) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int status = getaddrinfo(bytes.constData(), nullptr, &hints, &found);
    if (status != 0 || !found) {
        *error = QString::fromLocal8Bit(gai_strerror(status));
        if (found)
            freeaddrinfo(found);
        return false;
    }
    *address = reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

// Connects a new socket within the time limit; returns the descriptor or -1.
int ConnectSocket(const in_addr &address, quint16 port, int timeoutMs, QString *error)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *error = ErrnoText(errno);
        return -1;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr = address;
    int status = ::connect(fd, reinterpret_cast<const sockaddr *>(&target), sizeof target);
    if (status != 0 && errno == EINPROGRESS) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        pollfd waiting{fd, POLLOUT, 0};
        int ready = 0;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            ready = ::poll(&waiting, 1, int(std::max<qint64>(0, left.count())));
            if (ready >= 0 || errno != EINTR)
                break;
        }
        if (ready <= 0) {
            *error = ready == 0 ? ErrnoText(ETIMEDOUT) : ErrnoText(errno);
            ::close(fd);
            return -1;
        }
        int socketError = 0;
        socklen_t length = sizeof socketError;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
        status = socketError == 0 ? 0 : -1;
        errno = socketError;
    }
    if (status != 0) {
        *error = ErrnoText(errno);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

// One TCP connection and its reading thread. The thread uses the object
// through a plain pointer; the transport joins the thread before it lets the
// object go.
class IrcSocketTransport::Connection : public std::enable_shared_from_this<Connection>
{
public:
    Connection(int fd, QObject *context, LineHandler handler)
        : m_fd(fd), m_context(context), m_handler(std::move(handler)) {}

    ~Connection()
    {
        Stop();
        Join();
        ::close(m_fd);
    }

    int Fd() const { return m_fd; }
    bool Closed() const { return m_closed.load(); }
    bool Finished() const { return m_finished.load(); }

    void StartThread() { m_thread = std::thread([this] { Run(); }); }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // Shuts the socket down: a blocked receive returns, writes fail. The
    // descriptor itself is closed only when the thread is gone.
    void ShutDown()
    {
        m_closed = true;
        ::shutdown(m_fd, SHUT_RDWR);
    }

    // Tells the thread to stop, wherever it is, and closes the socket.
    void Stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_batch.clear();
        }
        m_wake.notify_all();
        ShutDown();
    }

private:
    bool Stopping()
    {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    }

    void Run()
    {
        QByteArray buffer;
        buffer.reserve(MaxLineBytes + ReadBlockBytes);
        qsizetype scanned = 0; // bytes at the head of the buffer known to hold no LF
        while (!Stopping()) {
            const qsizetype held = buffer.size();
            buffer.resize(held + ReadBlockBytes);
            const ssize_t received = ::recv(m_fd, buffer.data() + held, size_t(ReadBlockBytes), 0);
            buffer.resize(held + std::max<ssize_t>(received, 0));
            if (received == 0) {
                // Closed by the peer in order; a line without its LF is lost.
                ShutDown();
                break;
            }
            if (received < 0) {
                if (errno == EINTR)
                    continue;
                break; // a socket error ends the reading; the socket stays open
            }

            std::deque<QByteArray> lines;
            qsizetype start = 0;
            bool tooLong = false;
            for (;;) {
                const qsizetype lf = buffer.indexOf('\n', scanned);
                if (lf < 0)
                    break;
                if (lf - start > MaxLineBytes) {
                    tooLong = true;
                    break;
                }
                const qsizetype end = lf > start && buffer[lf - 1] == '\r' ? lf - 1 : lf;
                lines.push_back(buffer.mid(start, end - start));
                start = lf + 1;
                scanned = start;
            }
            if (buffer.size() - start > MaxLineBytes)
                tooLong = true; // "Max line length exceeded."
            buffer.remove(0, start);
            scanned = buffer.size();

            if (!lines.empty() && !HandOver(std::move(lines)))
                break;
            if (tooLong)
                break;
        }
        m_finished = true;
    }

    // Gives the lines to the owner's thread and waits until it has handled
    // them all. False when the reading must end.
    bool HandOver(std::deque<QByteArray> lines)
    {
        std::unique_lock lock(m_mutex);
        if (m_stopping)
            return false;
        m_batch = std::move(lines);
        m_handed = true;
        m_failed = false;
        lock.unlock();
        PostNext();
        lock.lock();
        m_wake.wait(lock, [this] { return m_stopping || !m_handed; });
        return !m_stopping && !m_failed;
    }

    void PostNext()
    {
        // A posted call is dropped with its context; the connection may be gone by then too.
        QMetaObject::invokeMethod(m_context, [weak = weak_from_this()] {
            if (const auto connection = weak.lock())
                connection->HandleNext();
        }, Qt::QueuedConnection);
    }

    // On the owner's thread: handles one line, then lets the event loop
    // turn before the next.
    void HandleNext()
    {
        QByteArray line;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping || m_batch.empty())
                return;
            line = std::move(m_batch.front());
            m_batch.pop_front();
        }
        bool ok = false;
        try {
            ok = m_handler(line);
        } catch (...) {
            ok = false; // passed back to the reading thread, which ends
        }
        bool more = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            if (!ok) {
                m_failed = true;
                m_batch.clear();
            }
            more = !m_batch.empty();
            if (!more)
                m_handed = false;
        }
        if (more)
            PostNext();
        else
            m_wake.notify_all();
    }

    const int m_fd;
    QObject *const m_context; // outlives the thread: the transport joins it first
    LineHandler m_handler;
    std::thread m_thread;
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_finished{false};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;         // guarded by m_mutex
    bool m_handed = false;           // a batch is with the owner's thread
    bool m_failed = false;           // handling a line of the batch failed
    std::deque<QByteArray> m_batch;  // lines not yet handled
};

IrcSocketTransport::IrcSocketTransport(QObject *context, LineHandler handler)
    : m_context(context), m_handler(std::move(handler))
{
}

IrcSocketTransport::~IrcSocketTransport()
{
    StopAll();
}

void IrcSocketTransport::StopAll()
{
    for (const auto &connection : m_connections)
        connection->Stop();
    for (const auto &connection : m_connections)
        connection->Join();
    m_connections.clear();
    m_current.reset();
}

void IrcSocketTransport::Reap()
{
    std::erase_if(m_connections, [this](const std::shared_ptr<Connection> &connection) {
        if (connection == m_current || !connection->Finished())
            return false;
        connection->Join();
        return true;
    });
}

bool IrcSocketTransport::Open(const QString &host, quint16 port, QString *error)
{
    // Lines still on their way from an earlier connection never reach the new one.
    for (const auto &connection : m_connections)
        connection->Stop();
    m_current.reset();
    Reap();

    in_addr address{};
    if (!ResolveIPv4(host, &address, error))
        return false;
    const int fd = ConnectSocket(address, port, m_connectTimeoutMs, error);
    if (fd < 0)
        return false;
    m_current = std::make_shared<Connection>(fd, m_context, m_handler);
    m_connections.push_back(m_current);
    return true;
}

bool IrcSocketTransport::StartReading(QString *error)
{
    if (!m_current) {
        *error = QStringLiteral("Not connected.");
        return false;
    }
    try {
        m_current->StartThread();
    } catch (const std::system_error &failure) {
        *error = QString::fromLocal8Bit(failure.what());
        return false;
    }
    return true;
}

bool IrcSocketTransport::IsOpen() const
{
    return m_current && !m_current->Closed();
}

bool IrcSocketTransport::Write(const QByteArray &bytes, QString *error)
{
    if (!IsOpen()) {
        *error = QStringLiteral("Not connected.");
        return false;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        // MSG_NOSIGNAL: a peer that has gone is an error of this call, not SIGPIPE.
        const ssize_t sent = ::send(m_current->Fd(), bytes.constData() + written,
                                    size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (sent < 0) {
            const int code = errno;
            if (code == EINTR)
                continue;
            if (code == EPIPE || code == ECONNRESET || code == ECONNABORTED || code == ESHUTDOWN
                || code == ENOTCONN)
                m_current->ShutDown();
            *error = ErrnoText(code);
            return false;
        }
        written += sent;
    }
    return true;
}

QByteArray IrcSocketTransport::LocalAddress()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        addrinfo *found = nullptr;
        if (getaddrinfo(name, nullptr, &hints, &found) == 0 && found) {
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr, text, sizeof text);
            freeaddrinfo(found);
            return QByteArray(text);
        }
        if (found)
            freeaddrinfo(found);
    }
    // No address for the host name: the address this connection goes out from.
    if (m_current) {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (::getsockname(m_current->Fd(), reinterpret_cast<sockaddr *>(&local), &length) == 0) {
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
            return QByteArray(text);
        }
    }
    return QByteArrayLiteral("127.0.0.1");
}

void IrcSocketTransport::Close()
{
    if (m_current)
        m_current->Stop();
}

void IrcSocketTransport::CloseSocket()
{
    if (m_current)
        m_current->ShutDown();
}

} // namespace voreravu

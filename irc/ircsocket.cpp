#include "irc/ircsocket.h"

#include "core/wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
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

using Clock = std::chrono::steady_clock;

// Every write: a peer that has gone is an error of the call, not SIGPIPE,
// and a write the socket cannot take at once returns instead of blocking
// (the socket itself stays blocking for the reading thread).
constexpr int kSendFlags = MSG_NOSIGNAL | MSG_DONTWAIT;
// How often a step that waits looks at its cancel flag.
constexpr std::chrono::milliseconds kCancelCheck{50};

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString connectCancelledText()
{
    return QStringLiteral("Connect cancelled: the window was closed.");
}

// Milliseconds to the deadline, at most one slice, never negative.
int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::clamp<qint64>(left.count(), 0, kCancelCheck.count()));
}

QByteArray dottedText(const in_addr &address)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return QByteArray(text);
}

QByteArray systemLookup(const QByteArray &name, QString *error)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int status = getaddrinfo(name.constData(), nullptr, &hints, &found);
    if (status != 0 || !found) {
        *error = QString::fromLocal8Bit(gai_strerror(status));
        if (found)
            freeaddrinfo(found);
        return QByteArray();
    }
    const QByteArray dotted = dottedText(reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr);
    freeaddrinfo(found);
    return dotted;
}

// The name's first IPv4 address; a dotted address stands for itself. The
// lookup runs on a thread of its own so that it can be given up at the
// deadline; a lookup given up finishes in the background and its result is
// dropped.
bool lookUpIPv4(const QByteArray &name, const IrcSocketTransport::NameLookup &lookup, Clock::time_point deadline,
                const std::atomic_bool &cancelled, in_addr *address, QString *error)
{
    if (inet_pton(AF_INET, name.constData(), address) == 1)
        return true;
    struct Lookup {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        QByteArray dotted;
        QString error;
    };
    const auto state = std::make_shared<Lookup>();
    try {
        std::thread([state, name, lookup] {
            QString failure;
            const QByteArray dotted = lookup(name, &failure);
            std::lock_guard lock(state->mutex);
            state->dotted = dotted;
            state->error = failure;
            state->finished = true;
            state->done.notify_all();
        }).detach();
    } catch (const std::system_error &failure) {
        *error = QString::fromLocal8Bit(failure.what());
        return false;
    }
    std::unique_lock lock(state->mutex);
    while (!state->finished) {
        if (cancelled) {
            *error = connectCancelledText();
            return false;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            *error = QStringLiteral("Host name lookup timed out.");
            return false;
        }
        state->done.wait_until(lock, std::min(deadline, now + kCancelCheck));
    }
    if (state->dotted.isEmpty() || inet_pton(AF_INET, state->dotted.constData(), address) != 1) {
        *error = state->error.isEmpty() ? QStringLiteral("Host not found.") : state->error;
        return false;
    }
    return true;
}

// Connects a new socket before the deadline; returns the descriptor (in
// blocking mode) or -1.
int connectSocket(const in_addr &address, quint16 port, Clock::time_point deadline, const std::atomic_bool &cancelled,
                  QString *error)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *error = errnoText(errno);
        return -1;
    }
    const auto fail = [fd, error](const QString &text) {
        *error = text;
        ::close(fd);
        return -1;
    };
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr = address;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&target), sizeof target) != 0) {
        if (errno != EINPROGRESS)
            return fail(errnoText(errno));
        pollfd waiting{fd, POLLOUT, 0};
        for (;;) {
            if (cancelled)
                return fail(connectCancelledText());
            if (Clock::now() >= deadline)
                return fail(errnoText(ETIMEDOUT));
            const int ready = ::poll(&waiting, 1, millisecondsLeft(deadline));
            if (ready > 0)
                break;
            if (ready < 0 && errno != EINTR)
                return fail(errnoText(errno));
        }
        int socketError = 0;
        socklen_t length = sizeof socketError;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
        if (socketError != 0)
            return fail(errnoText(socketError));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The first IPv4 address of the local machine's host name, looked up before
// the deadline; failing that, the address the connection goes out from.
QByteArray localAddressOf(int fd, const IrcSocketTransport::NameLookup &lookup, Clock::time_point deadline,
                          const std::atomic_bool &cancelled)
{
    char name[256] = {};
    in_addr address{};
    QString ignored;
    if (::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0'
        && lookUpIPv4(QByteArray(name), lookup, deadline, cancelled, &address, &ignored))
        return dottedText(address);
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) == 0)
        return dottedText(local.sin_addr);
    return QByteArrayLiteral("127.0.0.1");
}

// Sends as much as the socket takes at once. 0 when all went out, EAGAIN
// when the socket is full, or the error.
int sendNow(int fd, const QByteArray &bytes, qsizetype *written)
{
    while (*written < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.constData() + *written, size_t(bytes.size() - *written), kSendFlags);
        if (sent >= 0) {
            *written += sent;
            continue;
        }
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? EAGAIN : errno;
    }
    return 0;
}

// The rest of a write that the socket did not take at once. Writes made
// while it waits are appended, so they go out after it and never into the
// middle of its line.
struct PendingSend {
    std::mutex mutex;
    QByteArray bytes;      // not yet given to the socket
    bool finished = false; // takes no more bytes
    int result = 0;        // 0 when everything went out, else the error
};

// On the wait's worker: sends the pending bytes before the deadline.
void sendPending(int fd, PendingSend &pending, Clock::time_point deadline, const std::atomic_bool &cancelled)
{
    const auto finish = [&pending](int result) {
        std::lock_guard lock(pending.mutex);
        pending.finished = true;
        pending.result = result;
    };
    for (;;) {
        QByteArray chunk;
        {
            std::lock_guard lock(pending.mutex);
            if (pending.bytes.isEmpty()) {
                pending.finished = true;
                pending.result = 0;
                return;
            }
            chunk.swap(pending.bytes);
        }
        qsizetype written = 0;
        for (;;) {
            const int code = sendNow(fd, chunk, &written);
            if (code == 0)
                break;
            if (code != EAGAIN)
                return finish(code);
            if (cancelled)
                return finish(ECANCELED);
            if (Clock::now() >= deadline)
                return finish(ETIMEDOUT);
            pollfd room{fd, POLLOUT, 0};
            ::poll(&room, 1, millisecondsLeft(deadline));
        }
    }
}

QEvent::Type handOverEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

// Hands the lines over on the owner's thread, one line at each turn of the
// event loop: a zero-interval timer fires once per turn while a connection
// has lines waiting, without waking the loop for each of them. A reading
// thread announces a new batch with one posted event.
class IrcSocketTransport::HandOverTarget : public QObject
{
public:
    struct Event : QEvent {
        explicit Event(std::weak_ptr<Connection> connection)
            : QEvent(handOverEventType()), connection(std::move(connection)) {}
        std::weak_ptr<Connection> connection; // may be gone by the time the event is taken
    };

    HandOverTarget()
    {
        m_turn.setInterval(0);
        QObject::connect(&m_turn, &QTimer::timeout, this, [this] { handleOne(); });
    }

    // From any thread.
    void post(std::weak_ptr<Connection> connection)
    {
        QCoreApplication::postEvent(this, new Event(std::move(connection)));
    }

    // From the reading thread: the connection has ended by itself (closed
    // by the peer or by a failed write, a socket error, a line too long).
    void postEnded(std::weak_ptr<Connection> connection)
    {
        QMetaObject::invokeMethod(this, [this, connection = std::move(connection)] { ended(connection); },
                                  Qt::QueuedConnection);
    }

    // Called on the owner's thread when a connection has ended; a wait under
    // way holds it back like the lines.
    std::function<void(const std::shared_ptr<Connection> &)> onEnded;

    // On the owner's thread: the connection handles its next line at the
    // next turn of the event loop.
    void schedule(std::weak_ptr<Connection> connection)
    {
        m_ready.push_back(std::move(connection));
        if (!m_turn.isActive())
            m_turn.start();
    }

    bool event(QEvent *event) override
    {
        if (event->type() != handOverEventType())
            return QObject::event(event);
        auto connection = std::move(static_cast<Event *>(event)->connection);
        if (m_turn.isActive()) {
            // Other lines wait for their turns: this batch queues behind them.
            schedule(std::move(connection));
            return true;
        }
        // This turn of the event loop delivered the batch: its first line is
        // handled now, the rest at the turns after.
        m_ready.push_back(std::move(connection));
        handleOne();
        return true;
    }

private:
    void handleOne();
    void ended(const std::weak_ptr<Connection> &connection);

    QTimer m_turn;
    std::deque<std::weak_ptr<Connection>> m_ready;
};

// One TCP connection and its reading thread. The thread uses the object
// through a plain pointer; the transport joins the thread before it lets the
// object go.
class IrcSocketTransport::Connection : public std::enable_shared_from_this<Connection>
{
public:
    Connection(int fd, QByteArray localAddress, HandOverTarget *target, LineHandler handler)
        : m_fd(fd), m_localAddress(std::move(localAddress)), m_target(target), m_handler(std::move(handler)) {}

    ~Connection()
    {
        stop();
        join();
        ::close(m_fd);
    }

    int fd() const { return m_fd; }
    const QByteArray &localAddress() const { return m_localAddress; }
    bool closed() const { return m_closed.load(); }
    bool finished() const { return m_finished.load(); }

    // The write of this connection that waits for the server; owner's thread only.
    std::shared_ptr<PendingSend> pendingSend;

    void startThread() { m_thread = std::thread([this] { run(); }); }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // Shuts the socket down: a blocked receive returns, writes fail. The
    // descriptor itself is closed only when the thread is gone.
    void shutDown()
    {
        m_closed = true;
        ::shutdown(m_fd, SHUT_RDWR);
    }

    // Tells the thread to stop, wherever it is, and closes the socket.
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_batch.clear();
        }
        m_wake.notify_all();
        shutDown();
    }

private:
    bool stopping()
    {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    }

    void run()
    {
        // Never more than one line's limit plus one block: a server that
        // sends without line feeds ends the reading instead of filling memory.
        QByteArray buffer;
        buffer.reserve(kMaxLineBytes + kReadBlockBytes);
        qsizetype scanned = 0; // bytes at the head of the buffer known to hold no LF
        while (!stopping()) {
            const qsizetype held = buffer.size();
            buffer.resize(held + kReadBlockBytes);
            const ssize_t received = ::recv(m_fd, buffer.data() + held, size_t(kReadBlockBytes), 0);
            buffer.resize(held + std::max<ssize_t>(received, 0));
            if (received == 0) {
                // Closed by the peer in order; a line without its LF is lost.
                shutDown();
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
                if (lf - start > kMaxLineBytes) {
                    tooLong = true;
                    break;
                }
                const qsizetype end = lf > start && buffer[lf - 1] == '\r' ? lf - 1 : lf;
                lines.push_back(buffer.mid(start, end - start));
                start = lf + 1;
                scanned = start;
            }
            if (buffer.size() - start > kMaxLineBytes)
                tooLong = true; // "Max line length exceeded."
            buffer.remove(0, start);
            scanned = buffer.size();

            if (!lines.empty() && !handOver(std::move(lines)))
                break;
            if (tooLong)
                break;
        }
        // Every line read before has been handled by now: the owner learns
        // of the end after them. A connection stopped by the owner says
        // nothing.
        if (!stopping())
            m_target->postEnded(weak_from_this());
        m_finished = true;
    }

    // Gives the lines to the owner's thread and waits until it has handled
    // them all. False when the reading must end.
    bool handOver(std::deque<QByteArray> lines)
    {
        std::unique_lock lock(m_mutex);
        if (m_stopping)
            return false;
        m_batch = std::move(lines);
        m_handed = true;
        m_failed = false;
        lock.unlock();
        m_target->post(weak_from_this());
        lock.lock();
        m_wake.wait(lock, [this] { return m_stopping || !m_handed; });
        return !m_stopping && !m_failed;
    }

public:
    // On the owner's thread: handles one line, then lets the event loop
    // turn before the next.
    void handleNext()
    {
        if (Wait::active()) {
            // Nothing runs during a wait: the line waits, in its place,
            // until the last wait has ended.
            QObject::connect(Wait::instance(), &Wait::ended, m_target, [target = m_target, weak = weak_from_this()] {
                target->schedule(weak);
            }, Qt::SingleShotConnection);
            return;
        }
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
            m_target->schedule(weak_from_this());
        else
            m_wake.notify_all();
    }

private:
    const int m_fd;
    const QByteArray m_localAddress;
    HandOverTarget *const m_target; // outlives the thread: the transport joins it first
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

void IrcSocketTransport::HandOverTarget::ended(const std::weak_ptr<Connection> &connection)
{
    if (Wait::active()) {
        QObject::connect(Wait::instance(), &Wait::ended, this, [this, connection] { ended(connection); },
                         Qt::SingleShotConnection);
        return;
    }
    if (const auto gone = connection.lock(); gone && onEnded)
        onEnded(gone);
}

void IrcSocketTransport::HandOverTarget::handleOne()
{
    if (m_ready.empty()) {
        m_turn.stop();
        return;
    }
    const std::weak_ptr<Connection> next = std::move(m_ready.front());
    m_ready.pop_front();
    if (const auto connection = next.lock())
        connection->handleNext();
}

IrcSocketTransport::IrcSocketTransport(QObject *context, LineHandler handler)
    : m_context(context)
    , m_target(std::make_unique<HandOverTarget>())
    , m_handler(std::move(handler))
    , m_nameLookup(systemLookup)
{
    m_target->onEnded = [this](const std::shared_ptr<Connection> &connection) {
        // Only the current connection's end counts, and only once.
        if (connection != m_current || m_endReported == connection.get())
            return;
        m_endReported = connection.get();
        if (m_endHandler)
            m_endHandler();
    };
}

void IrcSocketTransport::setEndHandler(EndHandler handler)
{
    m_endHandler = std::move(handler);
}

IrcSocketTransport::~IrcSocketTransport()
{
    stopAll();
}

void IrcSocketTransport::setNameLookup(NameLookup lookup)
{
    m_nameLookup = lookup ? std::move(lookup) : NameLookup(systemLookup);
}

QObject *IrcSocketTransport::waitOwner() const
{
    return m_context ? m_context->parent() : nullptr;
}

void IrcSocketTransport::stopAll()
{
    for (const auto &connection : m_connections)
        connection->stop();
    for (const auto &connection : m_connections)
        connection->join();
    m_connections.clear();
    m_current.reset();
}

void IrcSocketTransport::reap()
{
    std::erase_if(m_connections, [this](const std::shared_ptr<Connection> &connection) {
        if (connection == m_current || !connection->finished())
            return false;
        connection->join();
        return true;
    });
}

bool IrcSocketTransport::open(const QString &host, quint16 port, QString *error)
{
    // Lines still on their way from an earlier connection never reach the new one.
    for (const auto &connection : m_connections)
        connection->stop();
    m_current.reset();
    reap();

    // "LOCALHOST" in any case is 127.0.0.1; any other name but a dotted
    // address is looked up.
    const QByteArray name = host.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0
        ? QByteArrayLiteral("127.0.0.1") : host.toLatin1();
    struct Opening {
        std::mutex mutex;
        bool abandoned = false; // the wait was cancelled; whatever the job opens, it closes
        int fd = -1;
        QByteArray localAddress;
        QString error;
    };
    const auto opening = std::make_shared<Opening>();
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_connectTimeoutMs);
    const Wait::End end = Wait::run(waitOwner(), [opening, name, port, deadline, lookup = m_nameLookup](
                                                     const std::atomic_bool &cancelled) {
        QString failure;
        QByteArray local;
        in_addr address{};
        int fd = -1;
        if (lookUpIPv4(name, lookup, deadline, cancelled, &address, &failure)) {
            fd = connectSocket(address, port, deadline, cancelled, &failure);
            if (fd >= 0)
                local = localAddressOf(fd, lookup, deadline, cancelled);
        }
        std::lock_guard lock(opening->mutex);
        if (opening->abandoned) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        opening->fd = fd;
        opening->localAddress = local;
        opening->error = failure;
    });

    std::lock_guard lock(opening->mutex);
    if (end == Wait::End::Cancelled) {
        opening->abandoned = true;
        if (opening->fd >= 0)
            ::close(opening->fd);
        opening->fd = -1;
        *error = connectCancelledText();
        return false;
    }
    if (opening->fd < 0) {
        *error = opening->error;
        return false;
    }
    m_current = std::make_shared<Connection>(opening->fd, opening->localAddress, m_target.get(), m_handler);
    m_connections.push_back(m_current);
    return true;
}

bool IrcSocketTransport::startReading(QString *error)
{
    if (!m_current) {
        *error = QStringLiteral("Not connected.");
        return false;
    }
    try {
        m_current->startThread();
    } catch (const std::system_error &failure) {
        *error = QString::fromLocal8Bit(failure.what());
        return false;
    }
    return true;
}

bool IrcSocketTransport::isOpen() const
{
    return m_current && !m_current->closed();
}

bool IrcSocketTransport::write(const QByteArray &bytes, QString *error)
{
    if (!isOpen()) {
        *error = QStringLiteral("Not connected.");
        return false;
    }
    const std::shared_ptr<Connection> connection = m_current;
    if (const std::shared_ptr<PendingSend> pending = connection->pendingSend) {
        // Called from within the wait of an earlier write of this connection.
        std::lock_guard lock(pending->mutex);
        if (!pending->finished) {
            pending->bytes += bytes;
            return true;
        }
    }

    const auto failed = [&connection, error](int code) {
        if (code == EPIPE || code == ECONNRESET || code == ECONNABORTED || code == ESHUTDOWN || code == ENOTCONN)
            connection->shutDown();
        *error = errnoText(code);
        return false;
    };
    qsizetype written = 0;
    const int code = sendNow(connection->fd(), bytes, &written);
    if (code == 0)
        return true;
    if (code != EAGAIN)
        return failed(code);

    // The server takes no more for now: the rest goes out under a wait, so
    // the windows repaint meanwhile, and within the send limit.
    const auto pending = std::make_shared<PendingSend>();
    pending->bytes = bytes.sliced(written);
    connection->pendingSend = pending;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_sendTimeoutMs);
    const Wait::End end = Wait::run(waitOwner(), [connection, pending, deadline](const std::atomic_bool &cancelled) {
        sendPending(connection->fd(), *pending, deadline, cancelled);
    });
    connection->pendingSend.reset();

    // A line cut short leaves the stream unusable: a send that did not
    // finish loses the connection.
    if (end == Wait::End::Cancelled) {
        connection->shutDown();
        *error = QStringLiteral("Send cancelled: the window was closed.");
        return false;
    }
    int result = 0;
    {
        std::lock_guard lock(pending->mutex);
        result = pending->result;
    }
    if (result == ETIMEDOUT) {
        connection->shutDown();
        *error = QStringLiteral("Send timed out: the server takes no data.");
        return false;
    }
    if (result != 0) {
        connection->shutDown();
        return failed(result);
    }
    return true;
}

QByteArray IrcSocketTransport::localAddress()
{
    return m_current ? m_current->localAddress() : QByteArrayLiteral("127.0.0.1");
}

void IrcSocketTransport::close()
{
    if (m_current)
        m_current->stop();
}

void IrcSocketTransport::closeSocket()
{
    if (m_current)
        m_current->shutDown();
}

} // namespace voreravu

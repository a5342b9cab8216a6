#pragma once

// Fixture servers on 127.0.0.1 for the IRC tests, on plain POSIX sockets:
// no QtNetwork, which may change how the process treats SIGPIPE.

#include <QByteArrayList>
#include <QtGlobal>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace voreravu::test {

inline int listenOnLoopback(int backlog, quint16 *port, int receiveBuffer = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0) // inherited by the accepted socket
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

// A loopback port that nothing listens on.
inline quint16 closedPort()
{
    quint16 port = 0;
    const int fd = listenOnLoopback(1, &port);
    ::close(fd);
    return port;
}

// The descriptors this process holds open.
inline int openDescriptors()
{
    int count = 0;
    if (DIR *dir = ::opendir("/proc/self/fd")) {
        while (const dirent *entry = ::readdir(dir))
            count += entry->d_name[0] != '.';
        ::closedir(dir);
    }
    return count - 1; // the directory's own
}

// The resident memory of this process, in bytes.
inline qint64 residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE *file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return qint64(resident) * ::sysconf(_SC_PAGESIZE);
}

// Gives SIGPIPE its default action, which ends the process, for as long
// as it lives (the test framework catches it otherwise).
class DefaultSigpipe
{
public:
    DefaultSigpipe()
    {
        struct sigaction byDefault{};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &byDefault, &m_saved);
    }
    ~DefaultSigpipe() { ::sigaction(SIGPIPE, &m_saved, nullptr); }
    static bool active()
    {
        struct sigaction current{};
        ::sigaction(SIGPIPE, nullptr, &current);
        return current.sa_handler == SIG_DFL;
    }

private:
    struct sigaction m_saved{};
};

// One client connection accepted on 127.0.0.1. What it sends goes out from
// a writer thread of its own, in order, so a test never blocks on a client
// that is slow to read.
class LoopbackServer
{
public:
    // A receive buffer of that many bytes makes a server that never reads
    // fill up soon.
    explicit LoopbackServer(int receiveBuffer = 0) { m_listener = listenOnLoopback(4, &m_port, receiveBuffer); }
    ~LoopbackServer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_wake.notify_all();
        if (m_watchdog.joinable())
            m_watchdog.join();
        stopWriter();
        if (m_peer >= 0)
            ::close(m_peer);
        ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    int peer() const { return m_peer; }

    bool accept(int timeoutMs = 5000)
    {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, timeoutMs) <= 0)
            return false;
        m_peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (m_peer < 0)
            return false;
        const int on = 1;
        ::setsockopt(m_peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        m_writer = std::thread([this] { writeQueued(); });
        return true;
    }

    // Sends the bytes in pieces of the given size, each written on its own
    // and apart in time, so they arrive as pieces.
    void send(const QByteArray &bytes, int piece = 0)
    {
        if (piece <= 0)
            piece = int(std::max<qsizetype>(bytes.size(), 1));
        std::lock_guard lock(m_mutex);
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            m_queue.push_back({bytes.mid(at, piece), piece < bytes.size()});
        m_wake.notify_all();
    }

    // Waits until everything queued went out, or until the client has
    // taken nothing for the given time. True when everything went out.
    bool flush(int stallMs = 2000)
    {
        qint64 seen = -1;
        auto since = std::chrono::steady_clock::now();
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (m_queue.empty() && !m_writing)
                    return true;
            }
            const qint64 now = m_sent.load();
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::milliseconds(stallMs)) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    qint64 bytesSent() const { return m_sent.load(); }

    // The lines the client wrote so far, each with its LF.
    QByteArrayList lines()
    {
        drain(20);
        QByteArrayList result = m_received.split('\n');
        result.removeLast();
        for (QByteArray &line : result)
            line += '\n';
        return result;
    }
    const QByteArray &received()
    {
        drain(20);
        return m_received;
    }

    // True once the client has closed its end.
    bool clientClosed()
    {
        drain(20);
        return m_clientClosed;
    }

    // Closes in order, after what was queued went out. Bytes the client
    // sends later are answered with a reset.
    void closeInOrder()
    {
        flush();
        stopWriter();
        drain(20); // unread bytes would turn the close into a reset
        ::close(m_peer);
        m_peer = -1;
    }

    // Closes with a reset instead of an orderly close.
    void reset()
    {
        stopWriter();
        const linger abort{1, 0};
        ::setsockopt(m_peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(m_peer);
        m_peer = -1;
    }

    // Resets the connection after the given time unless the server is gone
    // by then: a client that would wait for it without a limit of its own
    // fails then instead of hanging. Callable while the test thread is
    // blocked; the descriptor stays open.
    void resetAfter(int ms)
    {
        m_watchdog = std::thread([this, ms] {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_ending; }))
                return;
            const linger abort{1, 0};
            ::setsockopt(m_peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            sockaddr unspecified{};
            unspecified.sa_family = AF_UNSPEC;
            ::connect(m_peer, &unspecified, sizeof unspecified); // drops the connection with a reset
        });
    }

private:
    struct Piece {
        QByteArray bytes;
        bool pause;
    };

    void drain(int timeoutMs)
    {
        if (m_peer < 0 || m_clientClosed)
            return;
        pollfd readable{m_peer, POLLIN, 0};
        if (::poll(&readable, 1, timeoutMs) <= 0)
            return;
        char block[65536];
        for (;;) {
            const ssize_t got = ::recv(m_peer, block, sizeof block, MSG_DONTWAIT);
            if (got > 0) {
                m_received.append(block, got);
                continue;
            }
            if (got == 0 || (errno != EAGAIN && errno != EINTR))
                m_clientClosed = true;
            return;
        }
    }

    void writeQueued()
    {
        for (;;) {
            Piece piece;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_stopping)
                    return;
                piece = std::move(m_queue.front());
                m_queue.pop_front();
                m_writing = true;
            }
            for (qsizetype at = 0; at < piece.bytes.size();) {
                pollfd room{m_peer, POLLOUT, 0};
                if (::poll(&room, 1, 50) <= 0) {
                    std::lock_guard lock(m_mutex);
                    if (m_stopping)
                        return;
                    continue;
                }
                const ssize_t sent = ::send(m_peer, piece.bytes.constData() + at, size_t(piece.bytes.size() - at),
                                            MSG_NOSIGNAL | MSG_DONTWAIT);
                if (sent < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (sent <= 0)
                    break;
                at += sent;
                m_sent += sent;
            }
            if (piece.pause)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            std::lock_guard lock(m_mutex);
            m_writing = false;
        }
    }

    void stopWriter()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_writer.joinable())
            m_writer.join();
    }

    int m_listener = -1;
    int m_peer = -1;
    quint16 m_port = 0;
    QByteArray m_received;
    bool m_clientClosed = false;

    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Piece> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    bool m_ending = false;
    std::thread m_watchdog;
    std::atomic<qint64> m_sent{0};
};

// A host that never answers a connect: a listening socket whose backlog is
// full drops further connection requests. After the given time it closes,
// so a connect that waits without a limit of its own fails at its next
// retry (about three seconds in) instead of minutes later.
class SilentHost
{
public:
    explicit SilentHost(int closeAfterMs = 2500)
    {
        m_listener = listenOnLoopback(0, &m_port);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(m_port);
        for (int i = 0; i < 4; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
            pollfd done{filler, POLLOUT, 0};
            ::poll(&done, 1, 200);
            m_fillers.push_back(filler);
        }
        m_closer = std::thread([this, closeAfterMs] {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(closeAfterMs), [this] { return m_ending; });
            ::close(m_listener);
        });
    }
    ~SilentHost()
    {
        {
            std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_wake.notify_all();
        m_closer.join();
        for (const int filler : m_fillers)
            ::close(filler);
    }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_fillers;
    std::thread m_closer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
};

} // namespace voreravu::test

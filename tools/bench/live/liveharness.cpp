/*
 * Builds the live-view benchmark's run from several parts: a loopback HTTP server that answers GET
 * from an in-memory map of bodies, an IRC server started as a child process from a generated
 * config, a blocking raw IRC client with PING handling, a Services bundle for the view, and a rig
 * that opens the live view in a window and drives it until it has joined and its board is shown.
 * startGameServers must succeed before a RawIrcClient opens or the rig connects, since both reach
 * the IRC server on kIrcPort and the view fetches from the content server's root. Every time stamp
 * comes from monotonicNs, the same clock readLines uses for its read times. waitUntil runs a
 * nested event loop, so the calling thread's Qt work keeps going while a condition is checked.
 */
#include "tools/bench/live/liveharness.h"

#include "core/contentfetch.h"
#include "core/cp1251.h"
#include "core/timerstep.h"
#include "irc/tidirc.h"
#include "live/liveview.h"
#include "widgets/controls.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace voreravu::bench {

namespace {

// This is a fixed install path; IrcServer::start fails with a message when nothing is there.
const QString kNgircd = QStringLiteral("/usr/sbin/ngircd");

// Retries on EINTR and after partial sends. It gives false on any other error or on a send of 0
// bytes.
bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// A TCP connection to 127.0.0.1:port, or -1.
int connectLoopback(quint16 port)
{
    // SOCK_CLOEXEC keeps this descriptor out of the IRC server child that QProcess execs.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // TCP_NODELAY sends each short IRC line at once, instead of holding it back under Nagle's
    // algorithm while earlier data is unacknowledged, which would add delay to the timed writes.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

} // namespace

qint64 monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 s and 5 ns give 2000000005.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

qint64 residentBytes()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    if (fields.size() < 2)
        return -1;
    // The second field of statm is resident pages, multiplied by the page size. For example, 3000
    // pages of 4096 bytes give 12288000 bytes.
    return fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

QByteArray cp1251(const QString &text)
{
    // When ToCp1251 gives no value, the result is an empty array rather than an error.
    return ToCp1251(text).value_or(QByteArray());
}

QByteArray channelMessage(const QByteArray &text)
{
    // For example, "!x" becomes "PRIVMSG " + kChannel + " :!x".
    return "PRIVMSG " + kChannel + " :" + text;
}

// done() is checked once up front, so a condition already met returns without a loop. Otherwise
// the loop checks every checkEveryMs and quits when done() holds or timeoutMs has passed at a
// check. For example, with a timeout of 1000 and checks every 300 ms, it gives up at 1200 ms.
bool waitUntil(const std::function<bool()> &done, int timeoutMs, int checkEveryMs)
{
    if (done())
        return true;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    check.setInterval(checkEveryMs);
    bool met = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        met = done();
        if (met || elapsed.elapsed() >= timeoutMs)
            loop.quit();
    });
    check.start();
    loop.exec();
    return met;
}

// ---- IrcServer -------------------------------------------------------------

IrcServer::~IrcServer()
{
    stop();
}

bool IrcServer::start(QString *error)
{
    if (!QFile::exists(kNgircd)) {
        *error = QStringLiteral("%1 is missing: install the Debian package ngircd").arg(kNgircd);
        return false;
    }
    // A connection that succeeds before the child is even started means another process already
    // listens on the port, and the clients would reach it instead.
    if (const int probe = connectLoopback(kIrcPort); probe >= 0) {
        ::close(probe);
        *error = QStringLiteral("127.0.0.1:%1 is taken: another IRC server (./scripts/run's, or the ngircd "
                                "system service) must be stopped first; `ss -ltnp 'sport = :%1'` names it")
                     .arg(kIrcPort);
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder for ngircd");
        return false;
    }
    // conf.d is created so that IncludeDir names an existing, empty folder.
    QDir(m_dir.path()).mkpath(QStringLiteral("conf.d"));
    const QString config = m_dir.filePath(QStringLiteral("ngircd.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1").arg(config);
        return false;
    }
    // The config lives in the temporary m_dir, so each run writes its own. It sets the password,
    // the port and kChannel as a predefined channel.
    file.write(QStringLiteral("[Global]\n"
                              "  Name = irc.voreravu.bench\n"
                              "  Info = Voreravu benchmark server\n"
                              "  AdminInfo1 = bench\n  AdminInfo2 = bench\n  AdminEMail = bench@voreravu.invalid\n"
                              "  Listen = 127.0.0.1\n"
                              "  Ports = %1\n"
                              "  Password = %2\n"
                              "  MotdPhrase = \"Voreravu benchmark\"\n"
                              "[Limits]\n"
                              "  MaxConnectionsIP = 0\n"
                              "  MaxNickLength = 16\n"
                              "  MaxPenaltyTime = 0\n"
                              "[Options]\n"
                              "  PAM = no\n"
                              "  Ident = no\n"
                              "  DNS = no\n"
                              "  IncludeDir = %3\n"
                              "[Channel]\n"
                              "  Name = %4\n"
                              "  Topic = Zozaza\n")
                   .arg(kIrcPort)
                   .arg(QString::fromLatin1(kIrcPassword), m_dir.filePath(QStringLiteral("conf.d")),
                        QString::fromLatin1(kChannel))
                   .toUtf8());
    file.close();

    const QString log = m_dir.filePath(QStringLiteral("ngircd.log"));
    // Output and errors both go to the log, whose tail is reported when the server never answers.
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(log);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // --nodaemon keeps the server as m_process's own child, so state(), terminate() and kill() act
    // on it.
    m_process.start(kNgircd, {QStringLiteral("--nodaemon"), QStringLiteral("--config"), config});
    if (!m_process.waitForStarted(5000)) {
        *error = QStringLiteral("ngircd did not start: %1").arg(m_process.errorString());
        return false;
    }
    // Probes up to 100 times, 50 ms apart, about 5 s in all, and stops early if the child exits.
    for (int i = 0; i < 100; ++i) {
        if (m_process.state() != QProcess::Running)
            break;
        if (const int probe = connectLoopback(kIrcPort); probe >= 0) {
            ::close(probe);
            return true;
        }
        ::usleep(50000);
    }
    QFile logFile(log);
    // Only the last 600 bytes of the log go into the message.
    const QByteArray tail = logFile.open(QIODevice::ReadOnly) ? logFile.readAll().right(600) : QByteArray();
    *error = QStringLiteral("ngircd does not answer on 127.0.0.1:%1; its log ends:\n%2")
                 .arg(kIrcPort)
                 .arg(QString::fromUtf8(tail));
    // Stopped before returning false, so a failed start leaves no child running.
    stop();
    return false;
}

void IrcServer::stop()
{
    // Does nothing if the server was never started or has already exited. It terminates first and
    // kills only when the process has not finished within 5 s.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// ---- MemoryContentServer ---------------------------------------------------

MemoryContentServer::~MemoryContentServer()
{
    stop();
}

void MemoryContentServer::serve(const QString &path, const QByteArray &body)
{
    // The key is the UTF-8 path without its leading slash, as answer() decodes it. Serving the
    // same path again replaces its body.
    m_bodies.insert(path.toUtf8(), body);
}

bool MemoryContentServer::serveFolder(const QString &folder, QString *error)
{
    const QDir root(folder);
    if (!root.exists()) {
        *error = QStringLiteral("no content folder %1").arg(folder);
        return false;
    }
    // Serves every file under folder, subfolders included, under its relative path, so
    // folder/img/a.png becomes img/a.png. The first unreadable file gives false; files served
    // before it stay.
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(path);
            return false;
        }
        serve(root.relativeFilePath(path), file.readAll());
    }
    return true;
}

bool MemoryContentServer::start(QString *error)
{
    // Port 0 lets the kernel pick a port, which getsockname reads back and root() builds on. The
    // backlog is 16.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        *error = QStringLiteral("content server: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Cleared before the thread starts, so a server stopped earlier runs again.
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void MemoryContentServer::stop()
{
    // Setting m_stop first makes run() leave within one 100 ms poll. The join comes before the
    // listener is closed, because run() still polls it.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
}

QString MemoryContentServer::root() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

int MemoryContentServer::requests(const QString &prefix) const
{
    // Sums every path that starts with prefix, under the mutex, because the serving thread writes
    // m_counts. An empty prefix counts all requests.
    const QByteArray bytes = prefix.toUtf8();
    std::lock_guard lock(m_countMutex);
    int total = 0;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        if (it.key().startsWith(bytes))
            total += it.value();
    }
    return total;
}

// Polls the listener so that stop() is seen within 100 ms.
void MemoryContentServer::run()
{
    while (!m_stop) {
        pollfd listener{m_listener, POLLIN, 0};
        // On a timeout or an error the loop goes back to check m_stop.
        if (::poll(&listener, 1, 100) <= 0)
            continue;
        const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            continue;
        // Connections are served one at a time: each is answered and closed before the next
        // accept.
        answer(peer);
        ::close(peer);
    }
}

// One request: "GET /path HTTP/1.x" and its headers (within 5 s), answered
// with the body or 404, and the connection closed.
void MemoryContentServer::answer(int peer)
{
    // With a 5 s receive timeout, a silent client makes recv fail and is dropped, so the loop goes
    // on.
    const timeval limit{5, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    QByteArray request;
    char chunk[4096];
    // Reads until the blank line that ends the headers, or until 65536 bytes or more have come; a
    // request body is never read.
    while (!request.contains("\r\n\r\n") && request.size() < 65536) {
        const ssize_t got = ::recv(peer, chunk, sizeof chunk, 0);
        if (got <= 0)
            return;
        request.append(chunk, got);
    }
    // The first line is split on spaces. "GET /img/a%20b.png HTTP/1.1" gives "img/a b.png" once
    // the slash is dropped and the path is percent-decoded.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    QByteArray path = words.size() >= 2 ? words.at(1) : QByteArray();
    if (path.startsWith('/'))
        path.remove(0, 1);
    path = QByteArray::fromPercentEncoding(path);
    {
        std::lock_guard lock(m_countMutex);
        // Every request is counted under its decoded path, including those answered with 404.
        ++m_counts[path];
    }
    const auto found = m_bodies.constFind(path);
    QByteArray head;
    // A method other than GET gets 404 too, even for a known path.
    if (words.value(0) != "GET" || found == m_bodies.cend()) {
        head = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        sendAll(peer, head.constData(), size_t(head.size()));
        return;
    }
    head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
        + QByteArray::number(found->size()) + "\r\nConnection: close\r\n\r\n";
    // The body is sent only after the whole head went out. SHUT_WR then ends the stream even
    // before run() closes the socket.
    if (sendAll(peer, head.constData(), size_t(head.size())))
        sendAll(peer, found->constData(), size_t(found->size()));
    ::shutdown(peer, SHUT_WR);
}

// ---- BenchServices ---------------------------------------------------------

BenchServices::BenchServices(const QString &contentRoot)
    : m_root(contentRoot)
{
}

// Each call builds a new Services from the same parts. fetch goes to FetchWhileWaiting, opening a
// document does nothing and choosing a save file gives an empty name. random points at m_random,
// which lives only as long as this object.
Services BenchServices::services()
{
    Services::Parts parts;
    parts.contentRoot = m_root;
    parts.programFolder = m_folder.path();
    parts.fetch = [](const QString &address, const QString &target, QObject *owner) {
        return FetchWhileWaiting(address, target, owner);
    };
    parts.openDocument = [](const QString &) {};
    parts.chooseSaveFile = [](QObject *, const QString &, const QString &, const QString &) { return QString(); };
    parts.random = &m_random;
    return Services(parts);
}

// ---- RawIrcClient ----------------------------------------------------------

RawIrcClient::~RawIrcClient()
{
    close();
}

void RawIrcClient::close()
{
    // The buffer is cleared too, so a reopened connection never starts with a partial line of the
    // old one.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
}

bool RawIrcClient::sendLine(const QByteArray &line)
{
    if (m_fd < 0)
        return false;
    const QByteArray bytes = line + "\r\n";
    return sendAll(m_fd, bytes.constData(), size_t(bytes.size()));
}

// One poll of at most timeoutMs and at most one recv of up to 64 KiB. Then each complete line, CR
// stripped, goes to onLine; PINGs are answered and not passed on. It gives true on a timeout or
// EINTR, and false when the socket is closed or recv returns 0 or an error.
bool RawIrcClient::readLines(int timeoutMs,
                             const std::function<void(const QByteArray &line, qint64 readNs)> &onLine)
{
    if (m_fd < 0)
        return false;
    pollfd socket{m_fd, POLLIN, 0};
    const int ready = ::poll(&socket, 1, timeoutMs);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    char chunk[65536];
    const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
    // Stamped right after recv and before parsing, so every line of one chunk shares a read time.
    const qint64 readNs = monotonicNs();
    if (got <= 0)
        return false;
    m_buffer.append(chunk, got);
    qsizetype start = 0;
    for (qsizetype end; (end = m_buffer.indexOf('\n', start)) >= 0; start = end + 1) {
        QByteArray line = m_buffer.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("PING ")) {
            // The PING's token is echoed back, so "PING :srv" is answered with "PONG :srv".
            sendLine("PONG " + line.mid(5));
            continue;
        }
        onLine(line, readNs);
    }
    // The incomplete tail is kept for the next call. For example, "a\r\nb" passes "a" and keeps
    // "b".
    m_buffer.remove(0, start);
    return true;
}

bool RawIrcClient::drain()
{
    pollfd socket{m_fd, POLLIN, 0};
    // A poll timeout of 0 never blocks: the loop only reads what is already waiting, so PINGs
    // still get their PONG.
    while (m_fd >= 0 && ::poll(&socket, 1, 0) > 0) {
        if (!readLines(0, [](const QByteArray &, qint64) {}))
            return false;
    }
    return m_fd >= 0;
}

bool RawIrcClient::waitForLine(const std::function<bool(const QByteArray &line)> &done, int timeoutMs,
                               QString *error)
{
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1000000;
    bool found = false;
    QByteArray refusal;
    while (!found && refusal.isEmpty()) {
        // Rounds down, so less than 1 ms left counts as expired.
        const qint64 left = (deadline - monotonicNs()) / 1000000;
        if (left <= 0) {
            *error = QStringLiteral("no answer from the IRC server in time");
            return false;
        }
        const bool open = readLines(int(left), [&](const QByteArray &line, qint64) {
            // An error numeric (4xx, 5xx) refuses; 422 only says there is no MOTD.
            const QByteArray code = line.split(' ').value(1);
            // Field 1 of a server line is its command or numeric. ":srv 433 * n :x" gives "433",
            // which refuses; "422" and non-numeric words do not.
            if (line.startsWith("ERROR")
                || (code.size() == 3 && (code.startsWith('4') || code.startsWith('5')) && code != "422"))
                refusal = line;
            else if (done(line))
                found = true;
        });
        if (!open) {
            *error = QStringLiteral("the IRC server closed the connection");
            return false;
        }
    }
    // A refusal read in the same chunk as the awaited line still makes the call fail.
    if (!refusal.isEmpty()) {
        *error = QStringLiteral("the IRC server refused: %1").arg(QString::fromLatin1(refusal));
        return false;
    }
    return true;
}

// Sends PASS, NICK and USER, waits for 001 before the JOIN, and returns true only after 366, so
// the join is complete when open succeeds.
bool RawIrcClient::open(const QByteArray &nick, QString *error, int timeoutMs)
{
    // Any earlier connection is dropped first.
    close();
    m_fd = connectLoopback(kIrcPort);
    if (m_fd < 0) {
        *error = QStringLiteral("cannot connect to 127.0.0.1:%1").arg(kIrcPort);
        return false;
    }
    if (!sendLine("PASS " + kIrcPassword) || !sendLine("NICK " + nick)
        || !sendLine("USER " + nick + " 0 * :bench")) {
        *error = QStringLiteral("cannot register with the IRC server");
        return false;
    }
    if (!waitForLine([](const QByteArray &line) { return line.split(' ').value(1) == "001"; }, timeoutMs, error))
        return false;
    if (!sendLine("JOIN " + kChannel)) {
        *error = QStringLiteral("cannot join %1").arg(QString::fromLatin1(kChannel));
        return false;
    }
    // 366: the end of the channel's names, the last answer to the join.
    return waitForLine([](const QByteArray &line) { return line.split(' ').value(1) == "366"; }, timeoutMs, error);
}

// ---- LiveViewRig -----------------------------------------------------------

LiveViewRig::LiveViewRig(const Services &services, const QImage &boardBackground, const QImage &header)
    : m_window(std::make_unique<QWidget>())
{
    constexpr int kHeight = 705; // the live view's own height
    m_window->resize(LiveView::kWidth, kHeight);
    // m_window is its parent, so the view is deleted together with the window.
    m_view = new LiveView(services, m_window.get());
    m_view->setGeometry(0, 0, LiveView::kWidth, kHeight);
    m_view->setStartupPictures(boardBackground, header);
    m_window->show();
    m_view->show();
    // The window is shown before the view is opened.
    m_view->setOpen(true);
}

LiveViewRig::~LiveViewRig()
{
    // Runs before the members are destroyed, so the view is shut down while its window still
    // exists.
    if (m_view)
        m_view->shutDown();
}

TIdIRC *LiveViewRig::irc() const
{
    // Returns the view's first TIdIRC child, or null when there is none.
    return m_view->findChild<TIdIRC *>();
}

TimerStep *LiveViewRig::step(const char *name) const
{
    // Looks the step up by object name and gives null when none matches.
    return m_view->findChild<TimerStep *>(QString::fromLatin1(name));
}

bool LiveViewRig::connect(int timeoutMs, QString *error)
{
    bool joined = false;
    // Connected before the click, so a join during waitUntil is not missed. It is disconnected
    // afterwards, so the lambda never outlives the local joined.
    const QMetaObject::Connection joinWatch =
        QObject::connect(irc(), &TIdIRC::OnJoined, m_view, [&](TIdIRC *, const TIdIRCChannel &) { joined = true; });
    auto *connectLink = m_view->findChild<Label *>(QStringLiteral("connectLink"));
    if (!connectLink || !connectLink->isClickable()) {
        *error = QStringLiteral("the live view has no \"connectLink\" to click");
        return false;
    }
    // Emits the label's clicked signal as a user's click would, starting the view's own connect.
    Q_EMIT connectLink->clicked();
    const bool inChannel = waitUntil([&] { return joined; }, timeoutMs);
    QObject::disconnect(joinWatch);
    if (!inChannel) {
        *error = QStringLiteral("the live view did not join %1 within %2 ms")
                     .arg(QString::fromLatin1(kChannel))
                     .arg(timeoutMs);
        return false;
    }
    // The animation's two stages and the reveal, then the two loaders; each
    // tick as its timer would run it, only sooner.
    const char *steps[] = {"connectionAnimation", "connectionAnimationSecond", "boardReveal", "tablePictures",
                           "jokerPictures"};
    // Up to 2000 rounds. Each ticks every step that is still enabled, then runs pending events;
    // the first round in which none was enabled ends the wait.
    for (int round = 0; round < 2000; ++round) {
        bool any = false;
        for (const char *name : steps) {
            TimerStep *timerStep = step(name);
            if (timerStep && timerStep->isEnabled()) {
                timerStep->tick();
                any = true;
            }
        }
        QCoreApplication::processEvents();
        if (!any) {
            // The always-false condition turns waitUntil into a pause of at least 300 ms with the
            // event loop running.
            waitUntil([] { return false; }, 300); // the last paints
            return true;
        }
    }
    *error = QStringLiteral("the connection animation, the reveal or the loaders did not end");
    return false;
}

bool startGameServers(MemoryContentServer &content, IrcServer &server, const QString &statusWord, QString *error)
{
    // DEMO_CONTENT_DIR is a compile-time definition; every file under it is served.
    if (!content.serveFolder(QStringLiteral(DEMO_CONTENT_DIR), error))
        return false;
    // channel.txt holds the host address and the channel, each on its own CRLF line.
    content.serve(QStringLiteral("channel.txt"), "127.0.0.1\r\n" + kChannel + "\r\n");
    content.serve(QStringLiteral("status.txt"), cp1251(statusWord) + "\r\n");
    // The content server starts first. If it fails, the IRC server is never started.
    return content.start(error) && server.start(error);
}

} // namespace voreravu::bench

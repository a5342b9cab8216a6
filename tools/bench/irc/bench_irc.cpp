// Lines per second through the IRC client for a recorded burst of host
// messages: the protocol core alone, then end to end over loopback through
// the reading thread and the hand-over to this (the user-interface) thread,
// with the raw loopback read of the same burst as the floor.

#include "irc/ircprotocol.h"
#include "irc/tidirc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace voreravu;

namespace {

constexpr int BurstLines = 100000;
constexpr int Rounds = 3;
const QByteArray Channel = "#zozaza";
const QByteArray From = ":Host!~host@127.0.0.1 PRIVMSG #zozaza :";

// The host's traffic during a game: board contents, drawn letters, status
// and current results, with the server's PINGs in between (Windows-1251).
QByteArrayList RecordedBurst()
{
    const QByteArray letters = "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                               "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF";
    QByteArrayList lines;
    lines.reserve(BurstLines);
    for (int i = 0; i < BurstLines; ++i) {
        const char letter = letters[i % letters.size()];
        switch (i % 10) {
        case 0:
            lines << "PING :irc.voreravu.test";
            break;
        case 1: case 4: case 7: {
            QByteArray board(63, '?');
            for (int cell = 0; cell < 63; ++cell)
                board[cell] = (cell * 7 + i) % 5 == 0 ? '=' : letters[(cell + i) % letters.size()];
            lines << From + "!content=" + board;
            break;
        }
        case 2: case 5: case 8:
            lines << From + "!letter=" + letter + '.';
            break;
        case 3:
            lines << From + "!status=\xE8\xE4\xB8\xF2"; // идёт
            break;
        case 6:
            lines << From + "!sovp=12|7|3|1|0|0|0|6,44|12,10|30,00|95,50|0|0|0";
            break;
        default:
            lines << From + "!joker=\xC4\xC6\xCE\xCA\xC5\xD0"; // ДЖОКЕР
            break;
        }
    }
    return lines;
}

class NullTransport : public IrcTransport
{
public:
    bool open(const QString &, quint16, QString *) override { return connected = true; }
    bool startReading(QString *) override { return true; }
    bool isOpen() const override { return connected; }
    bool write(const QByteArray &bytes, QString *) override { written += bytes.size(); return true; }
    QByteArray localAddress() override { return "127.0.0.1"; }
    void close() override {}
    void closeSocket() override {}
    bool connected = false;
    qint64 written = 0;
};

double CoreRate(const QByteArrayList &burst)
{
    NullTransport transport;
    IrcProtocol core(&transport);
    core.SetNick("ZavozOdev");
    qint64 messages = 0;
    core.setMessageHandler([&](const TIdIRCUser &, const TIdIRCChannel *channel, const QByteArray &content) {
        messages += channel != nullptr && !content.isEmpty();
    });
    core.Connect();
    core.processLine(":irc.voreravu.test 001 ZavozOdev :Welcome");
    core.processLine(":ZavozOdev!~vovezi_banned@127.0.0.1 JOIN :" + Channel);
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &line : burst)
        core.processLine(line);
    const qint64 ns = timer.nsecsElapsed();
    if (messages != BurstLines - BurstLines / 10)
        std::fprintf(stderr, "core: %lld messages, expected %d\n", static_cast<long long>(messages),
                     BurstLines - BurstLines / 10);
    return burst.size() * 1e9 / double(ns);
}

// A server on 127.0.0.1 that sends the bytes to its first client, then
// reads and drops whatever the client sends until it closes.
class BurstServer
{
public:
    explicit BurstServer(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            const int peer = ::accept(m_listener, nullptr, nullptr);
            std::thread drain([peer] {
                char sink[65536];
                while (::recv(peer, sink, sizeof sink, 0) > 0) {
                }
            });
            for (qsizetype at = 0; at < m_bytes.size();) {
                const ssize_t sent = ::send(peer, m_bytes.constData() + at, size_t(m_bytes.size() - at), MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                at += sent;
            }
            drain.join();
            ::close(peer);
        });
    }
    ~BurstServer()
    {
        m_thread.join();
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    QByteArray m_bytes;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

QByteArray Wire(const QByteArrayList &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

double EndToEndRate(const QByteArrayList &burst)
{
    QByteArrayList lines{":irc.voreravu.test 001 ZavozOdev :Welcome",
                         ":ZavozOdev!~vovezi_banned@127.0.0.1 JOIN :" + Channel};
    lines += burst;
    lines << From + "!end";
    BurstServer server(Wire(lines));

    TIdIRC irc;
    irc.SetHost(QStringLiteral("127.0.0.1"));
    irc.SetPort(server.port());
    irc.SetNick("ZavozOdev");
    irc.SetUsername("vovezi_banned");
    QEventLoop loop;
    QElapsedTimer timer;
    qint64 ns = 0;
    qint64 messages = 0;
    QObject::connect(&irc, &TIdIRC::OnJoined, [&] { timer.start(); });
    QObject::connect(&irc, &TIdIRC::OnMessage,
                     [&](TIdIRC *, const TIdIRCUser &, const TIdIRCChannel *, const QByteArray &content) {
        ++messages;
        if (content == "!end") {
            ns = timer.nsecsElapsed();
            loop.quit();
        }
    });
    if (!irc.Connect()) {
        std::fprintf(stderr, "connect failed: %s\n", qPrintable(irc.lastError()));
        return 0;
    }
    loop.exec();
    irc.Disconnect(true);
    if (messages != BurstLines - BurstLines / 10 + 1)
        std::fprintf(stderr, "end to end: %lld messages\n", static_cast<long long>(messages));
    return burst.size() * 1e9 / double(ns);
}

// Socket reads of 32768 bytes and cutting at LF, nothing else.
double FloorRate(const QByteArrayList &burst)
{
    BurstServer server(Wire(burst));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server.port());
    ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    QElapsedTimer timer;
    timer.start();
    QByteArray buffer;
    qint64 lines = 0;
    qint64 bytes = 0;
    for (;;) {
        const qsizetype held = buffer.size();
        buffer.resize(held + 32768);
        const ssize_t received = ::recv(fd, buffer.data() + held, 32768, 0);
        buffer.resize(held + std::max<ssize_t>(received, 0));
        if (received <= 0)
            break;
        qsizetype start = 0;
        for (qsizetype lf; (lf = buffer.indexOf('\n', start)) >= 0; start = lf + 1) {
            const QByteArray line = buffer.mid(start, lf - start);
            bytes += line.size();
            ++lines;
        }
        buffer.remove(0, start);
        if (lines == burst.size())
            break;
    }
    const qint64 ns = timer.nsecsElapsed();
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    return lines * 1e9 / double(ns);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QByteArrayList burst = RecordedBurst();
    std::vector<double> core, endToEnd, floor;
    for (int round = 0; round < Rounds; ++round) {
        core.push_back(CoreRate(burst));
        endToEnd.push_back(EndToEndRate(burst));
        floor.push_back(FloorRate(burst));
        std::printf("round %d: core %.0f, end-to-end %.0f, floor %.0f lines/s\n", round + 1, core.back(),
                    endToEnd.back(), floor.back());
    }
    std::printf("burst: %d lines, %lld bytes; medians of %d rounds\n", BurstLines,
                static_cast<long long>(Wire(burst).size()), Rounds);
    std::printf("irc: core %.0f lines/s, end-to-end %.0f lines/s, floor %.0f lines/s\n", Median(core),
                Median(endToEnd), Median(floor));
    return 0;
}

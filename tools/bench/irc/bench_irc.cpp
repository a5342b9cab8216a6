// Lines per second through the IRC client for a recorded burst of host
// messages: the protocol core alone, then end to end over loopback through
// the reading thread and the hand-over to this (the user-interface) thread.
// The floor is the least any reader of the same bytes must do: read() into
// a fixed buffer and find each LF with memchr, copying nothing. The last
// line gives both rates as ratios to the floor.

#include "irc/ircprotocol.h"
#include "irc/tidirc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace voreravu;

namespace {

// One burst holds 100000 lines; the 10000 with i % 10 == 0 are PINGs, so kMessagesPerBurst is
// 100000 - 10000 = 90000 channel messages.
constexpr int kBurstLines = 100000;
constexpr int kMessagesPerBurst = kBurstLines - kBurstLines / 10; // every tenth line is a PING
constexpr int kRounds = 5;
// Bursts per round, so that each round runs a good part of a second.
constexpr int kCoreBursts = 20;
// End to end, 3 bursts make 300000 lines a round, against 20 bursts (2000000 lines) through the
// core alone.
constexpr int kEndToEndBursts = 3;
// The floor reads 80 bursts, 8000000 lines a round; floorRate stops once it has counted that many
// LFs.
constexpr int kFloorBursts = 80;
const QByteArray kChannel = "#zozaza";
// The prefix of every burst line but the PINGs: a PRIVMSG from the host to the same channel as
// kChannel.
const QByteArray kFrom = ":Host!~host@127.0.0.1 PRIVMSG #zozaza :";

// The host's traffic during a game: board contents, drawn letters, status
// and current results, with the server's PINGs in between (Windows-1251).
QByteArrayList recordedBurst()
{
    // There are 32 single-byte letters; line i takes letters[i % 32], so neighbouring lines carry
    // different letters.
    const QByteArray letters = "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                               "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF";
    QByteArrayList lines;
    // Reserved up front so the list never grows while it is built.
    lines.reserve(kBurstLines);
    for (int i = 0; i < kBurstLines; ++i) {
        const char letter = letters[i % letters.size()];
        // i % 10 picks the kind: 0 PING, 1/4/7 board, 2/5/8 letter, 3 status, 6 results, 9 joker.
        // A burst therefore holds 10000 PINGs, 30000 boards and 30000 letters.
        switch (i % 10) {
        case 0:
            lines << "PING :irc.voreravu.test";
            break;
        case 1: case 4: case 7: {
            // A board has 63 cells. A cell is '=' where (cell * 7 + i) % 5 == 0, otherwise a
            // letter shifted by i. For example, with i = 1, cell 2 gives 15 % 5 == 0, so it is
            // '='.
            QByteArray board(63, '?');
            for (int cell = 0; cell < 63; ++cell)
                board[cell] = (cell * 7 + i) % 5 == 0 ? '=' : letters[(cell + i) % letters.size()];
            lines << kFrom + "!content=" + board;
            break;
        }
        case 2: case 5: case 8:
            // The drawn letter is followed by '.'.
            lines << kFrom + "!letter=" + letter + '.';
            break;
        case 3:
            lines << kFrom + "!status=\xE8\xE4\xB8\xF2"; // идёт
            break;
        case 6:
            lines << kFrom + "!sovp=12|7|3|1|0|0|0|6,44|12,10|30,00|95,50|0|0|0";
            break;
        default:
            lines << kFrom + "!joker=\xC4\xC6\xCE\xCA\xC5\xD0"; // ДЖОКЕР
            break;
        }
    }
    return lines;
}

// A transport that never touches a socket. open only sets connected and write only adds to
// written, so the core is timed with no I/O at all.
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

// Feeds the burst kCoreBursts times straight into processLine on this thread and returns lines per
// second. The welcome and the JOIN are processed before the timer starts, so their cost is not
// measured.
double coreRate(const QByteArrayList &burst)
{
    NullTransport transport;
    IrcProtocol core(&transport);
    core.SetNick("ZavozOdev");
    qint64 messages = 0;
    // Counts only messages that have a channel and non-empty content; the bool adds 0 or 1.
    core.setMessageHandler([&](const TIdIRCUser &, const TIdIRCChannel *channel, const QByteArray &content) {
        messages += channel != nullptr && !content.isEmpty();
    });
    core.Connect();
    core.processLine(":irc.voreravu.test 001 ZavozOdev :Welcome");
    core.processLine(":ZavozOdev!~vovezi_banned@127.0.0.1 JOIN :" + kChannel);
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < kCoreBursts; ++round) {
        for (const QByteArray &line : burst)
            core.processLine(line);
    }
    const qint64 ns = timer.nsecsElapsed();
    // Expects 90000 * 20 = 1800000 messages. A mismatch is only reported; the rate is still
    // returned.
    if (messages != qint64(kMessagesPerBurst) * kCoreBursts)
        std::fprintf(stderr, "core: %lld messages, expected %lld\n", static_cast<long long>(messages),
                     static_cast<long long>(kMessagesPerBurst) * kCoreBursts);
    // The rate counts every line, PINGs included: 100000 * 20 lines over ns. For example, 2000000
    // lines in 0.5 s give 4000000 lines/s.
    return double(burst.size()) * kCoreBursts * 1e9 / double(ns);
}

// A server on 127.0.0.1 that sends its first client the head, the body a
// number of times and the tail, then reads and drops whatever the client
// sends until it closes.
class BurstServer
{
public:
    // The zeroed address has port 0, so the kernel picks a free loopback port, read back with
    // getsockname. The serving thread starts at once and waits in accept for the first client.
    BurstServer(QByteArray head, QByteArray body, int repeats, QByteArray tail)
        : m_head(std::move(head)), m_body(std::move(body)), m_repeats(repeats), m_tail(std::move(tail))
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
            // Reads whatever the client writes while this thread is busy sending. It ends when
            // recv returns 0 or an error, that is, when the client closes or shuts down its
            // socket.
            std::thread drain([peer] {
                char sink[65536];
                while (::recv(peer, sink, sizeof sink, 0) > 0) {
                }
            });
            // Sending stops at the first failed send, so a client gone early does not get the
            // rest.
            bool ok = sendAll(peer, m_head);
            for (int i = 0; ok && i < m_repeats; ++i)
                ok = sendAll(peer, m_body);
            if (ok)
                sendAll(peer, m_tail);
            // Joined before close(peer), because the drain thread still reads that descriptor.
            drain.join();
            ::close(peer);
        });
    }
    // Waits for the serving thread, which ends only after a client has connected, has been sent
    // everything and has closed its end.
    ~BurstServer()
    {
        m_thread.join();
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    // Loops over partial sends. MSG_NOSIGNAL turns a closed peer into a failed send instead of a
    // SIGPIPE, and any result of 0 or less gives false.
    static bool sendAll(int peer, const QByteArray &bytes)
    {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t sent = ::send(peer, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            at += sent;
        }
        return true;
    }

    QByteArray m_head;
    QByteArray m_body;
    int m_repeats;
    QByteArray m_tail;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

// Appends CRLF to each line, so {"PING :x"} becomes "PING :x\r\n".
QByteArray wire(const QByteArrayList &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The server sends the welcome and the JOIN, then the burst 3 times, then a "!end" message from
// the host. Timing runs from OnJoined until the handler on this thread sees "!end", so it covers
// reading, parsing and the hand-over.
double endToEndRate(const QByteArray &burst)
{
    BurstServer server(wire({":irc.voreravu.test 001 ZavozOdev :Welcome",
                             ":ZavozOdev!~vovezi_banned@127.0.0.1 JOIN :" + kChannel}),
                       burst, kEndToEndBursts, wire({kFrom + "!end"}));

    TIdIRC irc;
    irc.SetHost(QStringLiteral("127.0.0.1"));
    irc.SetPort(server.port());
    irc.SetNick("ZavozOdev");
    irc.SetUsername("vovezi_banned");
    QEventLoop loop;
    QElapsedTimer timer;
    qint64 ns = 0;
    qint64 messages = 0;
    // The server sends the bursts right after the JOIN, so burst bytes may already wait in the
    // socket when the timer starts.
    QObject::connect(&irc, &TIdIRC::OnJoined, [&] { timer.start(); });
    QObject::connect(&irc, &TIdIRC::OnMessage,
                     [&](TIdIRC *, const TIdIRCUser &, const TIdIRCChannel *, const QByteArray &content) {
        ++messages;
        // "!end" is itself counted in messages, hence the + 1 below: 90000 * 3 + 1 = 270001.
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
    // Disconnects before server goes out of scope, because its destructor waits for the serving
    // thread, which waits for the client to close.
    irc.Disconnect(true);
    if (messages != qint64(kMessagesPerBurst) * kEndToEndBursts + 1)
        std::fprintf(stderr, "end to end: %lld messages\n", static_cast<long long>(messages));
    // Counts the 300000 burst lines only; the head and the tail are left out.
    return double(kBurstLines) * kEndToEndBursts * 1e9 / double(ns);
}

// read() into a fixed buffer and memchr for each LF; nothing is copied.
double floorRate(const QByteArray &burst)
{
    // There is no head or tail: only the burst, 80 times.
    BurstServer server(QByteArray(), burst, kFloorBursts, QByteArray());
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server.port());
    ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    const qint64 expected = qint64(kBurstLines) * kFloorBursts;
    // The 32 KiB buffer is static, so it sits off the stack and is reused each round.
    static char buffer[32768];
    qint64 lines = 0;
    QElapsedTimer timer;
    timer.start();
    // Stops at the expected count, or earlier when read returns 0 or an error.
    while (lines < expected) {
        const ssize_t received = ::read(fd, buffer, sizeof buffer);
        if (received <= 0)
            break;
        const char *at = buffer;
        const char *const end = buffer + received;
        // A line split across two reads is counted once, when its LF arrives, so nothing is
        // carried over between reads.
        while (const void *lf = std::memchr(at, '\n', size_t(end - at))) {
            ++lines;
            at = static_cast<const char *>(lf) + 1;
        }
    }
    const qint64 ns = timer.nsecsElapsed();
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    if (lines != expected)
        std::fprintf(stderr, "floor: %lld lines, expected %lld\n", static_cast<long long>(lines),
                     static_cast<long long>(expected));
    return double(lines) * 1e9 / double(ns);
}

// Takes a copy and sorts it. With kRounds = 5 the index is 5 / 2 = 2, the middle of the five.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Built once: the core gets the lines, the other two measurements get the same lines as wire
    // bytes.
    const QByteArrayList burst = recordedBurst();
    const QByteArray bytes = wire(burst);
    std::vector<double> core, endToEnd, floor;
    // Each round runs the three measurements one after another, each with its own server and
    // client.
    for (int round = 0; round < kRounds; ++round) {
        core.push_back(coreRate(burst));
        endToEnd.push_back(endToEndRate(bytes));
        floor.push_back(floorRate(bytes));
        std::printf("round %d: core %.0f, end-to-end %.0f, floor %.0f lines/s\n", round + 1, core.back(),
                    endToEnd.back(), floor.back());
    }
    std::printf("burst: %d lines, %lld bytes; per round %d bursts through the core, %d end to end, %d for the "
                "floor; medians of %d rounds\n",
                kBurstLines, static_cast<long long>(bytes.size()), kCoreBursts, kEndToEndBursts, kFloorBursts, kRounds);
    const double coreMedian = median(core);
    const double endToEndMedian = median(endToEnd);
    const double floorMedian = median(floor);
    std::printf("irc: core %.0f lines/s, end-to-end %.0f lines/s, floor %.0f lines/s\n", coreMedian, endToEndMedian,
                floorMedian);
    // Each rate is divided by the floor's, so a ratio below 1 is slower than the floor. For
    // example, core 2000000 against floor 4000000 gives 0.50.
    std::printf("irc: core ratio %.2f, end-to-end ratio %.2f to the floor\n", coreMedian / floorMedian,
                endToEndMedian / floorMedian);
    return 0;
}

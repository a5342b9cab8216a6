// The socket layer alone: limits of the connect, the bound on the received
// bytes held, and writes to a peer that has gone.

#include "irc/ircsocket.h"
#include "tests/irc/loopbackserver.h"

#include <QElapsedTimer>
#include <QTest>


using namespace voreravu;
using voreravu::test::DefaultSigpipe;
using voreravu::test::LoopbackServer;
using voreravu::test::SilentHost;

namespace {

// A transport whose received lines are counted.
struct Reader {
    QObject context;
    int lines = 0;
    IrcSocketTransport transport{&context, [this](const QByteArray &) {
        ++lines;
        return true;
    }};
};

// A name lookup that takes its time and then finds 127.0.0.1. It owns
// everything it uses: a lookup given up goes on in the background.
IrcSocketTransport::NameLookup slowLookup(int ms)
{
    return [ms](const QByteArray &, QString *) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return QByteArrayLiteral("127.0.0.1");
    };
}

enum class Target { Closed, Silent, Listening };

} // namespace

Q_DECLARE_METATYPE(Target)

class IrcSocketTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The whole of name lookup and TCP connect ends within the connect limit.
    void connectLimitCoversLookup_data()
    {
        QTest::addColumn<int>("lookupMs");
        QTest::addColumn<Target>("target");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<int>("minMs");
        QTest::addColumn<int>("maxMs");
        QTest::newRow("lookup slower than the limit") << 3000 << Target::Closed << 400 << false << 390 << 1400;
        QTest::newRow("lookup takes most of the limit, host silent")
            << 900 << Target::Silent << 1000 << false << 990 << 1600;
        QTest::newRow("lookup and connect within the limit") << 100 << Target::Listening << 3000 << true << 100 << 2000;
    }
    void connectLimitCoversLookup()
    {
        QFETCH(int, lookupMs);
        QFETCH(Target, target);
        QFETCH(int, limitMs);
        QFETCH(bool, connects);
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        SilentHost silent;
        LoopbackServer listening;
        const quint16 port = target == Target::Silent ? silent.port()
            : target == Target::Listening ? listening.port() : voreravu::test::closedPort();
        Reader reader;
        reader.transport.setNameLookup(slowLookup(lookupMs));
        reader.transport.setConnectTimeoutMs(limitMs);
        QString error;
        QElapsedTimer timer;
        timer.start();
        const bool opened = reader.transport.open(QStringLiteral("irc.slow.test"), port, &error);
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(opened, connects);
        QVERIFY2(elapsed >= minMs && elapsed < maxMs, qPrintable(QString::number(elapsed)));
        if (!connects)
            QVERIFY2(error.contains(QStringLiteral("timed out")), qPrintable(error));
        QCOMPARE(reader.transport.isOpen(), connects);
    }

    // A server that sends without line feeds never makes the client hold
    // more than about one line's limit: the resident memory stays put while
    // many megabytes arrive.
    void receivedBytesStayBounded()
    {
        LoopbackServer server;
        Reader reader;
        QString error;
        QVERIFY2(reader.transport.open(QStringLiteral("127.0.0.1"), server.port(), &error), qPrintable(error));
        QVERIFY(server.accept());
        QVERIFY(reader.transport.startReading(&error));
        QTest::qWait(50);
        const qint64 before = voreravu::test::residentBytes();

        // Sends up to 64 MB without a line feed until the client stops
        // taking them for half a second.
        constexpr qint64 kFlood = qint64(64) << 20;
        qint64 sent = 0;
        std::thread sender([&server, &sent] {
            std::vector<char> block(65536, 'b');
            while (sent < kFlood) {
                pollfd room{server.peer(), POLLOUT, 0};
                if (::poll(&room, 1, 500) <= 0)
                    break;
                const ssize_t n = ::send(server.peer(), block.data(), block.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (n <= 0)
                    break;
                sent += n;
            }
        });
        sender.join();
        QTest::qWait(100);
        const qint64 grown = voreravu::test::residentBytes() - before;
        QVERIFY2(grown < (qint64(8) << 20),
                 qPrintable(QStringLiteral("%1 MB sent, resident memory grew by %2 MB")
                                .arg(sent >> 20).arg(double(grown) / (1 << 20), 0, 'f', 1)));
        QCOMPARE(reader.lines, 0);
    }

    // A write to a peer that has gone is an error of the call. The process
    // gets no SIGPIPE, whose default would end it.
    void writeToGonePeer_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("reading");
        QTest::newRow("closed in order, nothing reading") << false << false;
        QTest::newRow("reset while reading") << true << true;
    }
    void writeToGonePeer()
    {
        QFETCH(bool, reset);
        QFETCH(bool, reading);
        LoopbackServer server;
        Reader reader;
        QString error;
        QVERIFY(reader.transport.open(QStringLiteral("127.0.0.1"), server.port(), &error));
        QVERIFY(server.accept());
        if (reading)
            QVERIFY(reader.transport.startReading(&error));
        if (reset)
            server.reset();
        else
            server.closeInOrder();
        const DefaultSigpipe sigpipe;
        bool failed = false;
        for (int i = 0; i < 100 && !failed; ++i) {
            QTest::qWait(10);
            QVERIFY2(DefaultSigpipe::active(), "SIGPIPE must keep its default action here");
            failed = !reader.transport.write("PRIVMSG #Game :@next\r\n", &error);
        }
        QVERIFY(failed);
        QVERIFY(!error.isEmpty());
        QVERIFY(!reader.transport.isOpen());
    }
};

QTEST_GUILESS_MAIN(IrcSocketTest)
#include "tst_ircsocket.moc"

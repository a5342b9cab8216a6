// TIdIRC over a real socket: a fixture server on loopback plays server lines
// into the client and reads what the client writes.

#include "irc/tidirc.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace voreravu;

namespace {

const QByteArray Welcome = ":irc.test 001 Zevazu40718 :Welcome";
const QByteArray OwnJoin = ":Zevazu40718!u@h JOIN :#Game";

// One client connection accepted on 127.0.0.1.
class LineServer
{
public:
    LineServer() { QVERIFY(m_server.listen(QHostAddress::LocalHost)); }

    quint16 port() const { return m_server.serverPort(); }

    bool accept()
    {
        if (!m_server.waitForNewConnection(5000))
            return false;
        m_peer = m_server.nextPendingConnection();
        m_peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }

    // Sends the bytes in pieces of the given size, each written on its own.
    void send(const QByteArray &bytes, int piece = 0)
    {
        if (piece <= 0)
            piece = int(bytes.size());
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            m_peer->write(bytes.mid(at, piece));
            while (m_peer->bytesToWrite() > 0)
                m_peer->waitForBytesWritten(5000);
            if (piece < bytes.size())
                QThread::usleep(300); // so the pieces arrive as pieces
        }
    }

    // The lines the client wrote so far, each with its CR LF.
    QByteArrayList lines()
    {
        if (m_peer && m_peer->bytesAvailable() == 0)
            m_peer->waitForReadyRead(20);
        if (m_peer)
            m_received += m_peer->readAll();
        QByteArrayList result = m_received.split('\n');
        result.removeLast();
        for (QByteArray &line : result)
            line += '\n';
        return result;
    }

    QTcpSocket *peer() const { return m_peer; }

    // Closes with a reset instead of an orderly close.
    void reset()
    {
        const linger abort{1, 0};
        ::setsockopt(int(m_peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        m_peer->abort();
    }

private:
    QTcpServer m_server;
    QTcpSocket *m_peer = nullptr;
    QByteArray m_received;
};

// A client with the identity of this system, its events written as text.
struct Client {
    QPointer<TIdIRC> irc = new TIdIRC;
    QStringList events;
    bool offThread = false;

    explicit Client(quint16 port)
    {
        irc->SetHost(QStringLiteral("LocalHost"));
        irc->SetPort(port);
        irc->SetPassword("51862093");
        irc->SetNick("Zevazu40718");
        irc->SetAltNick("ZavozOdev");
        irc->SetUsername("vovezi_banned");
        irc->SetRealName("Varerodi");
        QObject::connect(irc, &TIdIRC::OnMessage, [this](TIdIRC *sender, const TIdIRCUser &user,
                                                         const TIdIRCChannel *channel, const QByteArray &content) {
            offThread |= QThread::currentThread() != qApp->thread() || sender != irc;
            events << QStringLiteral("message %1 %2 %3")
                          .arg(QString::fromLatin1(user.Nick),
                               channel ? QString::fromLatin1(channel->Name) : QStringLiteral("-"),
                               QString::fromLatin1(content));
        });
        QObject::connect(irc, &TIdIRC::OnJoined, [this](TIdIRC *, const TIdIRCChannel &channel) {
            offThread |= QThread::currentThread() != qApp->thread();
            events << QStringLiteral("joined %1").arg(QString::fromLatin1(channel.Name));
        });
    }
    ~Client() { delete irc; }
};

QByteArray Lines(const QByteArrayList &lines, const QByteArray &ending)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + ending;
    return bytes;
}

} // namespace

class TIdIRCTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void linesArriveInPieces_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<int>("piece");
        QTest::newRow("CR LF, every byte apart") << QByteArray("\r\n") << 1;
        QTest::newRow("bare LF, every byte apart") << QByteArray("\n") << 1;
        QTest::newRow("CR LF, pieces of 7") << QByteArray("\r\n") << 7;
        QTest::newRow("bare LF, all at once") << QByteArray("\n") << 0;
    }
    void linesArriveInPieces()
    {
        QFETCH(QByteArray, ending);
        QFETCH(int, piece);
        LineServer server;
        Client client(server.port());
        QVERIFY2(client.irc->Connect(), qPrintable(client.irc->LastError()));
        QVERIFY(server.accept());
        QCOMPARE(client.irc->State(), TIdIRCState::LoggingOn);
        server.send(Lines({Welcome, OwnJoin, ":Host!h@x PRIVMSG #Game :!letter=\xC6.", "PING abc", "",
                           ":Host!h@x PRIVMSG Zevazu40718 :!opsgrant", "\r", ":Host!h@x PRIVMSG #game :last"},
                          ending),
                    piece);
        QTRY_COMPARE(client.events.size(), 4);
        QCOMPARE(client.events, (QStringList{"joined #Game", QString::fromLatin1("message Host #Game !letter=\xC6."),
                                              "message Host - !opsgrant", "message Host #Game last"}));
        QVERIFY(!client.offThread);
        QCOMPARE(client.irc->State(), TIdIRCState::Connected);
        QCOMPARE(client.irc->ServerName(), QByteArray("irc.test"));
        QTRY_COMPARE(server.lines().size(), 5);
        const QByteArrayList sent = server.lines();
        QCOMPARE(sent.at(0), QByteArray("PASS 51862093\r\n"));
        QCOMPARE(sent.at(1), QByteArray("NICK Zevazu40718\r\n"));
        QVERIFY2(sent.at(2).startsWith("USER vovezi_banned ") && sent.at(2).endsWith(" :Varerodi\r\n"), sent.at(2));
        QCOMPARE(sent.at(3), QByteArray("MODE #Game \r\n"));
        QCOMPARE(sent.at(4), QByteArray("PONG :abc\r\n"));
    }

    // An orderly close by the server: what came before is handled, a line
    // without its LF is lost, the state stays and later lines are dropped.
    void peerClosesInOrder()
    {
        LineServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(Lines({Welcome, OwnJoin, ":Host!h@x PRIVMSG #Game :complete"}, "\r\n")
                    + ":Host!h@x PRIVMSG #Game :partial");
        QTRY_COMPARE(client.events.size(), 2);
        server.peer()->disconnectFromHost();
        QTRY_VERIFY(!client.irc->SocketOpen());
        QCOMPARE(client.events, (QStringList{"joined #Game", "message Host #Game complete"}));
        QCOMPARE(client.irc->State(), TIdIRCState::Connected);
        QCOMPARE(client.irc->Channels().Count(), 1);
        QVERIFY(client.irc->Say("#Game", "@next")); // dropped without an error
        QVERIFY(client.irc->Join("#Other"));
    }

    void overlongLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readingGoesOn");
        const QByteArray head = ":Host!h@x PRIVMSG #Game :";
        QTest::newRow("16384 bytes before the LF")
            << QByteArray(head + QByteArray(16384 - head.size() - 1, 'a') + "\r\n") << true;
        QTest::newRow("16385 bytes before the LF")
            << QByteArray(head + QByteArray(16385 - head.size() - 1, 'a') + "\r\n") << false;
        QTest::newRow("a megabyte without LF") << QByteArray(1 << 20, 'b') << false;
    }
    void overlongLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readingGoesOn);
        LineServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(Lines({Welcome, OwnJoin}, "\r\n"));
        QTRY_COMPARE(client.events.size(), 1);
        server.send(bytes + "\r\n" + Lines({"PING after", ":Host!h@x PRIVMSG #Game :after"}, "\r\n"));
        if (readingGoesOn) {
            QTRY_COMPARE(client.events.size(), 3);
            QCOMPARE(client.events.last(), QStringLiteral("message Host #Game after"));
            QTRY_VERIFY(server.lines().contains("PONG :after\r\n"));
        } else {
            // The reading has ended; the socket stays open for writing.
            QTest::qWait(200);
            QCOMPARE(client.events.size(), 1);
            QVERIFY(client.irc->SocketOpen());
            QVERIFY(client.irc->Say("#Game", "@res"));
            QTRY_VERIFY(server.lines().contains("PRIVMSG #Game :@res\r\n"));
            QVERIFY(!server.lines().contains("PONG :after\r\n"));
        }
    }

    // The reading thread blocked in a receive on a silent server.
    void closingWhileServerSilent()
    {
        LineServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        QTest::qWait(50);
        delete client.irc;
        QTRY_COMPARE(server.peer()->state(), QAbstractSocket::UnconnectedState);
    }

    // The reading thread waiting for the hand-over of a flood of lines.
    void closingDuringFlood()
    {
        LineServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        QByteArrayList flood{Welcome, OwnJoin};
        for (int i = 0; i < 20000; ++i)
            flood << ":Host!h@x PRIVMSG #Game :!content=" + QByteArray::number(i);
        server.peer()->write(Lines(flood, "\r\n"));
        QTRY_VERIFY(client.events.size() > 100);
        delete client.irc;
        const qsizetype seen = client.events.size();
        QTest::qWait(50);
        QCOMPARE(client.events.size(), seen);
    }

    // Stopping never needs the event loop: lines handed over but never
    // handled, and the object destroyed without the loop turning again.
    void closingWithoutTheEventLoop()
    {
        LineServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(Lines({Welcome, OwnJoin, "PING x"}, "\r\n"));
        QThread::msleep(100); // the reading thread now waits for the hand-over
        delete client.irc;
        QVERIFY(client.events.isEmpty());
    }

    void connectFailsAtOnce_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("closedPort");
        QTest::newRow("refused") << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("unresolvable") << QStringLiteral("no-such-host.invalid") << false;
    }
    void connectFailsAtOnce()
    {
        QFETCH(QString, host);
        QFETCH(bool, closedPort);
        quint16 port = 6667;
        if (closedPort) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        Client client(port);
        client.irc->SetHost(host);
        QVERIFY(!client.irc->Connect());
        QVERIFY(!client.irc->LastError().isEmpty());
        QCOMPARE(client.irc->State(), TIdIRCState::Connecting);
        QVERIFY(!client.irc->SocketOpen());
    }

    // A host that never answers: a listening socket whose backlog is full
    // drops further connection requests, so the connect would wait for minutes.
    void connectGivesUpOnSilentHost()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(listener, 0), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        QList<QTcpSocket *> fillers;
        for (int i = 0; i < 4; ++i) {
            auto *filler = new QTcpSocket;
            filler->connectToHost(QHostAddress::LocalHost, ntohs(address.sin_port));
            filler->waitForConnected(200);
            fillers << filler;
        }
        Client client(ntohs(address.sin_port));
        client.irc->SetConnectTimeout(300);
        QVERIFY(!client.irc->Connect());
        QVERIFY2(client.irc->LastError().contains(QStringLiteral("timed out")), qPrintable(client.irc->LastError()));
        QCOMPARE(client.irc->State(), TIdIRCState::Connecting);
        qDeleteAll(fillers);
        ::close(listener);
    }

    // Writing to a peer that reset the connection fails the call; the
    // process gets no signal.
    void writingAfterResetIsAnError()
    {
        LineServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(Lines({Welcome}, "\r\n"));
        QTRY_COMPARE(client.irc->State(), TIdIRCState::Connected);
        server.reset();
        bool failed = false;
        for (int i = 0; i < 100 && !failed; ++i) {
            failed = !client.irc->Say("#Game", "@next");
            QTest::qWait(10);
        }
        QVERIFY(failed);
        QVERIFY(!client.irc->LastError().isEmpty());
        QVERIFY(!client.irc->SocketOpen());
        QVERIFY(client.irc->Say("#Game", "@next")); // now dropped as not connected
    }

    // A new Connect never hands the new connection a line of the old one.
    void reconnectDropsOldLines()
    {
        LineServer first;
        Client client(first.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(first.accept());
        first.send(Lines({Welcome, OwnJoin}, "\r\n"));
        QTRY_COMPARE(client.events.size(), 1);
        first.send(Lines({":Host!h@x PRIVMSG #Game :old"}, "\r\n"));
        QThread::msleep(50); // handed over, not yet handled
        LineServer second;
        client.irc->SetPort(second.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(second.accept());
        QTRY_COMPARE(first.peer()->state(), QAbstractSocket::UnconnectedState);
        second.send(Lines({Welcome, ":Host!h@x PRIVMSG Zevazu40718 :new"}, "\r\n"));
        QTRY_COMPARE(client.events.size(), 2);
        QCOMPARE(client.events.last(), QStringLiteral("message Host - new"));
    }
};

QTEST_GUILESS_MAIN(TIdIRCTest)
#include "tst_tidirc.moc"

// TIdIRC against a real IRC server: ngircd, started here on a free loopback
// port with a generated configuration (server password, one channel), in the
// foreground, and stopped at the end. The client's own lines pass through a
// recording relay; a second client is a plain socket that reads what the
// server sends it.

#include "irc/tidirc.h"
#include "tests/support/ngircdserver.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace voreravu;

namespace {

const QByteArray Password = test::NgircdServer::kPassword;
const QByteArray Channel = test::NgircdServer::kChannel;

// Relays one connection to the server and keeps what the client sent.
class RecordingRelay : public QObject
{
public:
    explicit RecordingRelay(quint16 target) : m_target(target)
    {
        QVERIFY(m_listener.listen(QHostAddress::LocalHost));
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            // The relay serves one connection: a second one would replace m_client and reuse the
            // same m_server socket.
            m_client = m_listener.nextPendingConnection();
            m_server.connectToHost(QHostAddress::LocalHost, m_target);
            // Blocks up to five seconds so the server side is open before any client bytes are
            // written to it.
            m_server.waitForConnected(5000);
            connect(m_client, &QTcpSocket::readyRead, this, &RecordingRelay::forward);
            connect(&m_server, &QTcpSocket::readyRead, this, [this] { m_client->write(m_server.readAll()); });
            // When the server closes, the client side is closed too, so the client under test sees
            // the end of the connection.
            connect(&m_server, &QTcpSocket::disconnected, m_client, &QTcpSocket::disconnectFromHost);
            // Bytes the client wrote before this slot connected readyRead would otherwise wait for
            // the next readyRead, which may never come; one forward() drains them.
            forward();
        });
    }
    // Port 0 was not given to listen(), so the listener took a free loopback port; the client
    // under test is pointed here.
    quint16 port() const { return m_listener.serverPort(); }

    // Every byte the client wrote, in order and with its CRLFs; the test checks its start and
    // parts of it.
    QByteArray sent;

private:
    // Copies the client's bytes to the server unchanged and appends them to sent.
    void forward()
    {
        const QByteArray bytes = m_client->readAll();
        sent += bytes;
        m_server.write(bytes);
    }

    quint16 m_target;
    QTcpServer m_listener;
    QTcpSocket *m_client = nullptr;
    QTcpSocket m_server;
};

// A second participant that speaks raw lines.
class RawClient
{
public:
    // Registers with PASS, NICK and USER, then waits for the 001 welcome numeric. Returns false if
    // the TCP connection is not made within five seconds or no welcome arrives within waitFor's
    // time.
    bool logOn(quint16 port, const QByteArray &nick)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (!m_socket.waitForConnected(5000))
            return false;
        send("PASS " + Password);
        send("NICK " + nick);
        // USER takes a username, a mode of 0, an unused "*" and the real name after the colon.
        send("USER host 0 * :Game host");
        return waitFor(" 001 ");
    }
    // Each line gets its CRLF and is flushed at once, because between sends only waitFor runs the
    // event loop.
    void send(const QByteArray &line) { m_socket.write(line + "\r\n"); m_socket.flush(); }

    // Waits for a received line holding the text; answers PINGs meanwhile.
    bool waitFor(const QByteArray &text)
    {
        // A hundred rounds of 50 ms give about five seconds in all.
        for (int i = 0; i < 100; ++i) {
            while (m_socket.canReadLine()) {
                const QByteArray line = m_socket.readLine();
                received << line;
                // The server's PING is answered with the same argument so the connection stays
                // registered while the test waits.
                if (line.startsWith("PING "))
                    send("PONG " + line.mid(5).trimmed());
            }
            // All lines received since logOn are searched, not only new ones, so a text seen in an
            // earlier wait matches again at once.
            for (const QByteArray &line : std::as_const(received)) {
                if (line.contains(text))
                    return true;
            }
            // qWait runs the event loop, which is what lets the socket take in more data.
            QTest::qWait(50);
        }
        return false;
    }
    // Lines keep their CRLF; the test scans them after waitFor to check sender prefixes.
    QByteArrayList received;

private:
    QTcpSocket m_socket;
};

} // namespace

class IrcNgircdTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The test is skipped, not failed, where the server program is absent.
        if (!QFile::exists(QString::fromLatin1(test::NgircdServer::kProgram)))
            QSKIP("ngircd is not installed (scripts/test installs it)");
    }

    void gameSessionAgainstNgircd()
    {
        test::NgircdServer server;
        // If the server does not start, its log becomes the failure message.
        QVERIFY2(server.start(), server.log().constData());
        // Only the client under test goes through the relay; the raw client connects to
        // server.port() directly, so relay.sent holds only TIdIRC's lines.
        RecordingRelay relay(server.port());

        // The object is deleted explicitly at the end; QPointer becomes null once that happens.
        QPointer<TIdIRC> irc = new TIdIRC;
        // The lambdas capture events by reference; irc is deleted before events goes out of scope,
        // so no event reaches a dead list.
        QStringList events;
        connect(irc, &TIdIRC::OnMessage, this, [&](TIdIRC *, const TIdIRCUser &user, const TIdIRCChannel *channel,
                                                   const QByteArray &content) {
            events << QStringLiteral("message %1 %2 %3")
                          .arg(QString::fromLatin1(user.Nick),
                               channel ? QString::fromLatin1(channel->Name) : QStringLiteral("-"),
                               QString::fromLatin1(content));
        });
        connect(irc, &TIdIRC::OnJoined, this, [&](TIdIRC *, const TIdIRCChannel &channel) {
            events << QStringLiteral("joined %1").arg(QString::fromLatin1(channel.Name));
        });
        irc->SetHost(QStringLiteral("127.0.0.1"));
        irc->SetPort(relay.port());
        irc->SetPassword(Password);
        // The first nick is too long, so the server refuses it and the client must switch to the
        // alternative nick, which is checked below.
        irc->SetNick("Zevazu40718"); // longer than the server's 9 characters
        irc->SetAltNick("ZavozOdev");
        irc->SetUsername("vovezi_banned");
        irc->SetRealName("Varerodi");
        // The second entry is what a VERSION query is answered with, as the NOTICE check below
        // shows.
        irc->SetReplies({QByteArray(), "vovezi 9.29", QByteArray(), "Vovezi Voreravu"});

        // The main window's order: Connect, then Join at once.
        QVERIFY2(irc->Connect(), qPrintable(irc->lastError()));
        // Join comes before the welcome. The protocol core repeats a JOIN that was not confirmed
        // by the welcome, so this still ends in one joined event.
        QVERIFY(irc->Join(Channel));
        // QTRY_COMPARE runs the event loop until the state matches or its timeout passes.
        QTRY_COMPARE(irc->State(), TIdIRCState::Connected);
        // The alternative nick here proves the first one was refused and replaced.
        QCOMPARE(irc->CurrentNick(), QByteArray("ZavozOdev"));
        // The server name comes from the prefix of the server's welcome line.
        QCOMPARE(irc->ServerName(), QByteArray("irc.voreravu.test"));
        QTRY_COMPARE(events, QStringList{"joined " + QString::fromLatin1(Channel)});
        // After its own JOIN the client asks for the channel's modes; the line keeps a blank
        // before its CRLF.
        QTRY_VERIFY(relay.sent.contains("MODE " + Channel + " \r\n"));
        // Registration must start with PASS, then the first nick, then USER with the configured
        // username; the rest of USER is not checked.
        QVERIFY2(relay.sent.startsWith("PASS " + Password + "\r\nNICK Zevazu40718\r\nUSER vovezi_banned "),
                 relay.sent.constData());
        QVERIFY(relay.sent.contains("\r\nNICK ZavozOdev\r\n"));

        RawClient host;
        // The second participant logs on directly to the server with the same password.
        QVERIFY2(host.logOn(server.port(), "Host"), server.log().constData());
        host.send("JOIN " + Channel);
        // 366 ends the NAMES list the server sends after a join, so the raw client is in the
        // channel before it speaks.
        QVERIFY(host.waitFor(" 366 "));

        // A non-ASCII byte must reach the event unchanged; the event text is compared as Latin-1
        // of the same bytes.
        host.send("PRIVMSG " + Channel + " :!letter=\xC6.");
        QTRY_COMPARE(events.size(), 2);
        QCOMPARE(events.last(), QString::fromLatin1("message Host " + Channel + " !letter=\xC6."));
        // The private message names the nick in lower case; the server matches it anyway, and the
        // event shows "-" because there is no channel.
        host.send("PRIVMSG zavozodev :!opsgrant");
        QTRY_COMPARE(events.size(), 3);
        QCOMPARE(events.last(), QStringLiteral("message Host - !opsgrant"));

        // A CTCP VERSION query is answered with a NOTICE to the sender and raises no message
        // event, so the count stays at three.
        host.send("PRIVMSG ZavozOdev :\x01VERSION\x01");
        QVERIFY(host.waitFor("NOTICE Host :\x01VERSION vovezi 9.29\x01"));
        QCOMPARE(events.size(), 3);

        QVERIFY(irc->Say(Channel, "@next"));
        QVERIFY(host.waitFor("PRIVMSG " + Channel + " :@next"));
        // Both the said line and the CTCP notice must carry the server-built prefix with the new
        // nick and the USER name.
        for (const QByteArray &line : std::as_const(host.received)) {
            if (line.contains("@next") || line.contains("NOTICE Host"))
                QVERIFY2(line.startsWith(":ZavozOdev!~vovezi_banned@"), line.constData());
        }

        // Closing as the main window does: the socket only, then the object.
        irc->Disconnect();
        QCOMPARE(irc->State(), TIdIRCState::Connected);
        QVERIFY(irc->Say(Channel, "@res")); // dropped
        delete irc;
        // The server is stopped only after the client object is gone.
        server.stop();
    }
};

QTEST_GUILESS_MAIN(IrcNgircdTest)
#include "tst_ircngircd.moc"

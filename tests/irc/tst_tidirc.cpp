// TIdIRC over a real socket: a fixture server on loopback plays server lines
// into the client and reads what the client writes.

#include "core/wait.h"
#include "irc/tidirc.h"
#include "tests/irc/loopbackserver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <optional>

using namespace voreravu;
using voreravu::test::DefaultSigpipe;
using voreravu::test::LoopbackServer;
using voreravu::test::SilentHost;

namespace {

const QByteArray kWelcome = ":irc.test 001 Zevazu40718 :Welcome";
const QByteArray kOwnJoin = ":Zevazu40718!u@h JOIN :#Game";

// A client with the identity of this system, its events written as text.
struct Client {
    QPointer<TIdIRC> irc;
    QStringList events;
    bool offThread = false;
    int eventsDuringWait = 0;

    explicit Client(quint16 port, QObject *window = nullptr)
        : irc(new TIdIRC(window))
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
            eventsDuringWait += Wait::active();
            events << QStringLiteral("message %1 %2 %3")
                          .arg(QString::fromLatin1(user.Nick),
                               channel ? QString::fromLatin1(channel->Name) : QStringLiteral("-"),
                               QString::fromLatin1(content));
        });
        QObject::connect(irc, &TIdIRC::OnJoined, [this](TIdIRC *, const TIdIRCChannel &channel) {
            offThread |= QThread::currentThread() != qApp->thread();
            eventsDuringWait += Wait::active();
            events << QStringLiteral("joined %1").arg(QString::fromLatin1(channel.Name));
        });
    }
    ~Client() { delete irc; }

    // Connected and welcomed by the fixture server.
    bool welcomedBy(LoopbackServer &server)
    {
        if (!irc->Connect() || !server.accept())
            return false;
        server.send(kWelcome + "\r\n");
        return QTest::qWaitFor([this] { return irc->State() == TIdIRCState::Connected; }, 5000);
    }
};

QByteArray wire(const QByteArrayList &lines, const QByteArray &ending = "\r\n")
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + ending;
    return bytes;
}

// Counts the turns of the event loop: a window repaints only when it turns.
class LoopTurns
{
public:
    LoopTurns()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_count; });
        m_timer.start();
    }
    int count() const { return m_count; }
    void restart() { m_count = 0; }

private:
    QTimer m_timer;
    int m_count = 0;
};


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
        LoopbackServer server;
        Client client(server.port());
        QVERIFY2(client.irc->Connect(), qPrintable(client.irc->lastError()));
        QVERIFY(server.accept());
        QCOMPARE(client.irc->State(), TIdIRCState::LoggingOn);
        server.send(wire({kWelcome, kOwnJoin, ":Host!h@x PRIVMSG #Game :!letter=\xC6.", "PING abc", "",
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

    // The event loop turns between two lines of one read: what the handler
    // of a line posts runs before the next line is handled.
    void eventLoopTurnsBetweenLines()
    {
        LoopbackServer server;
        Client client(server.port());
        QObject::connect(client.irc, &TIdIRC::OnMessage, [&client](TIdIRC *, const TIdIRCUser &, const TIdIRCChannel *,
                                                                   const QByteArray &content) {
            QMetaObject::invokeMethod(qApp, [&client, content] { client.events << "posted after " + content; },
                                      Qt::QueuedConnection);
        });
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(wire({kWelcome, kOwnJoin, ":Host!h@x PRIVMSG #Game :a", ":Host!h@x PRIVMSG #Game :b"}));
        QTRY_COMPARE(client.events.size(), 5);
        QCOMPARE(client.events, (QStringList{"joined #Game", "message Host #Game a", "posted after a",
                                              "message Host #Game b", "posted after b"}));
    }

    // An orderly close by the server: what came before is handled, a line
    // without its LF is lost, the state stays and later lines are dropped.
    void peerClosesInOrder()
    {
        LoopbackServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(wire({kWelcome, kOwnJoin, ":Host!h@x PRIVMSG #Game :complete"})
                    + ":Host!h@x PRIVMSG #Game :partial");
        QTRY_COMPARE(client.events.size(), 2);
        server.closeInOrder();
        QTRY_VERIFY(!client.irc->socketOpen());
        QCOMPARE(client.events, (QStringList{"joined #Game", "message Host #Game complete"}));
        QCOMPARE(client.irc->State(), TIdIRCState::Connected);
        QCOMPARE(client.irc->Channels().count(), 1);
        QVERIFY(client.irc->Say("#Game", "@next")); // dropped without an error
        QVERIFY(client.irc->Join("#Other"));
    }

    // The end of the connection is told once, after its last line, however
    // it ended; a Disconnect(true) of the owner's own says nothing.
    void connectionEndIsToldOnceAfterItsLines_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("told");
        QTest::newRow("server closes") << "close" << 1;
        QTest::newRow("server resets") << "reset" << 1;
        QTest::newRow("a line too long") << "long" << 1;
        QTest::newRow("Disconnect()") << "socket" << 1;
        QTest::newRow("Disconnect(true)") << "force" << 0;
    }
    void connectionEndIsToldOnceAfterItsLines()
    {
        QFETCH(QString, how);
        QFETCH(int, told);
        LoopbackServer server;
        Client client(server.port());
        QObject::connect(client.irc, &TIdIRC::OnDisconnected, [&client](TIdIRC *) { client.events << "ended"; });
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(wire({kWelcome, kOwnJoin, ":Host!h@x PRIVMSG #Game :last"}));
        QTRY_COMPARE(client.events.size(), 2);
        if (how == QLatin1String("close"))
            server.closeInOrder();
        else if (how == QLatin1String("reset"))
            server.reset();
        else if (how == QLatin1String("long"))
            server.send(QByteArray(40000, 'x'));
        else if (how == QLatin1String("socket"))
            client.irc->Disconnect();
        else
            client.irc->Disconnect(true);
        QTest::qWait(300);
        QStringList expected{"joined #Game", "message Host #Game last"};
        if (told)
            expected << "ended";
        QCOMPARE(client.events, expected);
        client.irc->Disconnect(); // a second end of the same connection says nothing more
        QTest::qWait(100);
        QCOMPARE(client.events, expected);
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
        LoopbackServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(wire({kWelcome, kOwnJoin}));
        QTRY_COMPARE(client.events.size(), 1);
        server.send(bytes + "\r\n" + wire({"PING after", ":Host!h@x PRIVMSG #Game :after"}));
        if (readingGoesOn) {
            QTRY_COMPARE(client.events.size(), 3);
            QCOMPARE(client.events.last(), QStringLiteral("message Host #Game after"));
            QTRY_VERIFY(server.lines().contains("PONG :after\r\n"));
        } else {
            // The reading has ended; the socket stays open for writing.
            QTest::qWait(200);
            QCOMPARE(client.events.size(), 1);
            QVERIFY(client.irc->socketOpen());
            QVERIFY(client.irc->Say("#Game", "@res"));
            QTRY_VERIFY(server.lines().contains("PRIVMSG #Game :@res\r\n"));
            QVERIFY(!server.lines().contains("PONG :after\r\n"));
        }
    }

    // The reading thread blocked in a receive on a silent server.
    void closingWhileServerSilent()
    {
        LoopbackServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        QTest::qWait(50);
        delete client.irc;
        QTRY_VERIFY(server.clientClosed());
    }

    // The reading thread waiting for the hand-over of a flood of lines.
    void closingDuringFlood()
    {
        LoopbackServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        QByteArrayList flood{kWelcome, kOwnJoin};
        for (int i = 0; i < 20000; ++i)
            flood << ":Host!h@x PRIVMSG #Game :!content=" + QByteArray::number(i);
        server.send(wire(flood));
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
        LoopbackServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(wire({kWelcome, kOwnJoin, "PING x"}));
        QVERIFY(server.flush());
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
        Client client(closedPort ? voreravu::test::closedPort() : quint16(6667));
        client.irc->SetHost(host);
        QVERIFY(!client.irc->Connect());
        QVERIFY(!client.irc->lastError().isEmpty());
        QCOMPARE(client.irc->State(), TIdIRCState::Connecting);
        QVERIFY(!client.irc->socketOpen());
    }

    // A host that never answers: Connect gives up at its limit, and the
    // event loop turns (the windows repaint) while it waits.
    void connectGivesUpOnSilentHost()
    {
        QCOMPARE(TIdIRC().connectTimeout(), 15000);
        SilentHost host;
        Client client(host.port());
        client.irc->setConnectTimeout(400);
        LoopTurns turns;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!client.irc->Connect());
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed >= 390 && elapsed < 1400, qPrintable(QString::number(elapsed)));
        QVERIFY2(client.irc->lastError().contains(QStringLiteral("timed out")), qPrintable(client.irc->lastError()));
        QVERIFY2(turns.count() >= 5, qPrintable(QString::number(turns.count())));
        QCOMPARE(client.irc->State(), TIdIRCState::Connecting);
        QVERIFY(!client.irc->socketOpen());
    }

    // Closing the window that owns the client cancels a Connect under way:
    // it fails at once, and the socket it was opening is given up.
    void connectCancelledByClosingWindow()
    {
        SilentHost host;
        QObject window;
        Client client(host.port(), &window);
        client.irc->setConnectTimeout(8000);
        const int descriptors = voreravu::test::openDescriptors();
        QTimer::singleShot(150, &window, [&window] { Wait::cancelFor(&window); });
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!client.irc->Connect());
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed >= 140 && elapsed < 1000, qPrintable(QString::number(elapsed)));
        QVERIFY2(client.irc->lastError().contains(QStringLiteral("cancelled")), qPrintable(client.irc->lastError()));
        QCOMPARE(client.irc->State(), TIdIRCState::Connecting);
        QVERIFY(!client.irc->socketOpen());
        QTRY_COMPARE_WITH_TIMEOUT(voreravu::test::openDescriptors(), descriptors, 1000);
    }

    // A server that stops reading: a write it does not take within the send
    // limit fails, the connection counts as lost, and the event loop turns
    // while the write waits.
    void sendToServerThatNeverReads()
    {
        QCOMPARE(TIdIRC().sendTimeout(), 15000);
        LoopbackServer server(4096);
        Client client(server.port());
        client.irc->setSendTimeout(300);
        QVERIFY(client.welcomedBy(server));
        server.resetAfter(4000);
        const QByteArray text(4000, 'x');
        LoopTurns turns;
        QElapsedTimer timer;
        bool sent = true;
        qint64 elapsed = 0;
        for (int i = 0; sent && i < 100000; ++i) {
            turns.restart();
            timer.start();
            sent = client.irc->Say("#Game", text);
            elapsed = timer.elapsed();
        }
        QVERIFY(!sent);
        QVERIFY2(elapsed >= 290 && elapsed < 1500, qPrintable(QString::number(elapsed)));
        QVERIFY2(client.irc->lastError().contains(QStringLiteral("timed out")), qPrintable(client.irc->lastError()));
        QVERIFY2(turns.count() >= 5, qPrintable(QString::number(turns.count())));
        QVERIFY(!client.irc->socketOpen());
        QVERIFY(client.irc->Say("#Game", "@next")); // now dropped as not connected
    }

    // Closing the window while a write waits fails the write at once and
    // closes the connection.
    void sendCancelledByClosingWindow()
    {
        LoopbackServer server(4096);
        QObject window;
        Client client(server.port(), &window);
        client.irc->setSendTimeout(5000);
        QVERIFY(client.welcomedBy(server));
        // Turns only while a write waits.
        QTimer closing;
        QObject::connect(&closing, &QTimer::timeout, [&window] { Wait::cancelFor(&window); });
        closing.start(100);
        const QByteArray text(4000, 'x');
        QElapsedTimer timer;
        bool sent = true;
        qint64 elapsed = 0;
        for (int i = 0; sent && i < 100000; ++i) {
            timer.start();
            sent = client.irc->Say("#Game", text);
            elapsed = timer.elapsed();
        }
        QVERIFY(!sent);
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
        QVERIFY2(client.irc->lastError().contains(QStringLiteral("cancelled")), qPrintable(client.irc->lastError()));
        QVERIFY(!client.irc->socketOpen());
    }

    // A write made from within the wait of an earlier write (a timer fires
    // there) goes out after it, never into the middle of its line.
    void writeDuringWaitingWriteKeepsOrder()
    {
        LoopbackServer server(4096);
        Client client(server.port());
        client.irc->setSendTimeout(5000);
        QVERIFY(client.welcomedBy(server));
        QTRY_COMPARE(server.lines().size(), 3); // PASS, NICK, USER
        const QByteArray first(16 << 20, 'a'); // more than any socket buffer takes at once
        const QByteArray expected = "PRIVMSG #Game :" + first + "\r\nPRIVMSG #Game :second\r\n";
        QByteArray received;
        std::thread reader([&server, &received, &expected] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            char block[65536];
            while (received.size() < expected.size()) {
                pollfd readable{server.peer(), POLLIN, 0};
                if (::poll(&readable, 1, 3000) <= 0)
                    break;
                const ssize_t got = ::recv(server.peer(), block, sizeof block, 0);
                if (got <= 0)
                    break;
                received.append(block, got);
            }
        });
        std::optional<bool> nested;
        QTimer::singleShot(100, [&] { nested = client.irc->Say("#Game", "second"); });
        const bool sent = client.irc->Say("#Game", first);
        reader.join();
        QVERIFY(sent);
        QCOMPARE(nested, std::optional<bool>(true));
        QCOMPARE(received.size(), expected.size());
        QVERIFY(received == expected);
    }

    // Nothing runs during a wait: lines that arrive meanwhile are handled
    // after it, in order, none lost.
    void noLineHandledDuringWait()
    {
        LoopbackServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(server.accept());
        server.send(wire({kWelcome, kOwnJoin}));
        QTRY_COMPARE(client.events.size(), 1);
        const Wait::End end = Wait::run(nullptr, [&server](const std::atomic_bool &) {
            server.send(wire({":Host!h@x PRIVMSG #Game :a", "PING p", ":Host!h@x PRIVMSG #Game :b"}));
            server.send(wire({":Host!h@x PRIVMSG #Game :c"}), 5);
            server.flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        });
        QCOMPARE(end, Wait::End::Finished);
        QCOMPARE(client.eventsDuringWait, 0);
        QCOMPARE(client.events.size(), 1);
        QTRY_COMPARE(client.events.size(), 4);
        QCOMPARE(client.events, (QStringList{"joined #Game", "message Host #Game a", "message Host #Game b",
                                              "message Host #Game c"}));
        QTRY_VERIFY(server.lines().contains("PONG :p\r\n"));
    }

    // A server that finishes the registration a while after USER refuses
    // the JOIN sent with the registration (451); the client joins anyway.
    void joinAfterLateRegistration()
    {
        LoopbackServer server;
        Client client(server.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(client.irc->Join("#Game")); // the main window's order
        QVERIFY(server.accept());
        std::atomic_bool done{false};
        QByteArrayList seen;
        std::thread registrar([&] {
            using Clock = std::chrono::steady_clock;
            std::optional<Clock::time_point> userAt;
            bool registered = false;
            QByteArray pending;
            while (!done) {
                pollfd readable{server.peer(), POLLIN, 0};
                ::poll(&readable, 1, 20);
                char block[4096];
                const ssize_t got = ::recv(server.peer(), block, sizeof block, MSG_DONTWAIT);
                if (got == 0)
                    break;
                if (got > 0)
                    pending.append(block, got);
                for (qsizetype lf; (lf = pending.indexOf('\n')) >= 0;) {
                    const QByteArray line = pending.left(lf).trimmed();
                    pending.remove(0, lf + 1);
                    seen << line;
                    if (line.startsWith("USER "))
                        userAt = Clock::now();
                    else if (line == "JOIN #Game")
                        server.send(registered ? kOwnJoin + "\r\n"
                                               : QByteArray(":irc.test 451 * JOIN :You have not registered\r\n"));
                }
                if (!registered && userAt && Clock::now() - *userAt >= std::chrono::milliseconds(300)) {
                    registered = true;
                    server.send(wire({kWelcome, ":irc.test 002 Zevazu40718 :Your host", ":irc.test 375 Zevazu40718 :- motd"}));
                }
            }
        });
        const bool joined = QTest::qWaitFor([&client] { return !client.events.isEmpty(); }, 5000);
        QTest::qWait(100);
        done = true;
        registrar.join();
        QVERIFY(joined);
        QCOMPARE(client.events, QStringList{"joined #Game"});
        QCOMPARE(seen.count("JOIN #Game"), 2);
        QCOMPARE(client.irc->Channels().count(), 1);
    }

    // Writing to a peer that reset the connection fails the call. The
    // process gets no SIGPIPE, whose default would end it.
    void writingAfterResetIsAnError()
    {
        LoopbackServer server;
        Client client(server.port());
        QVERIFY(client.welcomedBy(server));
        server.reset();
        const DefaultSigpipe sigpipe;
        bool failed = false;
        for (int i = 0; i < 100 && !failed; ++i) {
            QTest::qWait(10);
            QVERIFY2(DefaultSigpipe::active(), "SIGPIPE must keep its default action here");
            failed = !client.irc->Say("#Game", "@next");
        }
        QVERIFY(failed);
        QVERIFY(!client.irc->lastError().isEmpty());
        QVERIFY(!client.irc->socketOpen());
        QVERIFY(client.irc->Say("#Game", "@next")); // now dropped as not connected
    }

    // A new Connect never hands the new connection a line of the old one.
    void reconnectDropsOldLines()
    {
        LoopbackServer first;
        Client client(first.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(first.accept());
        first.send(wire({kWelcome, kOwnJoin}));
        QTRY_COMPARE(client.events.size(), 1);
        first.send(wire({":Host!h@x PRIVMSG #Game :old"}));
        QVERIFY(first.flush());
        QThread::msleep(50); // handed over, not yet handled
        LoopbackServer second;
        client.irc->SetPort(second.port());
        QVERIFY(client.irc->Connect());
        QVERIFY(second.accept());
        QTRY_VERIFY(first.clientClosed());
        second.send(wire({kWelcome, ":Host!h@x PRIVMSG Zevazu40718 :new"}));
        QTRY_COMPARE(client.events.size(), 2);
        QCOMPARE(client.events.last(), QStringLiteral("message Host - new"));
    }
};

QTEST_GUILESS_MAIN(TIdIRCTest)
#include "tst_tidirc.moc"

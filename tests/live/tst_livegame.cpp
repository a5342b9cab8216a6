// The live view end to end: the real LiveView joins a real ngircd, where
// voreravu-host-sim plays a game at ten times its speed. Content (channel.txt,
// status.txt, pictures) comes from FakeServices; the view's steps run on
// their real timers, except the keepalive, which is ticked by hand against
// the services' clock.
//
// The view connects to the game's fixed port 6667. There a recording relay of
// this test listens and passes each connection on to ngircd, which runs on a
// free port: the relay keeps the bytes each way, so the test reads the
// client's lines as the server receives them. "The server stops" means
// ngircd ends and the relay stops listening (connections to 6667 are
// refused); "it starts again" means ngircd on its port again and the relay
// listening on 6667 again, so the client sees exactly a server on 6667 that
// goes away and comes back. The relay keeps the port bound throughout, so
// that no other server on the machine can answer in between. The host
// connects to ngircd directly.

#include "core/cp1251.h"
#include "core/timerstep.h"
#include "irc/tidirc.h"
#include "live/liveview.h"
#include "tests/support/fakeservices.h"
#include "tests/support/ngircdserver.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

using namespace voreravu;
using namespace voreravu::test;

namespace {

const QString kNgircd = QString::fromLatin1(test::NgircdServer::kProgram);
const QString kHostSim = QStringLiteral(VORERAVU_HOST_SIM_PATH);
constexpr quint16 kGamePort = 6667;
const QByteArray kPassword = test::NgircdServer::kPassword;
const QByteArray kChannel = test::NgircdServer::kChannel;
const QString kLost = QStringLiteral("Соединение потеряно.");
const QString kConnecting = QStringLiteral("Идёт подключение...");

QByteArray picture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x60, 0x40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The complete lines of a byte stream (CR LF ends a line; a last partial line
// is left out).
QByteArrayList completeLines(const QByteArray &stream)
{
    QByteArrayList lines = stream.split('\n');
    lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}


// Holds 127.0.0.1:6667 from its start to its end and passes every
// connection on to the target port, keeping what went each way, one entry
// per connection in the order they came. A connection ends on both sides
// when either side ends it. While the relay is down the port refuses
// connections, as a port with no server behind it does, but stays bound to
// the relay, so that no other program can take it meanwhile.
class RecordingRelay : public QObject
{
public:
    ~RecordingRelay() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Binds the port and listens; an empty text, or why the port is not ours.
    QString open()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(kGamePort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        setReuse(true); // over connections of an earlier run that wait in TIME_WAIT
        if (::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_fd, 16) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &RecordingRelay::acceptAll);
        return QString();
    }
    void setTarget(quint16 port) { m_target = port; }

    // New connections are refused; those under way go on.
    void down()
    {
        m_notifier->setEnabled(false);
        ::shutdown(m_fd, SHUT_RDWR); // a listening socket stops listening and keeps its port
        setReuse(false);             // no other socket may bind the port now
    }
    bool up()
    {
        setReuse(true); // the relay's ended connections wait in TIME_WAIT on the port
        if (::listen(m_fd, 16) != 0)
            return false;
        m_notifier->setEnabled(true);
        return true;
    }

    QList<QByteArray> sent;     // client to server
    QList<QByteArray> answered; // server to client

private:
    void setReuse(bool on)
    {
        const int value = on ? 1 : 0;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value);
    }

    void acceptAll()
    {
        for (int fd; (fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            auto *client = new QTcpSocket(this);
            client->setSocketDescriptor(fd);
            const qsizetype index = sent.size();
            sent << QByteArray();
            answered << QByteArray();
            auto *server = new QTcpSocket(client);
            server->connectToHost(QHostAddress::LocalHost, m_target);
            if (!server->waitForConnected(3000)) {
                client->abort();
                continue;
            }
            const auto forward = [this, client, server, index] {
                const QByteArray bytes = client->readAll();
                sent[index] += bytes;
                server->write(bytes);
            };
            connect(client, &QTcpSocket::readyRead, this, forward);
            connect(server, &QTcpSocket::readyRead, this, [this, client, server, index] {
                const QByteArray bytes = server->readAll();
                answered[index] += bytes;
                client->write(bytes);
            });
            connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
            forward();
        }
    }

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    quint16 m_target = 0;
};

struct Received {
    QByteArray sender;
    bool inChannel = false;
    QString text; // decoded from Windows-1251
};

// What the view showed at the moment the server's echo of its JOIN was
// handled (this hook runs after the view's own).
struct JoinSeen {
    QString statusLine;
    bool tableLoader = false;
    bool jokerLoader = false;
};

} // namespace

class LiveGameTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_content;
    std::unique_ptr<QWidget> m_window;
    LiveView *m_view = nullptr;
    std::unique_ptr<NgircdServer> m_server;
    std::unique_ptr<RecordingRelay> m_relay;
    std::unique_ptr<QProcess> m_host;
    QByteArray m_hostOut;
    QByteArray m_hostErr;

    // What the hooks on the client's events saw.
    QList<JoinSeen> m_joins;
    QList<Received> m_messages;
    QString m_firstBoard;           // the first board with a letter on it
    bool m_boardDrawnAtOnce = true; // was it drawn before the board update step?
    QStringList m_boxTexts;         // the admin boxes accepted

    TIdIRC *irc() const { return m_view->findChild<TIdIRC *>(); }
    TimerStep *step(const char *name) const { return child<TimerStep>(m_view, QString::fromLatin1(name)); }
    QString statusLine() const { return child<Label>(m_view, QStringLiteral("statusLine"))->text(); }
    Shape *cell(int row, int column) const
    {
        return child<Shape>(m_view, QStringLiteral("liveCell%1%2").arg(row).arg(column));
    }

    // PRIVMSG lines the relay has handed to the client so far, over every
    // connection; with `upTo`, only those before that text in the last one.
    int privmsgsForwarded(const QByteArray &upTo = QByteArray()) const
    {
        int count = 0;
        for (qsizetype i = 0; i < m_relay->answered.size(); ++i) {
            QByteArray stream = m_relay->answered.at(i);
            if (i == m_relay->answered.size() - 1 && !upTo.isEmpty())
                stream = stream.left(stream.indexOf(upTo));
            for (const QByteArray &line : completeLines(stream))
                count += line.contains(" PRIVMSG ") ? 1 : 0;
        }
        return count;
    }

    void startServer()
    {
        QVERIFY2(m_server->startAgain(), m_server->log().constData());
        QVERIFY(m_relay->up());
    }
    void stopServer()
    {
        m_server->stop();
        m_relay->down();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFile::exists(kNgircd))
            QSKIP("ngircd is not installed (scripts/test installs it)");
        QVERIFY2(QFile::exists(kHostSim), qPrintable(kHostSim));
    }

    void cleanup()
    {
        if (QTest::currentTestFailed()) {
            qWarning("host-sim stderr (end):\n%s", m_hostErr.right(3000).constData());
            if (m_server)
                qWarning("ngircd log (end):\n%s", m_server->log().constData());
        }
        m_window.reset(); // the view ends its connection
        if (m_host) {
            m_host->terminate();
            if (!m_host->waitForFinished(5000))
                m_host->kill();
            m_host->waitForFinished(5000);
        }
        m_host.reset();
        m_server.reset();
        m_relay.reset();
        m_content.reset();
        m_hostOut.clear();
        m_hostErr.clear();
        m_joins.clear();
        m_messages.clear();
        m_firstBoard.clear();
        m_boardDrawnAtOnce = true;
        m_boxTexts.clear();
    }

    void playsAGameThroughALostServerAndASilentOne()
    {
        QElapsedTimer wall;
        wall.start();

        // The game's port first: anything else on it would take the client.
        m_relay = std::make_unique<RecordingRelay>();
        if (const QString error = m_relay->open(); !error.isEmpty())
            QFAIL(qPrintable(QStringLiteral("127.0.0.1:%1 is held by another program (%2); this test needs it "
                                            "for its own server (scripts/test stops the packaged ngircd)")
                                 .arg(kGamePort)
                                 .arg(error)));
        m_server = std::make_unique<NgircdServer>(16); // the client's nick has 11 characters
        QVERIFY2(m_server->start(), m_server->log().constData());
        m_relay->setTarget(m_server->port());

        m_content = std::make_unique<FakeServices>();
        m_content->serve(QStringLiteral("channel.txt"), cp1251("127.0.0.1\r\n#zozaza\r\n"));
        m_content->serve(QStringLiteral("status.txt"), cp1251("ожидание\r\n"));
        for (int n = 0; n < 8; ++n)
            m_content->serve(QStringLiteral("table%1.png").arg(n), picture(QSize(345, 249)));
        for (int n = 10; n <= 65; ++n)
            m_content->serve(QStringLiteral("j_letters/joker%1.png").arg(n), picture(QSize(51, 87)));
        const QDateTime start = QDateTime(QDate(2018, 2, 11), QTime(19, 30, 5));
        m_content->setNow(start);

        m_window = std::make_unique<QWidget>();
        m_window->resize(LiveView::kWidth, 705);
        m_view = new LiveView(m_content->services(), m_window.get());
        m_view->resize(LiveView::kWidth, 705);
        m_view->setStartupPictures(QImage(345, 249, QImage::Format_RGB32), QImage(345, 33, QImage::Format_RGB32));
        m_window->show();
        m_view->show();
        m_view->setOpen(true);

        // Hooks on the client's events, run after the view's own handlers.
        connect(irc(), &TIdIRC::OnJoined, this, [this](TIdIRC *, const TIdIRCChannel &) {
            m_joins << JoinSeen{statusLine(), step("tablePictures")->isEnabled(), step("jokerPictures")->isEnabled()};
        });
        connect(irc(), &TIdIRC::OnMessage, this,
                [this](TIdIRC *, const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
                    m_messages << Received{user.Nick, channel != nullptr, FromCp1251(content)};
                    const QString text = m_messages.last().text;
                    if (m_firstBoard.isEmpty() && text.startsWith(QStringLiteral("!content="))
                        && text.size() > 9) {
                        m_firstBoard = text.mid(9);
                        m_boardDrawnAtOnce = !cell(1, 1)->text().isEmpty() || !step("boardUpdate")->isEnabled();
                    }
                });
        // The admin box is modal: accepted from here whenever one shows.
        QTimer boxCloser;
        boxCloser.setInterval(50);
        connect(&boxCloser, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                    m_boxTexts << box->text();
                    box->accept();
                }
            }
        });
        boxCloser.start();

        // 1. Log-on and join as the server receives them.
        click(child<Label>(m_view, QStringLiteral("connectLink")));
        QTRY_COMPARE_WITH_TIMEOUT(int(m_joins.size()), 1, 10000);
        QVERIFY(m_joins.first().tableLoader);
        QVERIFY(m_joins.first().jokerLoader);
        QCOMPARE(int(m_relay->sent.size()), 1);
        const QByteArrayList lines = completeLines(m_relay->sent.first());
        QVERIFY2(lines.size() >= 4, m_relay->sent.first().constData());
        QCOMPARE(lines.at(0), "PASS " + kPassword);
        const QRegularExpression nickLine(QStringLiteral("^NICK (Zevazu[0-9]{5})$"));
        const QRegularExpressionMatch nickMatch = nickLine.match(QString::fromLatin1(lines.at(1)));
        QVERIFY2(nickMatch.hasMatch(), lines.at(1).constData());
        const QByteArray nick = nickMatch.captured(1).toLatin1();
        QVERIFY2(lines.at(2).startsWith("USER vovezi_banned "), lines.at(2).constData());
        QVERIFY2(lines.at(2).endsWith(" :Varerodi"), lines.at(2).constData());
        QCOMPARE(lines.at(3), "JOIN " + kChannel);
        // The server took the nick and the user name whole.
        QVERIFY2(m_relay->answered.first().contains(":" + nick + "!~vovezi_banned@"),
                 m_relay->answered.first().right(2000).constData());
        QCOMPARE(irc()->CurrentNick(), nick);

        // The host joins and starts its game: at speed 10 the status "идёт"
        // comes 3 s in, the first board with a letter 3.74 s in.
        m_host = std::make_unique<QProcess>();
        connect(m_host.get(), &QProcess::readyReadStandardOutput, this,
                [this] { m_hostOut += m_host->readAllStandardOutput(); });
        connect(m_host.get(), &QProcess::readyReadStandardError, this,
                [this] { m_hostErr += m_host->readAllStandardError(); });
        m_host->start(kHostSim, {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                 QString::number(m_server->port()), QStringLiteral("--channel"),
                                 QString::fromLatin1(kChannel), QStringLiteral("--password"),
                                 QString::fromLatin1(kPassword), QStringLiteral("--speed"), QStringLiteral("10"),
                                 QStringLiteral("--games"), QStringLiteral("0")});
        QVERIFY(m_host->waitForStarted(5000));

        // 2. A board from the host is drawn one board-update step later.
        QTRY_VERIFY_WITH_TIMEOUT(!m_firstBoard.isEmpty(), 10000);
        QVERIFY2(!m_boardDrawnAtOnce, "the board was drawn before the board update step");
        QTRY_COMPARE(cell(1, 1)->text(), m_firstBoard.left(1));
        QVERIFY(QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ").contains(cell(1, 1)->text()));
        QTRY_COMPARE(statusLine(), QStringLiteral("идёт"));

        // 3. Admin rights: asked for in the channel, granted privately.
        auto *adminPanel = child<QWidget>(m_view, QStringLiteral("adminPanel"));
        QVERIFY(!adminPanel->isVisible());
        m_view->requestAdmin();
        QTRY_VERIFY(m_relay->sent.first().contains("\r\nPRIVMSG " + kChannel + " :@whowantstobeadmin\r\n"));
        QTRY_VERIFY(adminPanel->isVisible());
        QTRY_COMPARE(m_boxTexts, QStringList{QStringLiteral("Вы теперь админ")});
        QVERIFY(std::any_of(m_messages.cbegin(), m_messages.cend(), [](const Received &m) {
            return !m.inChannel && m.text == QStringLiteral("!opsgrant");
        }));
        click(child<QPushButton>(adminPanel, QStringLiteral("nextButton")));
        QTRY_COMPARE(m_hostOut, nick + ": @next\n");

        // The connection animation and the board reveal run their course
        // first: the status line then holds the host's last word until the
        // server goes away.
        QTRY_VERIFY_WITH_TIMEOUT(!step("connectionAnimation")->isEnabled()
                                     && !step("connectionAnimationSecond")->isEnabled()
                                     && !step("boardReveal")->isEnabled()
                                     && child<QWidget>(m_view, QStringLiteral("liveBoard"))->isVisible(),
                                 20000);
        QCOMPARE(statusLine(), QStringLiteral("идёт"));

        // 4. The server goes away mid-game and comes back on the same port.
        stopServer();
        QTRY_COMPARE_WITH_TIMEOUT(statusLine(), kLost, 3000);
        // The first try, 2 s later, finds no server; the next waits 4 s.
        TimerStep *reconnect = step("reconnect");
        QTRY_COMPARE_WITH_TIMEOUT(reconnect->interval(), 4000, 4000);
        QCOMPARE(statusLine(), kLost);
        QCOMPARE(int(m_joins.size()), 1);
        startServer();
        QTRY_COMPARE_WITH_TIMEOUT(int(m_joins.size()), 2, 8000);
        QCOMPARE(m_joins.last().statusLine, QStringLiteral("идёт"));
        QVERIFY(!reconnect->isEnabled());
        QCOMPARE(int(m_relay->sent.size()), 2);
        QVERIFY(m_relay->sent.last().startsWith("PASS " + kPassword + "\r\n"));
        // Both back in the channel: a host message reaches the client, and
        // the client's "Next" reaches the host.
        const qsizetype before = m_messages.size();
        QTRY_VERIFY_WITH_TIMEOUT(m_messages.size() > before, 10000);
        click(child<QPushButton>(adminPanel, QStringLiteral("nextButton")));
        QTRY_VERIFY(m_hostOut.endsWith(": @next\n") && m_hostOut.count("@next") == 2);

        // 5a. Four minutes without a line: a PING; the server's answer counts
        // as life, so a minute later nothing is lost.
        const qsizetype pingsBefore = m_relay->sent.last().count("\r\nPING ");
        m_content->setNow(start.addSecs(4 * 60));
        TimerStep *keepalive = step("keepalive");
        QVERIFY(keepalive->isEnabled());
        keepalive->tick();
        QTRY_COMPARE(m_relay->sent.last().count("\r\nPING "), pingsBefore + 1);
        const QByteArray ping = m_relay->sent.last().mid(m_relay->sent.last().lastIndexOf("\r\nPING ") + 2);
        const QByteArray token = ping.left(ping.indexOf("\r\n")).mid(int(qstrlen("PING :")));
        QVERIFY2(!token.isEmpty(), ping.constData());
        const QByteArray pong = " PONG irc.voreravu.test :" + token + "\r\n";
        QTRY_VERIFY(m_relay->answered.last().contains(pong));
        // The client has handled the PONG once it has handled a message that
        // came after it.
        const int messagesBeforePong = privmsgsForwarded(pong);
        QTRY_VERIFY_WITH_TIMEOUT(m_messages.size() > messagesBeforePong, 10000);
        m_content->setNow(start.addSecs(5 * 60 + 1));
        keepalive->tick();
        QVERIFY(statusLine() != kLost);
        QCOMPARE(m_relay->sent.last().count("\r\nPING "), pingsBefore + 1);

        // 5b. A server that answers nothing (SIGSTOP): four minutes on, a
        // PING; no line for a minute after it: lost.
        m_server->pause();
        QTest::qWait(300); // what ngircd sent before it stopped reaches the client
        QTRY_COMPARE(int(m_messages.size()), privmsgsForwarded());
        const QDateTime pingTime = start.addSecs(10 * 60);
        m_content->setNow(pingTime);
        keepalive->tick();
        QTRY_COMPARE(m_relay->sent.last().count("\r\nPING "), pingsBefore + 2);
        const QString statusBeforeLoss = statusLine();
        QVERIFY(statusBeforeLoss != kLost && statusBeforeLoss != kConnecting);
        m_content->setNow(pingTime.addSecs(59));
        keepalive->tick();
        QCOMPARE(statusLine(), statusBeforeLoss);
        m_content->setNow(pingTime.addSecs(61));
        keepalive->tick();
        QCOMPARE(statusLine(), kLost);
        QVERIFY(reconnect->isEnabled());
        QCOMPARE(reconnect->interval(), 2000);
        // The server wakes; the reconnection 2 s later brings the client back.
        m_server->resume();
        QTRY_COMPARE_WITH_TIMEOUT(int(m_joins.size()), 3, 8000);
        QCOMPARE(m_joins.last().statusLine, statusBeforeLoss);
        QCOMPARE(int(m_relay->sent.size()), 3);
        boxCloser.stop();
        qInfo("wall time %lld ms", qlonglong(wall.elapsed()));
    }
};

QTEST_MAIN(LiveGameTest)
#include "tst_livegame.moc"

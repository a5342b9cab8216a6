// voreravu-host-sim against a real IRC server: ngircd, started here on a
// free loopback port with a generated configuration (server password, nicks
// of 16 characters, no penalty throttling, the game channel), in the
// foreground. A TIdIRC client with the program's identity logs on and joins
// first; then the host plays one game at high speed, and the client checks
// what arrives: the host's messages in the design's formats, as
// Windows-1251, and the answers to the client's three commands.

#include "core/cp1251.h"
#include "irc/tidirc.h"
#include "tests/support/ngircdserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace voreravu;

namespace {

const QString Ngircd = QString::fromLatin1(test::NgircdServer::kProgram);
const QString HostSim = QStringLiteral(VORERAVU_HOST_SIM_PATH);
const QByteArray Password = test::NgircdServer::kPassword;
const QByteArray Channel = test::NgircdServer::kChannel;
const QByteArray ClientNick = "Zevazu40718";
const QByteArray HostNick = "Vedushiy";

QByteArray cp1251(const QString &text)
{
    return ToCp1251(text).value();
}


struct Received {
    QByteArray sender;
    bool inChannel = false;
    QByteArray content;
};

// The client as the program sets it up, logged on and in the game channel.
class GameClient : public QObject
{
public:
    bool logOn(quint16 port)
    {
        connect(&m_irc, &TIdIRC::OnMessage, this,
                [this](TIdIRC *, const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
                    messages.push_back({user.Nick, channel != nullptr, content});
                });
        connect(&m_irc, &TIdIRC::OnJoined, this, [this](TIdIRC *, const TIdIRCChannel &) { joined = true; });
        m_irc.SetHost(QStringLiteral("127.0.0.1"));
        m_irc.SetPort(port);
        m_irc.SetPassword(Password);
        m_irc.SetNick(ClientNick);
        m_irc.SetAltNick("ZavozOdev");
        m_irc.SetUsername("vovezi_banned");
        m_irc.SetRealName("Varerodi");
        return m_irc.Connect() && m_irc.Join(Channel);
    }

    TIdIRC &irc() { return m_irc; }
    // The host's messages: those from its nick, in the channel.
    QList<QByteArray> fromHost() const
    {
        QList<QByteArray> texts;
        for (const Received &message : messages) {
            if (message.sender == HostNick && message.inChannel)
                texts << message.content;
        }
        return texts;
    }

    std::vector<Received> messages;
    bool joined = false;

private:
    TIdIRC m_irc;
};

} // namespace

class HostSimTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!QFile::exists(Ngircd))
            QSKIP("ngircd is not installed (scripts/test installs it)");
        QVERIFY2(QFile::exists(HostSim), qPrintable(HostSim));
    }

    void playsOneGameAndAnswersTheClient()
    {
        test::NgircdServer server(16); // the client's nick has 11 characters
        QVERIFY2(server.start(), server.log().constData());
        GameClient client;
        QVERIFY2(client.logOn(server.port()), qPrintable(client.irc().lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(client.joined, 10000);
        // The server took the whole 11-character nick: no fallback.
        QCOMPARE(client.irc().CurrentNick(), ClientNick);
        QCOMPARE(client.irc().State(), TIdIRCState::Connected);

        QProcess host;
        host.start(HostSim, {QStringLiteral("--port"), QString::number(server.port()), QStringLiteral("--channel"),
                             QString::fromLatin1(Channel), QStringLiteral("--nick"), QString::fromLatin1(HostNick),
                             QStringLiteral("--speed"), QStringLiteral("100"), QStringLiteral("--games"),
                             QStringLiteral("1")});
        QVERIFY(host.waitForStarted(5000));

        // Once the host is in the channel, the client's three commands.
        QTRY_VERIFY_WITH_TIMEOUT(!client.fromHost().isEmpty(), 15000);
        QVERIFY(client.irc().Say(Channel, "@whowantstobeadmin"));
        QVERIFY(client.irc().Say(Channel, "@next"));
        QVERIFY(client.irc().Say(Channel, "@res"));

        // The event loop turns meanwhile, so the client takes every line.
        QTRY_VERIFY_WITH_TIMEOUT(host.state() == QProcess::NotRunning, 60000);
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
        const QByteArray printed = host.readAllStandardOutput();
        QCOMPARE(printed, ClientNick + ": @next\n" + ClientNick + ": @res\n");

        // The game's last message, then the grant: privately, from the host.
        const QByteArray over = cp1251(QStringLiteral("!status=закончилась"));
        QTRY_VERIFY_WITH_TIMEOUT(client.fromHost().contains(over), 10000);
        QVERIFY(std::any_of(client.messages.begin(), client.messages.end(), [](const Received &m) {
            return m.sender == HostNick && !m.inChannel && m.content == "!opsgrant";
        }));

        // Status words from the design, in the game's order, as Windows-1251.
        const QList<QByteArray> texts = client.fromHost();
        QList<QByteArray> statuses;
        for (const QByteArray &text : texts) {
            if (text.startsWith("!status="))
                statuses << text;
        }
        QCOMPARE(statuses, (QList<QByteArray>{cp1251(QStringLiteral("!status=ожидание")),
                                              cp1251(QStringLiteral("!status=идёт")),
                                              over}));

        // The 34 drawn-letter texts the client has pictures for.
        const QString alphabet = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
        QStringList letterTexts;
        for (const QChar c : alphabet + QStringLiteral("?="))
            letterTexts << QString(c) + QLatin1Char('.');
        const QRegularExpression board(QStringLiteral("^[%1?=]{0,63}\\.?$").arg(alphabet));
        const QRegularExpression amount(QStringLiteral("^[0-9]+,[0-9]{2}$"));

        int letters = 0, boards = 0, results = 0;
        QString lastLetter;
        for (const QByteArray &text : texts) {
            const QString decoded = FromCp1251(text);
            if (decoded.startsWith(QStringLiteral("!letter="))) {
                ++letters;
                lastLetter = decoded.mid(8);
                QVERIFY2(letterTexts.contains(lastLetter), qPrintable(decoded));
            } else if (decoded.startsWith(QStringLiteral("!content="))) {
                ++boards;
                const QString cells = decoded.mid(9);
                QVERIFY2(board.match(cells).hasMatch() && cells.size() <= 64, qPrintable(decoded));
                // The blinking cell is the letter just drawn.
                if (cells.endsWith(QLatin1Char('.')))
                    QCOMPARE(cells.right(2), lastLetter);
            } else if (decoded.startsWith(QStringLiteral("!sovp="))) {
                ++results;
                const QStringList fields = decoded.mid(6).split(QLatin1Char('|'));
                QCOMPARE(fields.size(), 14);
                for (int i = 0; i < 7; ++i) {
                    bool isNumber = false;
                    QVERIFY2(fields.at(i).toInt(&isNumber) >= 0 && isNumber, qPrintable(decoded));
                    QVERIFY2(amount.match(fields.at(i + 7)).hasMatch(), qPrintable(decoded));
                }
            }
        }
        QVERIFY(letters > 0);
        QVERIFY(boards > letters);
        QVERIFY(results > 0);
        QVERIFY(texts.contains(cp1251(QStringLiteral("!joker=ДЖОКЕР"))));
        QCOMPARE(texts.count("!joker off"), 2); // at the game's start, and after the joker
        server.stop();
    }

    void endsCleanlyOnSigterm()
    {
        test::NgircdServer server(16); // the client's nick has 11 characters
        QVERIFY2(server.start(), server.log().constData());
        GameClient client;
        QVERIFY2(client.logOn(server.port()), qPrintable(client.irc().lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(client.joined, 10000);

        QProcess host;
        host.start(HostSim, {QStringLiteral("--port"), QString::number(server.port()), QStringLiteral("--games"),
                             QStringLiteral("0")});
        QVERIFY(host.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(!client.fromHost().isEmpty(), 15000);
        host.terminate(); // SIGTERM
        QVERIFY(host.waitForFinished(5000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
        QTRY_VERIFY2(server.log().contains("Got QUIT command"), server.log().constData());
        server.stop();
    }
};

QTEST_GUILESS_MAIN(HostSimTest)
#include "tst_hostsim.moc"

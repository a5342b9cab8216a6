// The protocol core, fed with received lines; what it writes and the events
// it raises are compared with what the client must do.

#include "irc/ircprotocol.h"
#include "tests/irc/faketransport.h"

#include <QTest>

using namespace voreravu;
using voreravu::test::FakeTransport;

// Registered so TIdIRCState can be a column of test data.
Q_DECLARE_METATYPE(voreravu::TIdIRCState)

namespace {

// Windows-1251 bytes, kept as escapes so the source stays ASCII.
const QByteArray kChannelIgra = "#\xC8\xE3\xF0\xE0";      // #Игра
// The same letters as kChannelIgra in the other case; sameTextCp1251 treats the two names as
// equal.
const QByteArray kChannelIgraUpper = "#\xC8\xC3\xD0\xC0";      // #ИГРА
const QByteArray kLetterZhe = "!letter=\xC6.";            // !letter=Ж.

// A byte string literal that holds a NUL.
template <size_t N>
QByteArray withNul(const char (&text)[N])
{
    // N - 1 drops only the literal's terminating NUL and keeps embedded ones, which a plain const
    // char * constructor would stop at. For "a\0b", N is 4 and the result holds three bytes.
    return QByteArray(text, qsizetype(N - 1));
}

// The values are ordered because reach compares them with >=: Joined also passes through Welcomed.
enum Phase { LoggingOn, Welcomed, Joined };

// A core connected through a fake transport, with its events written as text.
struct Session {
    // Declared before core, which takes its address; members are built in declaration order, so
    // the transport exists first and outlives the core.
    FakeTransport transport;
    IrcProtocol core{&transport};
    QStringList events;
    // Milliseconds the core reads as its clock; tests move it forward to exercise the reply rate
    // limit.
    qint64 clockMs = 100000;

    Session()
    {
        core.SetHost(QStringLiteral("irc.test"));
        core.SetPassword("51862093");
        core.SetNick("Zevazu40718");
        core.SetAltNick("ZavozOdev");
        core.SetUsername("vovezi_banned");
        core.SetRealName("Varerodi");
        core.SetReplies({QByteArray(), "vovezi 9.29", QByteArray(), "Vovezi Voreravu"});
        // The second function gives a fixed date and time, so the CTCP TIME reply can be
        // predicted.
        core.setClock([this] { return clockMs; }, [] { return QDateTime(QDate(2018, 2, 11), QTime(19, 30, 5)); });
        // Events read "message nick!address channel text", with "-" for the channel when the core
        // passes none.
        core.setMessageHandler([this](const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
            events << QStringLiteral("message %1!%2 %3 %4")
                          .arg(QString::fromLatin1(user.Nick), QString::fromLatin1(user.Address),
                               channel ? QString::fromLatin1(channel->Name) : QStringLiteral("-"),
                               QString::fromLatin1(content));
        });
        core.setJoinedHandler([this](const TIdIRCChannel &channel) {
            // The second field is channel.Active, which shows as 1 for an active channel.
            events << QStringLiteral("joined %1 %2").arg(QString::fromLatin1(channel.Name)).arg(channel.Active);
        });
    }

    // Connect writes the registration lines; Welcomed adds a 001 welcome, and Joined adds the own
    // JOIN of #Game, which writes a MODE line. Everything written and raised so far is then
    // cleared, so each test sees only what its own lines cause.
    void reach(Phase phase)
    {
        QVERIFY(core.Connect());
        if (phase >= Welcomed)
            feed({":irc.test.local 001 Zevazu40718 :Welcome to the Internet Relay Network"});
        if (phase >= Joined)
            feed({":Zevazu40718!~vovezi_banned@127.0.0.1 JOIN :#Game"});
        transport.written.clear();
        events.clear();
    }

    // Each line must be handled with true; false from processLine means a write failed.
    void feed(const QByteArrayList &lines)
    {
        for (const QByteArray &line : lines)
            QVERIFY(core.processLine(line));
    }
};

// Slot 0 holds the prefix, empty when there is none, and slot 1 the command. Trailing empty slots
// are dropped so a row lists only filled ones, while empty slots between filled ones stay, as in
// "A  b".
QByteArrayList filledSlots(const IrcLine &line)
{
    QByteArrayList result;
    for (const QByteArrayView slot : line.params)
        result << slot.toByteArray();
    while (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

} // namespace

class IrcProtocolTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArrayList>("params");
        QTest::addColumn<QByteArray>("nick");
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("text");

        // text is everything after the command and its blank, with the trailing colon kept.
        QTest::newRow("user prefix and trailing") << QByteArray(":Host!h@x PRIVMSG #Game :hello world")
            << QByteArrayList{"Host!h@x", "PRIVMSG", "#Game", "hello world"} << QByteArray("Host")
            << QByteArray("h@x") << QByteArray("#Game :hello world");
        // Without a "!" the prefix has no nick; the whole prefix becomes the address.
        QTest::newRow("server prefix has no nick") << QByteArray(":irc.test 001 Zev :Welcome")
            << QByteArrayList{"irc.test", "001", "Zev", "Welcome"} << QByteArray() << QByteArray("irc.test")
            << QByteArray("Zev :Welcome");
        // The prefix splits at the first "!" only.
        QTest::newRow("second ! stays in the address") << QByteArray(":a!b!c@d NICK e")
            << QByteArrayList{"a!b!c@d", "NICK", "e"} << QByteArray("a") << QByteArray("b!c@d") << QByteArray("e");
        QTest::newRow("no prefix") << QByteArray("PING abc") << QByteArrayList{"", "PING", "abc"} << QByteArray()
            << QByteArray() << QByteArray("abc");
        QTest::newRow("middle parameters") << QByteArray(":a!b@c MODE #x +o nick")
            << QByteArrayList{"a!b@c", "MODE", "#x", "+o", "nick"} << QByteArray("a") << QByteArray("b@c")
            << QByteArray("#x +o nick");
        // A colon starts the trailing parameter only right after a blank; inside a middle
        // parameter it is an ordinary byte.
        QTest::newRow("colon inside a middle parameter") << QByteArray("PRIVMSG a:b :c :d")
            << QByteArrayList{"", "PRIVMSG", "a:b", "c :d"} << QByteArray() << QByteArray() << QByteArray("a:b :c :d");
        // The empty trailing parameter leaves an empty slot that filledSlots drops; text still
        // ends in ":".
        QTest::newRow("empty trailing") << QByteArray("PRIVMSG #x :") << QByteArrayList{"", "PRIVMSG", "#x"}
            << QByteArray() << QByteArray() << QByteArray("#x :");
        // Each blank ends a parameter, so two blanks in a row leave an empty one between them.
        QTest::newRow("two blanks make an empty parameter") << QByteArray("A  b")
            << QByteArrayList{"", "A", "", "b"} << QByteArray() << QByteArray() << QByteArray(" b");
        QTest::newRow("final blank") << QByteArray("MODE #c ") << QByteArrayList{"", "MODE", "#c"}
            << QByteArray() << QByteArray() << QByteArray("#c ");
        // With only a prefix there is no command; params.value(1) then gives the empty command
        // that is expected.
        QTest::newRow("prefix alone") << QByteArray(":lonely") << QByteArrayList{"lonely"} << QByteArray()
            << QByteArray("lonely") << QByteArray();
        // A lone colon leaves every part empty.
        QTest::newRow("colon alone") << QByteArray(":") << QByteArrayList{} << QByteArray() << QByteArray()
            << QByteArray();

        // p1 to p27 each get a slot of their own; the slot after them keeps the remaining "p28 p29
        // p30" with its blanks.
        QByteArray many = "CMD";
        QByteArrayList manySlots{"", "CMD"};
        for (int i = 1; i <= 30; ++i) {
            many += " p" + QByteArray::number(i);
            if (i <= 27)
                manySlots << "p" + QByteArray::number(i);
        }
        manySlots << "p28 p29 p30";
        // mid(4) drops "CMD " to give the text after the command.
        QTest::newRow("30 parameters: the last slot keeps the rest") << many << manySlots << QByteArray()
            << QByteArray() << many.mid(4);
        QByteArray trailing = "CMD";
        QByteArrayList trailingSlots{"", "CMD"};
        for (int i = 1; i <= 27; ++i) {
            trailing += " p" + QByteArray::number(i);
            trailingSlots << "p" + QByteArray::number(i);
        }
        trailing += " :last words";
        trailingSlots << "last words";
        // A trailing parameter in the 28th place loses its colon and fills the same slot that
        // holds the rest in the row above.
        QTest::newRow("28th parameter trailing") << trailing << trailingSlots << QByteArray() << QByteArray()
            << trailing.mid(4);

        const QByteArray longText(600, 'y');
        // After ":a!b@c " the rest is cut to 512 bytes: "PRIVMSG #x :" takes 12, leaving 500 of
        // the 600 bytes.
        QTest::newRow("rest after prefix cut at 512 bytes") << QByteArray(":a!b@c PRIVMSG #x :" + longText)
            << QByteArrayList{"a!b@c", "PRIVMSG", "#x", QByteArray(500, 'y')} << QByteArray("a") << QByteArray("b@c")
            << QByteArray("#x :" + QByteArray(500, 'y'));
        // Without a prefix the text after "PRIVMSG " is cut to 512 bytes: "#x :" takes 4, leaving
        // 508.
        QTest::newRow("text after command cut at 512 bytes") << QByteArray("PRIVMSG #x :" + longText)
            << QByteArrayList{"", "PRIVMSG", "#x", QByteArray(508, 'y')} << QByteArray() << QByteArray()
            << QByteArray("#x :" + QByteArray(508, 'y'));
    }
    void splitLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArrayList, params);
        QFETCH(QByteArray, nick);
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, text);
        const IrcLine split = splitIrcLine(line);
        QCOMPARE(filledSlots(split), params);
        QCOMPARE(split.senderNick.toByteArray(), nick);
        QCOMPARE(split.senderAddress.toByteArray(), address);
        // The command is always the same as slot 1.
        QCOMPARE(split.command.toByteArray(), params.value(1));
        QCOMPARE(split.text.toByteArray(), text);
    }

    void receivedLines_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QByteArrayList>("sent");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<TIdIRCState>("state");
        using S = TIdIRCState;

        // A message to the own nick raises an event with "-" for the channel.
        QTest::newRow("private message has no channel") << int(Joined)
            << QByteArrayList{":Host!h@x PRIVMSG Zevazu40718 :!opsgrant"} << QByteArrayList{}
            << QStringList{"message Host!h@x - !opsgrant"} << S::Connected;
        QTest::newRow("channel message") << int(Joined) << QByteArrayList{":Host!h@x PRIVMSG #Game :" + kLetterZhe}
            << QByteArrayList{} << QStringList{"message Host!h@x #Game " + QString::fromLatin1(kLetterZhe)}
            << S::Connected;
        // The channel is matched without regard to case, and the event carries the name the client
        // joined under.
        QTest::newRow("channel spelled in other case") << int(Joined)
            << QByteArrayList{":Host!h@x PRIVMSG #GAME :!joker off"} << QByteArrayList{}
            << QStringList{"message Host!h@x #Game !joker off"} << S::Connected;
        // This row starts at Welcomed so that the Cyrillic channel is the one joined; the
        // upper-case target must still match it.
        QTest::newRow("Cyrillic channel in other case") << int(Welcomed)
            << QByteArrayList{":Zevazu40718!u@h JOIN :" + kChannelIgra, ":Host!h@x PRIVMSG " + kChannelIgraUpper + " :hi"}
            << QByteArrayList{"MODE " + kChannelIgra + " "}
            << QStringList{"joined " + QString::fromLatin1(kChannelIgra) + " 1",
                           "message Host!h@x " + QString::fromLatin1(kChannelIgra) + " hi"}
            << S::Connected;
        // A channel the client has not joined is reported like a private message.
        QTest::newRow("channel the client is not in") << int(Joined)
            << QByteArrayList{":Host!h@x PRIVMSG #other :hi"} << QByteArrayList{}
            << QStringList{"message Host!h@x - hi"} << S::Connected;
        // A PRIVMSG with no text at all raises the same event as one with an empty trailing
        // parameter.
        QTest::newRow("empty text") << int(Joined) << QByteArrayList{":Host!h@x PRIVMSG #Game :", ":Host!h@x PRIVMSG #Game"}
            << QByteArrayList{} << QStringList{"message Host!h@x #Game ", "message Host!h@x #Game "} << S::Connected;
        // PONG always puts the whole argument after a colon, blanks included.
        QTest::newRow("ping") << int(Joined) << QByteArrayList{"PING abc", ":irc.test PING :abc def"}
            << QByteArrayList{"PONG :abc", "PONG :abc def"} << QStringList{} << S::Connected;
        // PING is answered during the logon as well, and the state stays LoggingOn.
        QTest::newRow("ping while logging on") << int(LoggingOn) << QByteArrayList{"PING :12345"}
            << QByteArrayList{"PONG :12345"} << QStringList{} << S::LoggingOn;
        // CTCP replies go by NOTICE to the sender's nick, never to the channel the query came in.
        QTest::newRow("ctcp VERSION in the channel answers the sender") << int(Joined)
            << QByteArrayList{":Viewer!v@h PRIVMSG #Game :\x01VERSION\x01"}
            << QByteArrayList{"NOTICE Viewer :\x01VERSION vovezi 9.29\x01"} << QStringList{} << S::Connected;
        // An empty reply still sends the keyword followed by a blank.
        QTest::newRow("ctcp FINGER with the empty reply") << int(Joined)
            << QByteArrayList{":Viewer!v@h PRIVMSG Zevazu40718 :\x01" "FINGER\x01"}
            << QByteArrayList{"NOTICE Viewer :\x01" "FINGER \x01"} << QStringList{} << S::Connected;
        QTest::newRow("ctcp USERINFO and CLIENTINFO") << int(Joined)
            << QByteArrayList{":V!v@h PRIVMSG #Game :\x01USERINFO\x01", ":V!v@h PRIVMSG #Game :\x01" "CLIENTINFO\x01"}
            << QByteArrayList{"NOTICE V :\x01USERINFO \x01", "NOTICE V :\x01" "CLIENTINFO Vovezi Voreravu\x01"}
            << QStringList{} << S::Connected;
        QTest::newRow("ctcp PING echoes its argument") << int(Joined)
            << QByteArrayList{":V!v@h PRIVMSG #Game :\x01PING 1518 367005\x01"}
            << QByteArrayList{"NOTICE V :\x01PING 1518 367005\x01"} << QStringList{} << S::Connected;
        QTest::newRow("ctcp PING argument loses 0x01 bytes") << int(Joined)
            << QByteArrayList{":V!v@h PRIVMSG #Game :\x01PING 1\x01 2\x01"}
            << QByteArrayList{"NOTICE V :\x01PING 1 2\x01"} << QStringList{} << S::Connected;
        // Everything from the NUL on is dropped, so nothing after it is echoed.
        QTest::newRow("ctcp PING argument cut at NUL") << int(Joined)
            << QByteArrayList{withNul(":V!v@h PRIVMSG #Game :\x01PING 1\0QUIT\x01")}
            << QByteArrayList{"NOTICE V :\x01PING 1\x01"} << QStringList{} << S::Connected;
        // Without a closing 0x01 the text's last byte is dropped: "PING 42" is answered as "PING
        // 4".
        QTest::newRow("ctcp without its closing byte loses the last byte") << int(Joined)
            << QByteArrayList{":V!v@h PRIVMSG #Game :\x01PING 42"}
            << QByteArrayList{"NOTICE V :\x01PING 4\x01"} << QStringList{} << S::Connected;
        // Keywords are matched case-sensitively, so "version" is not answered; neither are these
        // other keywords, nor an empty or blank query.
        QTest::newRow("ctcp without a reply") << int(Joined)
            << QByteArrayList{":V!v@h PRIVMSG #Game :\x01" "ACTION waves\x01", ":V!v@h PRIVMSG #Game :\x01SOUND\x01",
                              ":V!v@h PRIVMSG #Game :\x01" "DCC SEND f 1 2 3\x01", ":V!v@h PRIVMSG #Game :\x01" "ERROR\x01",
                              ":V!v@h PRIVMSG #Game :\x01version\x01", ":V!v@h PRIVMSG #Game :\x01",
                              ":V!v@h PRIVMSG #Game :\x01 \x01"}
            << QByteArrayList{} << QStringList{} << S::Connected;
        // A prefix without "!" has no nick, so there is nobody to answer.
        QTest::newRow("ctcp from a server prefix gets no reply") << int(Joined)
            << QByteArrayList{":irc.test PRIVMSG #Game :\x01VERSION\x01"} << QByteArrayList{} << QStringList{}
            << S::Connected;
        // Commands are matched case-sensitively; lower-case ones are ignored.
        QTest::newRow("lower-case command ignored") << int(Joined)
            << QByteArrayList{":Host!h@x privmsg #Game :hi", "ping abc", ":Zevazu40718!u@h join #x"}
            << QByteArrayList{} << QStringList{} << S::Connected;
        QTest::newRow("empty line") << int(Joined) << QByteArrayList{""} << QByteArrayList{} << QStringList{}
            << S::Connected;
        // The first refusal brings NICK with the alternative nick; refusing that one too closes
        // the connection.
        QTest::newRow("433 twice while logging on") << int(LoggingOn)
            << QByteArrayList{":irc.test 433 * Zevazu40718 :Nickname already in use",
                              ":irc.test 433 * ZavozOdev :Nickname already in use"}
            << QByteArrayList{"NICK ZavozOdev"} << QStringList{} << S::Disconnected;
        // 432 is handled like 433, and the welcome that follows for the alternative nick completes
        // the logon.
        QTest::newRow("432 then welcome") << int(LoggingOn)
            << QByteArrayList{":irc.test 432 * Zevazu40718 :Nickname too long", ":irc.test 001 ZavozOdev :Welcome"}
            << QByteArrayList{"NICK ZavozOdev"} << QStringList{} << S::Connected;
        // 431 also switches to the alternative nick but does not end the logon.
        QTest::newRow("431 while logging on") << int(LoggingOn) << QByteArrayList{":irc.test 431 :No nickname given"}
            << QByteArrayList{"NICK ZavozOdev"} << QStringList{} << S::LoggingOn;
        // Once welcomed, a nick refusal changes nothing.
        QTest::newRow("433 after the welcome ignored") << int(Welcomed)
            << QByteArrayList{":irc.test 433 Zevazu40718 Other :Nickname already in use"} << QByteArrayList{}
            << QStringList{} << S::Connected;
        // 375, the start of the message of the day, completes the logon like 001.
        QTest::newRow("375 connects") << int(LoggingOn) << QByteArrayList{":irc.test 375 Zevazu40718 :- motd"}
            << QByteArrayList{} << QStringList{} << S::Connected;
        QTest::newRow("own join sends MODE with its final blank") << int(Welcomed)
            << QByteArrayList{":Zevazu40718!~vovezi_banned@127.0.0.1 JOIN :#Game"} << QByteArrayList{"MODE #Game "}
            << QStringList{"joined #Game 1"} << S::Connected;
        // The own nick in a JOIN prefix is compared with its exact case, unlike channel names.
        QTest::newRow("own nick compared exactly") << int(Welcomed)
            << QByteArrayList{":zevazu40718!u@h JOIN :#Game"} << QByteArrayList{} << QStringList{} << S::Connected;
        // A prefix with no "!" has no nick, so the join is not taken as the client's own.
        QTest::newRow("server prefix join is never the own") << int(Welcomed)
            << QByteArrayList{":Zevazu40718 JOIN :#Game"} << QByteArrayList{} << QStringList{} << S::Connected;
        QTest::newRow("join by another nick") << int(Joined) << QByteArrayList{":Other!o@h JOIN :#Game"}
            << QByteArrayList{} << QStringList{} << S::Connected;
        // The core follows its own NICK change, so the join under the new nick counts as its own.
        QTest::newRow("own nick change, then own join") << int(Welcomed)
            << QByteArrayList{":Zevazu40718!u@h NICK :Renamed", ":Renamed!u@h JOIN #x"} << QByteArrayList{"MODE #x "}
            << QStringList{"joined #x 1"} << S::Connected;
        // The own PART removes the channel even when it is spelled in another case; later messages
        // to it show "-".
        QTest::newRow("own part removes the channel") << int(Joined)
            << QByteArrayList{":Zevazu40718!u@h PART #GAME :bye", ":Host!h@x PRIVMSG #Game :hi"} << QByteArrayList{}
            << QStringList{"message Host!h@x - hi"} << S::Connected;
        QTest::newRow("kick of the client removes the channel") << int(Joined)
            << QByteArrayList{":Op!o@h KICK #Game Zevazu40718 :out", ":Host!h@x PRIVMSG #Game :hi"} << QByteArrayList{}
            << QStringList{"message Host!h@x - hi"} << S::Connected;
        // Only the client's own PART or KICK removes a channel.
        QTest::newRow("part and kick of others change nothing") << int(Joined)
            << QByteArrayList{":Other!o@h PART #Game", ":Op!o@h KICK #Game Other", ":Host!h@x PRIVMSG #Game :hi"}
            << QByteArrayList{} << QStringList{"message Host!h@x #Game hi"} << S::Connected;
        // None of these lines writes anything, raises an event or changes the state.
        QTest::newRow("commands without effect") << int(Joined)
            << QByteArrayList{":a!b@c NOTICE #Game :n", ":a!b@c MODE #Game +o x", ":a!b@c QUIT :q",
                              ":a!b@c INVITE Zevazu40718 #y", ":a!b@c KILL Zevazu40718 :k", ":a!b@c WALLOPS :w",
                              ":a!b@c TOPIC #Game :t", ":irc.test 372 Zevazu40718 :motd", "UNKNOWN x y"}
            << QByteArrayList{} << QStringList{} << S::Connected;
    }
    void receivedLines()
    {
        QFETCH(int, phase);
        QFETCH(QByteArrayList, lines);
        QFETCH(QByteArrayList, sent);
        QFETCH(QStringList, events);
        QFETCH(TIdIRCState, state);
        // Every row starts from a fresh Session brought to its phase.
        Session session;
        session.reach(Phase(phase));
        session.feed(lines);
        QCOMPARE(session.transport.lines(), sent);
        QCOMPARE(session.events, events);
        QCOMPARE(session.core.State(), state);
    }

    // A second nick equal to the first is no second chance: the first
    // refusal closes the connection instead of asking for the same nick again.
    void altNickEqualToNick()
    {
        Session session;
        session.core.SetAltNick("Zevazu40718");
        session.reach(LoggingOn);
        session.feed({":irc.test 433 * Zevazu40718 :Nickname already in use"});
        // Nothing is written: the alternative nick is not sent because it is the same as the
        // refused one.
        QCOMPARE(session.transport.lines(), QByteArrayList{});
        QCOMPARE(session.transport.closes, 1);
        QCOMPARE(session.core.State(), TIdIRCState::Disconnected);
        // After the close no nick is current.
        QCOMPARE(session.core.CurrentNick(), QByteArray());
    }

    // The second refusal closes the connection below: no QUIT, and the lines
    // that still arrive are ignored.
    void secondRefusedNickClosesSilently()
    {
        Session session;
        session.reach(LoggingOn);
        session.feed({":irc.test 433 * Zevazu40718 :in use", ":irc.test 433 * ZavozOdev :in use"});
        QCOMPARE(session.transport.closes, 1);
        QVERIFY(!session.transport.connected);
        QCOMPARE(session.core.CurrentNick(), QByteArray());
        // Marking the transport open again shows that the core itself stops handling lines once it
        // has closed the connection.
        session.transport.connected = true; // even a socket still open carries nothing more
        session.feed({"PING abc", ":Host!h@x PRIVMSG Zevazu40718 :hi"});
        // The only line written is the NICK sent after the first refusal.
        QCOMPARE(session.transport.lines(), QByteArrayList{"NICK ZavozOdev"});
        QVERIFY(session.events.isEmpty());
    }

    // A JOIN sent with the registration is refused by a server that has not
    // finished it: after a refused nick, or when it finishes only a while
    // after USER (451). It is sent again at the welcome unless the channel
    // has been joined by then.
    void joinBeforeWelcome_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QByteArrayList>("sent");
        // 002 and 375 after the welcome cause no further JOIN; one repeat is sent.
        QTest::newRow("refused as not registered: JOIN again at the welcome")
            << QByteArrayList{":irc.test 451 * JOIN :You have not registered", ":irc.test 001 Zevazu40718 :Welcome",
                              ":irc.test 002 Zevazu40718 :Your host", ":irc.test 375 Zevazu40718 :- motd"}
            << QByteArrayList{"JOIN #Game", "JOIN #Game"};
        QTest::newRow("no answer before the welcome: JOIN again")
            << QByteArrayList{":irc.test 001 Zevazu40718 :Welcome"} << QByteArrayList{"JOIN #Game", "JOIN #Game"};
        // A confirmed join before the welcome brings only its MODE line.
        QTest::newRow("joined before the welcome: one JOIN")
            << QByteArrayList{":Zevazu40718!u@h JOIN :#Game", ":irc.test 001 Zevazu40718 :Welcome"}
            << QByteArrayList{"JOIN #Game", "MODE #Game "};
        QTest::newRow("joined in other letter case: one JOIN")
            << QByteArrayList{":Zevazu40718!u@h JOIN :#GAME", ":irc.test 001 Zevazu40718 :Welcome"}
            << QByteArrayList{"JOIN #Game", "MODE #GAME "};
        // Leaving the channel before the welcome makes it count as not joined, so JOIN is sent
        // again.
        QTest::newRow("joined and left again: JOIN again")
            << QByteArrayList{":Zevazu40718!u@h JOIN :#Game", ":Zevazu40718!u@h PART #Game",
                              ":irc.test 001 Zevazu40718 :Welcome"}
            << QByteArrayList{"JOIN #Game", "MODE #Game ", "JOIN #Game"};
        QTest::newRow("nick refused: JOIN again after the welcome")
            << QByteArrayList{":irc.test 432 * Zevazu40718 :Erroneous nickname", ":irc.test 001 ZavozOdev :Welcome",
                              ":irc.test 002 ZavozOdev :Your host"}
            << QByteArrayList{"JOIN #Game", "NICK ZavozOdev", "JOIN #Game"};
        // 375 triggers the repeated JOIN just as 001 does.
        QTest::newRow("motd start counts as welcome") << QByteArrayList{":irc.test 433 * Zevazu40718 :in use",
                                                                         ":irc.test 375 ZavozOdev :- motd"}
            << QByteArrayList{"JOIN #Game", "NICK ZavozOdev", "JOIN #Game"};
    }
    void joinBeforeWelcome()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QByteArrayList, sent);
        Session session;
        session.reach(LoggingOn);
        // During logon, Join writes its JOIN at once; that is the first line in every row.
        QVERIFY(session.core.Join("#Game"));
        session.feed(lines);
        QCOMPARE(session.transport.lines(), sent);
    }

    void connectLines_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<bool>("welcomedBefore");
        QTest::addColumn<QByteArrayList>("sent");
        QTest::newRow("with password") << QByteArray("51862093") << false
            << QByteArrayList{"PASS 51862093", "NICK Zevazu40718", "USER vovezi_banned 192.0.2.7 192.0.2.7 :Varerodi"};
        QTest::newRow("without password") << QByteArray() << false
            << QByteArrayList{"NICK Zevazu40718", "USER vovezi_banned 192.0.2.7 192.0.2.7 :Varerodi"};
        // With an earlier welcome, the USER line's third field is the server name remembered from
        // that welcome's prefix.
        QTest::newRow("server name from an earlier welcome") << QByteArray("51862093") << true
            << QByteArrayList{"PASS 51862093", "NICK Zevazu40718",
                              "USER vovezi_banned 192.0.2.7 irc.test.local :Varerodi"};
    }
    void connectLines()
    {
        QFETCH(QByteArray, password);
        QFETCH(bool, welcomedBefore);
        QFETCH(QByteArrayList, sent);
        Session session;
        session.core.SetPassword(password);
        if (welcomedBefore) {
            session.reach(Welcomed);
            // The server name comes from the prefix of the 001 line fed by reach.
            QCOMPARE(session.core.ServerName(), QByteArray("irc.test.local"));
        }
        session.transport.written.clear();
        QVERIFY(session.core.Connect());
        QCOMPARE(session.transport.lines(), sent);
        QCOMPARE(session.core.State(), TIdIRCState::LoggingOn);
        // No port is set in Session, so the connection goes to the default 6667.
        QCOMPARE(session.transport.opened.last(), QStringLiteral("irc.test:6667"));
        // Connecting while a connection is already open closes it first.
        QCOMPARE(session.transport.closes, welcomedBefore ? 1 : 0); // an open connection is closed first
    }

    void connectStartsAfresh()
    {
        Session session;
        session.reach(Joined);
        // While connected, SetNick only writes NICK; Nick() keeps the stored value until the
        // server confirms.
        session.core.SetNick("Zevazu11111"); // connected: sends NICK, keeps Nick
        QCOMPARE(session.transport.lines(), QByteArrayList{"NICK Zevazu11111"});
        QCOMPARE(session.core.Nick(), QByteArray("Zevazu40718"));
        QCOMPARE(session.core.Channels().count(), 1);
        session.core.Disconnect(true);
        session.core.SetNick("Zevazu22222"); // not connected: stores
        // Connect after Disconnect(true) starts afresh: no channels, and one user entry for the
        // nick now stored.
        QVERIFY(session.core.Connect());
        QCOMPARE(session.core.Channels().count(), 0);
        QCOMPARE(session.core.Users().count(), 1);
        QCOMPARE(session.core.Users().at(0).Nick, QByteArray("Zevazu22222"));
        QCOMPARE(session.core.CurrentNick(), QByteArray("Zevazu22222"));
    }

    void connectFailures()
    {
        Session refused;
        refused.transport.openError = QStringLiteral("Connection refused");
        QVERIFY(!refused.core.Connect());
        QCOMPARE(refused.core.lastError(), QStringLiteral("Connection refused"));
        // When opening fails, lastError holds the transport's message, the state stays Connecting
        // and nothing is written.
        QCOMPARE(refused.core.State(), TIdIRCState::Connecting);
        QVERIFY(refused.transport.written.isEmpty());

        Session writeFails;
        writeFails.transport.writeError = QStringLiteral("Broken pipe");
        QVERIFY(!writeFails.core.Connect());
        // A write failure during registration gives this fixed message instead of the transport's.
        QCOMPARE(writeFails.core.lastError(), QStringLiteral("IRC Connect Failed"));
    }

    // The entry Connect adds for the own nick lives until Disconnect; the
    // sender's entry of a line lives only while the line is handled.
    void usersFollowReferences()
    {
        Session session;
        session.reach(Joined);
        QCOMPARE(session.core.Users().count(), 1);
        const TIdIRCUser *seen = nullptr;
        session.core.setMessageHandler([&](const TIdIRCUser &user, const TIdIRCChannel *, const QByteArray &) {
            seen = &user;
            // While the handler runs, the sender has an entry of its own next to the own nick's
            // entry, referenced once.
            QCOMPARE(session.core.Users().count(), 2);
            QCOMPARE(user.Count, 1);
        });
        session.feed({":Host!h@x PRIVMSG #Game :a"});
        QVERIFY(seen);
        QCOMPARE(session.core.Users().count(), 1);
        session.core.setMessageHandler(nullptr);
        // A sender whose nick matches the own nick in another case updates the own entry's address
        // without adding a reference.
        session.feed({":ZEVAZU40718!new@addr PRIVMSG #Game :b"});
        QCOMPARE(session.core.Users().at(0).Address, QByteArray("new@addr"));
        QCOMPARE(session.core.Users().at(0).Count, 1);
        session.core.Disconnect(true);
        // Disconnect(true) empties the user list and sets the state to Disconnected.
        QCOMPARE(session.core.Users().count(), 0);
        QCOMPARE(session.core.State(), TIdIRCState::Disconnected);
    }

    void usersList()
    {
        TIdIRCUsers users;
        auto first = users.add("Viewer", "v@h");
        // Adding a nick already present, in any case, returns the same entry and adds one
        // reference.
        auto again = users.add("VIEWER", QByteArray());
        QCOMPARE(again, first);
        QCOMPARE(first->Address, QByteArray("v@h")); // an empty address keeps the old one
        QCOMPARE(first->Count, 2);
        // A non-empty address replaces the stored one; three adds now give a count of three.
        users.add("viewer", "other@h");
        QCOMPARE(first->Address, QByteArray("other@h"));
        users.release(first);
        users.release(first);
        // Two releases leave one reference, so the entry stays listed.
        QCOMPARE(users.count(), 1);
        users.release(first);
        QCOMPARE(users.count(), 0);

        // An entry someone still holds after it left the list stays as it
        // was; a new nick gets an entry of its own.
        auto next = users.add("Host", "h@x");
        // The new nick does not reuse the entry first still holds.
        QVERIFY(next != first);
        QCOMPARE(first->Nick, QByteArray("Viewer"));
        QCOMPARE(first->Address, QByteArray("other@h"));
        QCOMPARE(next->Nick, QByteArray("Host"));
        QCOMPARE(next->Count, 1);
        // Once nobody holds a released entry, a later nick may take its
        // place; it starts afresh.
        users.release(next);
        // Dropping the last holder lets the next add reuse the place.
        next.reset();
        auto later = users.add("Viewer2", QByteArray());
        QCOMPARE(later->Nick, QByteArray("Viewer2"));
        QCOMPARE(later->Address, QByteArray());
        QCOMPARE(later->Count, 1);
        QCOMPARE(users.count(), 1);
    }

    void channelsList()
    {
        TIdIRCChannels channels;
        channels.add("#a");
        channels.add(kChannelIgra);
        channels.add("#b");
        // Adding a name already present in another case removes the old entry and appends one with
        // the new spelling.
        auto readded = channels.add(kChannelIgraUpper); // the old entry goes first, the new one is last
        QCOMPARE(channels.count(), 3);
        QCOMPARE(channels.at(2).Name, kChannelIgraUpper);
        QCOMPARE(channels.find(kChannelIgra), readded);
        // find ignores case and returns the entry with its stored spelling.
        QCOMPARE(channels.find("#A")->Name, QByteArray("#a"));
        QVERIFY(!channels.find("#a2"));
        // A non-ASCII byte never matches a Latin letter.
        QVERIFY(!channels.find("#\xE0")); // а is not A
        // remove also ignores case.
        channels.remove("#B");
        QCOMPARE(channels.count(), 2);
    }

    void sameTextCp1251_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("Latin") << QByteArray("#Game") << QByteArray("#gAME") << true;
        QTest::newRow("Cyrillic") << kChannelIgra << kChannelIgraUpper << true;
        // Each of these rows pairs a byte with its counterpart in the other case of the code page.
        QTest::newRow("Yo") << QByteArray("\xA8") << QByteArray("\xB8") << true;
        QTest::newRow("Ukrainian I") << QByteArray("\xB2\xAF") << QByteArray("\xB3\xBF") << true;
        QTest::newRow("Ya is not ya-with-another-letter") << QByteArray("\xDF") << QByteArray("\xFE") << false;
        QTest::newRow("prefix only") << QByteArray("#Gam") << QByteArray("#Game") << false;
        // Only letters are folded; bytes that differ by the case bit but are not letters stay
        // distinct.
        QTest::newRow("brackets are not letters") << QByteArray("[") << QByteArray("{") << false;
    }
    void sameTextCp1251()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, same);
        QCOMPARE(voreravu::sameTextCp1251(a, b), same);
        // Both orders are checked, so the comparison must be symmetric.
        QCOMPARE(voreravu::sameTextCp1251(b, a), same);
    }

    // No text of a caller or of a received line can start a second command.
    void outgoingTextCutAtLineBreaks()
    {
        Session session;
        session.reach(Joined);
        // Text is cut at its first CR, LF or NUL and the rest is dropped, in targets, texts,
        // channel names and keys alike.
        QVERIFY(session.core.Say("#Game", "@next\r\nQUIT :bye"));
        QVERIFY(session.core.Say("#Game\nQUIT", "@res"));
        QVERIFY(session.core.Say("#Game", withNul("@next\0QUIT")));
        QVERIFY(session.core.Join("#a\rJOIN #b"));
        QVERIFY(session.core.Join("#k", "secret\nPART #k"));
        // An empty key gives a JOIN without a key field.
        QVERIFY(session.core.Join("#n", QByteArray()));
        // SendLine applies the same cut to a whole line.
        QVERIFY(session.core.SendLine("PRIVMSG #Game :x\r\nQUIT"));
        QCOMPARE(session.transport.lines(),
                 (QByteArrayList{"PRIVMSG #Game :@next", "PRIVMSG #Game :@res", "PRIVMSG #Game :@next", "JOIN #a",
                                 "JOIN #k secret", "JOIN #n", "PRIVMSG #Game :x"}));
    }

    // At most four replies in any two seconds; the queries beyond go unanswered.
    void ctcpRepliesRateLimited()
    {
        Session session;
        session.reach(Joined);
        const QByteArray query = ":V!v@h PRIVMSG #Game :\x01VERSION\x01";
        // Six queries 100 ms apart, from 100000 to 100500: the replies at 100000, 100100, 100200
        // and 100300 fill the window, and the last two queries go unanswered.
        for (int i = 0; i < 6; ++i) {
            session.feed({query});
            session.clockMs += 100;
        }
        QCOMPARE(session.transport.written.size(), 4);
        // At 101999 the reply at 100000 is still less than 2000 ms old, so the window is still
        // full.
        session.clockMs = 100000 + 1999; // the first reply is still within the window
        session.feed({query});
        QCOMPARE(session.transport.written.size(), 4);
        // At 102000 the reply at 100000 leaves the window, freeing one place: of the two queries
        // only the first is answered.
        session.clockMs = 100000 + 2000;
        session.feed({query, query});
        QCOMPARE(session.transport.written.size(), 5);
        session.feed({":V!v@h PRIVMSG #Game :\x01" "ACTION x\x01"}); // queries without a reply cost nothing
        // At 102300 the replies at 100100 through 100300 have left; only the one at 102000
        // remains, so this query is answered.
        session.clockMs = 100000 + 2300;
        session.feed({query});
        QCOMPARE(session.transport.written.size(), 6);
    }

    void ctcpTime()
    {
        Session session;
        session.reach(Joined);
        session.feed({":V!v@h PRIVMSG #Game :\x01TIME\x01"});
        // The date follows the system locale's short format and the time is hh:mm:ss, both from
        // the fixed clock.
        const QByteArray expected = "NOTICE V :\x01TIME Local time is "
            + QLocale::system().toString(QDate(2018, 2, 11), QLocale::ShortFormat).toLatin1() + " 19:30:05\x01";
        QCOMPARE(session.transport.lines(), QByteArrayList{expected});
    }

    void notConnected()
    {
        Session session;
        // While disconnected, SendLine and Say return true and write nothing.
        QVERIFY(session.core.SendLine("PRIVMSG #Game :@next")); // dropped without an error
        QVERIFY(session.core.Say("#Game", "@res"));
        QVERIFY(session.transport.written.isEmpty());
        // Received lines are ignored in the Disconnected state, so even PING gets no PONG.
        session.feed({"PING abc", ":Host!h@x PRIVMSG Zevazu40718 :hi"}); // Disconnected: ignored
        QVERIFY(session.transport.written.isEmpty());
        QVERIFY(session.events.isEmpty());
    }

    void disconnectForms()
    {
        Session session;
        session.reach(LoggingOn);
        // Disconnect(false) during logon leaves the state and the transport untouched.
        session.core.Disconnect(false); // not connected yet: nothing happens
        QCOMPARE(session.core.State(), TIdIRCState::LoggingOn);
        QCOMPARE(session.transport.closes, 0);
        session.feed({":irc.test 001 Zevazu40718 :Welcome", ":Zevazu40718!u@h JOIN :#Game"});

        // Disconnect() closes the socket only: the core's close count stays 0, and the state,
        // channels and users are kept.
        session.core.Disconnect(); // below the IRC layer
        QCOMPARE(session.transport.socketCloses, 1);
        QCOMPARE(session.transport.closes, 0);
        QCOMPARE(session.core.State(), TIdIRCState::Connected);
        QCOMPARE(session.core.Channels().count(), 1);
        QCOMPARE(session.core.Users().count(), 1);
        QVERIFY(session.core.Say("#Game", "@next"));
        // The only line written is the MODE from the JOIN fed above; Say returned true but its
        // PRIVMSG went nowhere, and nothing was reopened.
        QCOMPARE(session.transport.lines(), QByteArrayList{"MODE #Game "});
        QVERIFY(session.transport.opened.size() == 1);
    }

    // A write error while a line is handled is passed back, which ends the reading.
    void writeErrors()
    {
        Session session;
        session.reach(Joined);
        session.transport.writeError = QStringLiteral("Connection reset by peer");
        // The failed write makes Say return false and puts the transport's message in lastError.
        QVERIFY(!session.core.Say("#Game", "@next"));
        QCOMPARE(session.core.lastError(), QStringLiteral("Connection reset by peer"));
        // processLine returns false for lines whose handling writes, here a PONG and the MODE
        // after a join.
        QVERIFY(!session.core.processLine("PING abc"));
        QVERIFY(!session.core.processLine(":Zevazu40718!u@h JOIN :#Other"));
        // The joined event is not raised when the MODE write fails.
        QVERIFY(session.events.isEmpty());
    }
};

QTEST_GUILESS_MAIN(IrcProtocolTest)
#include "tst_ircprotocol.moc"

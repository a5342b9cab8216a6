/*
 * Parses and answers IRC lines for a client, writing through an abstract transport. Connect
 * registers with PASS, NICK and USER. processLine splits each received line with splitIrcLine and
 * holds its sender in the user list for the length of the line. It then passes numerics to
 * handleNumeric and commands to handleCommand, which answers PING, tracks the channels and the
 * current nick, and passes CTCP queries to handleCtcp. Every outgoing line goes through sendParts,
 * which cuts it at the first CR, LF or NUL and adds CR LF.
 */
#include "irc/ircprotocol.h"

#include <QByteArrayView>
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace voreravu {

namespace {

// Lower-case forms of the Windows-1251 letters; every other byte maps to itself.
constexpr std::array<unsigned char, 256> makeFoldTable()
{
    // The table starts as the identity, and only ASCII capitals and the listed Cyrillic capitals
    // are changed, so digits, punctuation and lower-case bytes compare exactly.
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c)
        table[size_t(c)] = static_cast<unsigned char>(c + 32);
    // Within this range the lower-case form lies 32 bytes above the capital, the same offset used
    // for Latin letters.
    for (int c = 0xC0; c <= 0xDF; ++c) // А to Я
        table[size_t(c)] = static_cast<unsigned char>(c + 32);
    // Ё, Ђ, Ѓ, Љ, Њ, Ќ, Ћ, Џ, Ў, Ј, Ґ, Є, Ї, І, Ѕ
    const unsigned char upper[] = {0xA8, 0x80, 0x81, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F,
                                   0xA1, 0xA3, 0xA5, 0xAA, 0xAF, 0xB2, 0xBD};
    const unsigned char lower[] = {0xB8, 0x90, 0x83, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F,
                                   0xA2, 0xBC, 0xB4, 0xBA, 0xBF, 0xB3, 0xBE};
    // upper[i] maps to lower[i], so the two arrays must keep the same length and order; lower-case
    // entries are not touched and keep mapping to themselves.
    for (size_t i = 0; i < sizeof upper; ++i)
        table[upper[i]] = lower[i];
    return table;
}

// The table is built at compile time, so sameTextCp1251 needs no run-time initialisation before
// its first lookup.
constexpr std::array<unsigned char, 256> kFoldTable = makeFoldTable();

// Caps both the text after the prefix and the parameter text, so bytes beyond 512 are never
// parsed.
constexpr qsizetype kMaxRestBytes = 512;

bool isNumeric(QByteArrayView command)
{
    // An empty command is not numeric, so a line without a command goes to handleCommand, where it
    // has no effect.
    return !command.isEmpty()
        && std::all_of(command.begin(), command.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The position of the byte in the text, or -1. Parameters are short: a
// plain loop beats a library call per parameter.
qsizetype indexOfByte(QByteArrayView text, char byte)
{
    const char *const data = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (data[i] == byte)
            return i;
    }
    return -1;
}

// The length of the text up to its first CR, LF or NUL.
qsizetype lineBreakIn(QByteArrayView text)
{
    const char *const data = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n' || c == '\0')
            return i;
    }
    return text.size();
}

// Gives the entry's text the bytes, in the memory it already has when
// that is its own and large enough.
void assignBytes(QByteArray &to, QByteArrayView from)
{
    // The bytes can be reused only when the buffer is not shared and is large enough; otherwise a
    // fresh copy is made.
    if (!to.isDetached() || to.capacity() < from.size()) {
        to = from.toByteArray();
        return;
    }
    to.resize(from.size());
    // memcpy is skipped for an empty view, whose data pointer may be null.
    if (!from.isEmpty())
        std::memcpy(to.data(), from.data(), size_t(from.size()));
}

qint64 steadyMs()
{
    using namespace std::chrono;
    // The steady clock is not affected by changes to the wall clock, so rate-limit intervals never
    // go negative.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool sameTextCp1251(QByteArrayView a, QByteArrayView b)
{
    // Folding maps each byte to exactly one byte, so texts of different lengths can never match.
    if (a.size() != b.size())
        return false;
    if (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0)
        return true; // as a rule the same spelling
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Each byte pair is compared after folding; "NICK" and "nick" match, while "nick" and
        // "nicks" were already rejected on length.
        if (kFoldTable[static_cast<unsigned char>(a[i])] != kFoldTable[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

QByteArray cutAtLineBreak(QByteArrayView text)
{
    // Keeps only the bytes before the break: "ab\r\ncd" becomes "ab".
    return text.first(lineBreakIn(text)).toByteArray();
}

IrcLine splitIrcLine(QByteArrayView line)
{
    IrcLine result;
    QByteArrayView rest = line;
    if (rest.startsWith(':')) {
        // One pass finds both the blank after the prefix and the first "!" in it.
        qsizetype blank = -1;
        qsizetype bang = -1;
        const char *const data = rest.data();
        // The scan starts at 1 to skip the colon and stops at the first blank. Only the first "!"
        // before that blank is recorded, stored as an index within the prefix.
        for (qsizetype i = 1; i < rest.size(); ++i) {
            if (data[i] == ' ') {
                blank = i;
                break;
            }
            if (data[i] == '!' && bang < 0)
                bang = i - 1; // within the prefix, which starts after the colon
        }
        // With no blank, the whole line after the colon is the prefix, and the command and
        // parameters are left empty.
        const QByteArrayView prefix = blank < 0 ? rest.sliced(1) : rest.sliced(1, blank - 1);
        rest = blank < 0 ? QByteArrayView() : rest.sliced(blank + 1);
        rest = rest.first(std::min(rest.size(), kMaxRestBytes));
        result.params[0] = prefix;
        // For ":nick!u@h PING", the bang index is 4, so senderNick is "nick" and senderAddress is
        // "u@h". A prefix without "!" leaves senderNick empty.
        if (bang >= 0) {
            result.senderNick = prefix.first(bang);
            result.senderAddress = prefix.sliced(bang + 1);
        } else {
            result.senderAddress = prefix;
        }
    }

    // The command ends at the first blank; with no blank, the whole rest is the command and there
    // are no parameters.
    const qsizetype blank = indexOfByte(rest, ' ');
    QByteArrayView text;
    if (blank < 0) {
        result.command = rest;
    } else {
        result.command = rest.first(blank);
        text = rest.sliced(blank + 1);
        text = text.first(std::min(text.size(), kMaxRestBytes));
    }
    result.params[1] = result.command;
    result.text = text;

    // For "PRIVMSG #c :hi there", slot 2 gets "#c" and slot 3 gets "hi there"; the colon marks a
    // trailing parameter that may contain blanks.
    int slot = 2;
    while (!text.isEmpty()) {
        if (text.startsWith(':')) {
            result.params[size_t(slot)] = text.sliced(1);
            break;
        }
        const qsizetype end = indexOfByte(text, ' ');
        // A parameter with no blank after it is the last one; slot 29 takes all remaining text so
        // nothing is written past the array.
        if (slot == IrcLine::kSlots - 1 || end < 0) {
            // The last slot takes the rest of the text as it stands.
            result.params[size_t(slot)] = text;
            break;
        }
        result.params[size_t(slot++)] = text.first(end);
        text = text.sliced(end + 1);
    }
    return result;
}

std::shared_ptr<TIdIRCUser> TIdIRCUsers::add(QByteArrayView nick, QByteArrayView address)
{
    // The nick lookup ignores case, and a known sender only has its reference count raised.
    if (auto user = find(nick)) {
        if (!address.isEmpty() && address != user->Address)
            user->Address = address.toByteArray();
        ++user->Count;
        return user;
    }
    std::shared_ptr<TIdIRCUser> user;
    // A use count of one means only m_spare holds the entry, so overwriting its texts cannot
    // change an entry that a caller still sees.
    if (m_spare && m_spare.use_count() == 1) {
        // Nobody holds the spare any more: it takes the new nick, in the
        // memory its texts already have when they are not shared.
        user = std::move(m_spare);
        assignBytes(user->Nick, nick);
        assignBytes(user->Address, address);
    } else {
        user = std::make_shared<TIdIRCUser>();
        user->Nick = nick.toByteArray();
        user->Address = address.toByteArray();
    }
    // A reused spare left the list at count 0, so the count is set back to one reference here.
    user->Count = 1;
    m_items.push_back(user);
    return user;
}

void TIdIRCUsers::release(const std::shared_ptr<TIdIRCUser> &user)
{
    if (!user)
        return;
    // Each add must be paired with one release. At zero the entry leaves the list but is kept as
    // the spare, and any earlier spare is dropped.
    --user->Count;
    if (user->Count > 0)
        return;
    const auto it = std::find(m_items.begin(), m_items.end(), user);
    if (it != m_items.end()) {
        m_spare = std::move(*it);
        m_items.erase(it);
    }
}

std::shared_ptr<TIdIRCChannel> TIdIRCChannels::add(QByteArrayView name)
{
    // Removing first keeps one entry per name (ignoring case), so a rejoin moves the channel to
    // the end with Active false.
    remove(name);
    auto channel = std::make_shared<TIdIRCChannel>();
    channel->Name = name.toByteArray();
    m_items.push_back(channel);
    return channel;
}

void TIdIRCChannels::remove(QByteArrayView name)
{
    if (const auto channel = find(name))
        std::erase(m_items, channel);
}

// Defaults to the steady clock and local time; setClock replaces both.
IrcProtocol::IrcProtocol(IrcTransport *transport)
    : m_transport(transport)
    , m_steadyMs(steadyMs)
    , m_localNow([] { return QDateTime::currentDateTime(); })
{
}

IrcProtocol::~IrcProtocol() = default;

void IrcProtocol::setClock(std::function<qint64()> steadyMs, std::function<QDateTime()> localNow)
{
    m_steadyMs = std::move(steadyMs);
    m_localNow = std::move(localNow);
}

bool IrcProtocol::fail(const QString &error)
{
    // Always returns false, so callers can write return fail(...).
    m_lastError = error;
    return false;
}

bool IrcProtocol::Connect()
{
    if (!m_transport)
        return fail(QStringLiteral("IRC Connect Failed"));
    // Reconnecting first forces a full disconnect, which releases the client's own user entry.
    if (m_transport->isOpen())
        Disconnect(true);

    m_channels.clear();
    m_users.clear();
    // The own entry holds one reference until Disconnect, so add/release pairs for lines from the
    // client's own nick never remove it.
    m_ownUser = m_users.add(m_nick, QByteArray());
    m_currentNick = m_nick;
    m_joinsWhileLoggingOn.clear();

    m_state = TIdIRCState::Connecting;
    QString error;
    // If opening fails, the state stays Connecting.
    if (!m_transport->open(m_host, m_port, &error))
        return fail(error);
    m_state = TIdIRCState::LoggingOn;

    const QString failed = QStringLiteral("IRC Connect Failed");
    // The error text from startReading is replaced by the general connect message.
    if (!m_transport->startReading(&error))
        return fail(failed);
    const QByteArray local = m_transport->localAddress();
    // If no earlier welcome has set a server name, the local address fills the server field of
    // USER.
    const QByteArray server = m_serverName.isEmpty() ? local : m_serverName;
    if (!m_password.isEmpty() && !SendLine("PASS " + cutAtLineBreak(m_password)))
        return fail(failed);
    if (!SendLine("NICK " + cutAtLineBreak(m_nick)))
        return fail(failed);
    if (!SendLine("USER " + cutAtLineBreak(m_username) + ' ' + local + ' ' + cutAtLineBreak(server) + " :"
                  + cutAtLineBreak(m_realName)))
        return fail(failed);
    return true;
}

bool IrcProtocol::Join(const QByteArray &channel, const QByteArray &key)
{
    const QByteArray cutChannel = cutAtLineBreak(channel);
    const QByteArray cutKey = cutAtLineBreak(key);
    QByteArray line = "JOIN " + cutChannel;
    if (!cutKey.isEmpty())
        line += ' ' + cutKey;
    // Recorded only while logging on; welcomed() sends the line again unless the channel is active
    // by then.
    if (m_state == TIdIRCState::LoggingOn)
        m_joinsWhileLoggingOn << EarlyJoin{cutChannel, line};
    return SendLine(line);
}

bool IrcProtocol::Say(const QByteArray &target, const QByteArray &text)
{
    return SendLine("PRIVMSG " + cutAtLineBreak(target) + " :" + cutAtLineBreak(text));
}

bool IrcProtocol::SetNick(const QByteArray &nick)
{
    // While connected, the server decides on the new nick; m_currentNick changes only when the
    // NICK echo arrives in handleCommand.
    if (m_transport && m_transport->isOpen())
        return SendLine("NICK " + cutAtLineBreak(nick));
    m_nick = nick;
    return true;
}

void IrcProtocol::Disconnect(bool force)
{
    if (m_state != TIdIRCState::Connected && !force)
        return;
    if (m_ownUser) {
        m_users.release(m_ownUser);
        m_ownUser.reset();
    }
    // Disconnecting lasts only for the close() call; the state is Disconnected once it returns.
    m_state = TIdIRCState::Disconnecting;
    if (m_transport)
        m_transport->close();
    m_state = TIdIRCState::Disconnected;
}

void IrcProtocol::Disconnect()
{
    if (m_transport)
        m_transport->closeSocket();
}

bool IrcProtocol::SendLine(const QByteArray &line)
{
    return sendParts({line});
}

bool IrcProtocol::sendParts(std::initializer_list<QByteArrayView> parts)
{
    // With no open socket the line is dropped but reported as sent, so callers carry on.
    if (!m_transport || !m_transport->isOpen())
        return true;
    qsizetype total = 0;
    for (const QByteArrayView part : parts)
        total += part.size();
    // The line ends at its first CR, LF or NUL, so that nothing in it can
    // start a second command.
    QByteArray bytes(total + 2, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QByteArrayView part : parts) {
        // Each part is copied up to its own first break, and a break ends the whole line: {"PONG
        // :", "a\nb"} sends "PONG :a\r\n".
        const qsizetype length = lineBreakIn(part);
        if (length > 0)
            std::memcpy(out, part.data(), size_t(length));
        out += length;
        if (length < part.size())
            break;
    }
    *out++ = '\r';
    *out++ = '\n';
    // The buffer was sized for every part plus CR LF; truncating drops the unused tail left when a
    // part was cut.
    bytes.truncate(out - bytes.constData());
    QString error;
    if (!m_transport->write(bytes, &error))
        return fail(error);
    return true;
}

bool IrcProtocol::processLine(const QByteArray &line)
{
    // Lines received after a disconnect, and empty lines, are treated as handled.
    if (m_state == TIdIRCState::Disconnected || line.isEmpty())
        return true;
    const IrcLine parsed = splitIrcLine(line);
    // Held for the whole line, so the entry outlives anything the events do
    // to the list.
    const std::shared_ptr<TIdIRCUser> sender = m_users.add(parsed.senderNick, parsed.senderAddress);
    const bool ok = isNumeric(parsed.command) ? handleNumeric(parsed) : handleCommand(parsed, sender);
    // The release matches the add above; a one-time sender's entry becomes the spare and is reused
    // for the next new sender.
    m_users.release(sender);
    return ok;
}

bool IrcProtocol::handleNumeric(const IrcLine &line)
{
    // Numerics longer than three digits are ignored, which keeps the number between 0 and 999.
    if (line.command.size() > 3)
        return true;
    int number = 0;
    for (const char digit : line.command)
        number = number * 10 + (digit - '0');
    // Replies 1 to 4 store their sender as the server name. Each of them, and 375, switches the
    // state to Connected.
    if (number >= 1 && number <= 4) {
        m_serverName = line.senderAddress.toByteArray();
        return welcomed();
    } else if (number == 375) {
        return welcomed();
    } else if ((number == 431 || number == 432 || number == 433) && m_state == TIdIRCState::LoggingOn) {
        return nickFallback();
    }
    return true;
}

bool IrcProtocol::welcomed()
{
    // Every welcome numeric calls this function, but only the first one finds early joins: the
    // exchange below empties the list.
    m_state = TIdIRCState::Connected;
    // A server that already holds the client in the channel ignores the
    // second JOIN.
    const QList<EarlyJoin> joins = std::exchange(m_joinsWhileLoggingOn, {});
    for (const EarlyJoin &join : joins) {
        const std::shared_ptr<TIdIRCChannel> channel = m_channels.find(join.channel);
        // A channel already active (its JOIN echo has arrived) is not joined again.
        if (channel && channel->Active)
            continue;
        if (!SendLine(join.line))
            return false;
    }
    return true;
}

bool IrcProtocol::nickFallback()
{
    // A second nick equal to the first is no second chance.
    if (m_currentNick == m_nick && m_currentNick != m_altNick)
        m_currentNick = m_altNick;
    else if (m_currentNick == m_altNick)
        m_currentNick.clear();
    // With nick "a" and alt "b", the first refusal tries "b" and the second clears the nick and
    // disconnects. If alt equals nick, the first refusal already disconnects.
    if (!m_currentNick.isEmpty())
        return SendLine("NICK " + m_currentNick);
    // Forced, because the state is still LoggingOn and a normal Disconnect would do nothing.
    Disconnect(true);
    return true;
}

bool IrcProtocol::handleCommand(const IrcLine &line, const std::shared_ptr<TIdIRCUser> &sender)
{
    const QByteArrayView command = line.command;
    const QByteArrayView target = line.params[2];
    // A sender nick is empty for a server prefix, which is never the client itself.
    const bool fromSelf = !line.senderNick.isEmpty() && line.senderNick == m_currentNick;

    if (command == "PING")
        return sendParts({"PONG :", line.params[2]});
    if (command == "PRIVMSG") {
        const QByteArrayView content = line.params[3];
        // A leading 0x01 marks a CTCP query, which is answered by handleCtcp instead of raising a
        // message event.
        if (content.startsWith('\x01'))
            return handleCtcp(line);
        const std::shared_ptr<TIdIRCChannel> channel = m_channels.find(target);
        // The channel pointer is null when the target is not a known channel, for example a
        // message sent to the client's nick.
        if (m_onMessage)
            m_onMessage(*sender, channel.get(), content.toByteArray());
        return true;
    }
    if (command == "JOIN") {
        // Only the echo of the client's own JOIN changes the channel list.
        if (!fromSelf)
            return true;
        const std::shared_ptr<TIdIRCChannel> channel = m_channels.add(target);
        channel->Active = true;
        // Asks the server for the new channel's modes; if that write fails, the joined event is
        // not raised.
        if (!sendParts({"MODE ", target, " "}))
            return false;
        if (m_onJoined)
            m_onJoined(*channel);
        return true;
    }
    if (command == "PART") {
        if (fromSelf)
            m_channels.remove(target);
        return true;
    }
    if (command == "KICK") {
        // The kicked nick in slot 3 is compared with the current nick case-sensitively.
        if (!line.params[3].isEmpty() && line.params[3] == m_currentNick)
            m_channels.remove(target);
        return true;
    }
    if (command == "NICK") {
        if (fromSelf)
            m_currentNick = target.toByteArray();
        return true;
    }
    // NOTICE, MODE, QUIT, INVITE, KILL, WALLOPS, TOPIC and everything unknown
    // (the lookup is case-sensitive) have no effect.
    return true;
}

bool IrcProtocol::handleCtcp(const IrcLine &line)
{
    // text: 0x01 command [' ' argument] 0x01
    const QByteArrayView text = line.params[3];
    // For "\x01PING 123\x01" (10 bytes, blank at 5), command is sliced(1, 4) = "PING" and argument
    // is sliced(6, 3) = "123". Without a blank, both 0x01 marks are trimmed from the command.
    const qsizetype blank = text.indexOf(' ');
    QByteArrayView command;
    QByteArrayView argument;
    if (blank >= 0) {
        command = text.sliced(1, blank - 1);
        argument = text.sliced(blank + 1, std::max<qsizetype>(0, text.size() - blank - 2));
    } else {
        command = text.sliced(1, std::max<qsizetype>(0, text.size() - 2));
    }

    QByteArray reply;
    if (command == "PING") {
        reply = argument.toByteArray();
        // Any 0x01 in the echoed argument is removed so it cannot close the reply's CTCP frame
        // early.
        reply.replace('\x01', QByteArray());
    } else if (command == "FINGER") {
        reply = m_replies.Finger;
    } else if (command == "USERINFO") {
        reply = m_replies.UserInfo;
    } else if (command == "VERSION") {
        reply = m_replies.Version;
    } else if (command == "CLIENTINFO") {
        reply = m_replies.ClientInfo;
    } else if (command == "TIME") {
        const QDateTime now = m_localNow();
        reply = "Local time is "
              + (QLocale::system().toString(now.date(), QLocale::ShortFormat) + u' '
                 + now.time().toString(QStringLiteral("HH:mm:ss"))).toLatin1();
    } else {
        return true; // ACTION, SOUND, ERROR, DCC and unknown queries get no reply
    }

    const QByteArray nick = cutAtLineBreak(line.senderNick);
    // A query without a sender nick has no one to answer, and it does not count toward the rate
    // limit.
    if (nick.isEmpty())
        return true;

    // Rate limit: the times of the last replies, oldest first.
    const qint64 now = m_steadyMs();
    // Once four replies are stored, a query within 2000 ms of the oldest is dropped and not
    // recorded. With replies at 0, 100, 200 and 300, a query at 1500 is dropped; one at 2100
    // shifts out the oldest, leaving 100, 200, 300, 2100.
    if (m_ctcpCount == kCtcpBurst) {
        if (now - m_ctcpTimes[0] < kCtcpWindowMs)
            return true;
        std::rotate(m_ctcpTimes.begin(), m_ctcpTimes.begin() + 1, m_ctcpTimes.end());
        --m_ctcpCount;
    }
    m_ctcpTimes[size_t(m_ctcpCount++)] = now;

    // The reply echoes the query's command between 0x01 marks, and cutting the reply keeps it on
    // one line; an empty reply still sends the command followed by a blank.
    return SendLine("NOTICE " + nick + " :\x01" + command.toByteArray() + ' ' + cutAtLineBreak(reply) + '\x01');
}

} // namespace voreravu

#include "irc/ircprotocol.h"

#include <QByteArrayView>
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <utility>

namespace voreravu {

namespace {

// Lower-case forms of the Windows-1251 letters; every other byte maps to itself.
constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c)
        table[size_t(c)] = static_cast<unsigned char>(c + 32);
    for (int c = 0xC0; c <= 0xDF; ++c) // А to Я
        table[size_t(c)] = static_cast<unsigned char>(c + 32);
    // Ё, Ђ, Ѓ, Љ, Њ, Ќ, Ћ, Џ, Ў, Ј, Ґ, Є, Ї, І, Ѕ
    const unsigned char upper[] = {0xA8, 0x80, 0x81, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F,
                                   0xA1, 0xA3, 0xA5, 0xAA, 0xAF, 0xB2, 0xBD};
    const unsigned char lower[] = {0xB8, 0x90, 0x83, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F,
                                   0xA2, 0xBC, 0xB4, 0xBA, 0xBF, 0xB3, 0xBE};
    for (size_t i = 0; i < sizeof upper; ++i)
        table[upper[i]] = lower[i];
    return table;
}

constexpr std::array<unsigned char, 256> FoldTable = MakeFoldTable();

constexpr qsizetype MaxRestBytes = 512;

bool IsNumeric(QByteArrayView command)
{
    return !command.isEmpty()
        && std::all_of(command.begin(), command.end(), [](char c) { return c >= '0' && c <= '9'; });
}

qint64 SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool SameTextCp1251(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldTable[static_cast<unsigned char>(a[i])] != FoldTable[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

QByteArray CutAtLineBreak(QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\0')
            return text.first(i).toByteArray();
    }
    return text.toByteArray();
}

IrcLine SplitIrcLine(QByteArrayView line)
{
    IrcLine result;
    QByteArrayView rest = line;
    if (rest.startsWith(':')) {
        const qsizetype blank = rest.indexOf(' ');
        const QByteArrayView prefix = blank < 0 ? rest.sliced(1) : rest.sliced(1, blank - 1);
        rest = blank < 0 ? QByteArrayView() : rest.sliced(blank + 1);
        rest = rest.first(std::min(rest.size(), MaxRestBytes));
        result.Params[0] = prefix;
        const qsizetype bang = prefix.indexOf('!');
        if (bang >= 0) {
            result.SenderNick = prefix.first(bang);
            result.SenderAddress = prefix.sliced(bang + 1);
        } else {
            result.SenderAddress = prefix;
        }
    }

    const qsizetype blank = rest.indexOf(' ');
    QByteArrayView text;
    if (blank < 0) {
        result.Command = rest;
    } else {
        result.Command = rest.first(blank);
        text = rest.sliced(blank + 1);
        text = text.first(std::min(text.size(), MaxRestBytes));
    }
    result.Params[1] = result.Command;
    result.Text = text;

    int slot = 2;
    while (!text.isEmpty()) {
        if (text.startsWith(':')) {
            result.Params[size_t(slot)] = text.sliced(1);
            break;
        }
        const qsizetype end = text.indexOf(' ');
        if (slot == IrcLine::Slots - 1 || end < 0) {
            // The last slot takes the rest of the text as it stands.
            result.Params[size_t(slot)] = text;
            break;
        }
        result.Params[size_t(slot++)] = text.first(end);
        text = text.sliced(end + 1);
    }
    return result;
}

std::shared_ptr<TIdIRCUser> TIdIRCUsers::Add(QByteArrayView nick, QByteArrayView address)
{
    if (auto user = Find(nick)) {
        if (!address.isEmpty() && address != user->Address)
            user->Address = address.toByteArray();
        ++user->Count;
        return user;
    }
    auto user = std::make_shared<TIdIRCUser>();
    user->Nick = nick.toByteArray();
    user->Address = address.toByteArray();
    user->Count = 1;
    m_items.push_back(user);
    return user;
}

void TIdIRCUsers::Release(const std::shared_ptr<TIdIRCUser> &user)
{
    if (!user)
        return;
    --user->Count;
    if (user->Count > 0)
        return;
    const auto it = std::find(m_items.begin(), m_items.end(), user);
    if (it != m_items.end())
        m_items.erase(it);
}

std::shared_ptr<TIdIRCChannel> TIdIRCChannels::Add(QByteArrayView name)
{
    Remove(name);
    auto channel = std::make_shared<TIdIRCChannel>();
    channel->Name = name.toByteArray();
    m_items.push_back(channel);
    return channel;
}

void TIdIRCChannels::Remove(QByteArrayView name)
{
    if (const auto channel = Find(name))
        std::erase(m_items, channel);
}

IrcProtocol::IrcProtocol(IrcTransport *transport)
    : m_transport(transport)
    , m_steadyMs(SteadyMs)
    , m_localNow([] { return QDateTime::currentDateTime(); })
{
}

IrcProtocol::~IrcProtocol() = default;

void IrcProtocol::SetClock(std::function<qint64()> steadyMs, std::function<QDateTime()> localNow)
{
    m_steadyMs = std::move(steadyMs);
    m_localNow = std::move(localNow);
}

bool IrcProtocol::Fail(const QString &error)
{
    m_lastError = error;
    return false;
}

bool IrcProtocol::Connect()
{
    if (!m_transport)
        return Fail(QStringLiteral("IRC Connect Failed"));
    if (m_transport->IsOpen())
        Disconnect(true);

    m_channels.Clear();
    m_users.Clear();
    m_ownUser = m_users.Add(m_nick, QByteArray());
    m_currentNick = m_nick;
    m_joinsWhileLoggingOn.clear();
    m_nickRefused = false;

    m_state = TIdIRCState::Connecting;
    QString error;
    if (!m_transport->Open(m_host, m_port, &error))
        return Fail(error);
    m_state = TIdIRCState::LoggingOn;

    const QString failed = QStringLiteral("IRC Connect Failed");
    if (!m_transport->StartReading(&error))
        return Fail(failed);
    const QByteArray local = m_transport->LocalAddress();
    const QByteArray server = m_serverName.isEmpty() ? local : m_serverName;
    if (!m_password.isEmpty() && !SendLine("PASS " + CutAtLineBreak(m_password)))
        return Fail(failed);
    if (!SendLine("NICK " + CutAtLineBreak(m_nick)))
        return Fail(failed);
    if (!SendLine("USER " + CutAtLineBreak(m_username) + ' ' + local + ' ' + CutAtLineBreak(server) + " :"
                  + CutAtLineBreak(m_realName)))
        return Fail(failed);
    return true;
}

bool IrcProtocol::Join(const QByteArray &channel, const QByteArray &key)
{
    const QByteArray cutKey = CutAtLineBreak(key);
    QByteArray line = "JOIN " + CutAtLineBreak(channel);
    if (!cutKey.isEmpty())
        line += ' ' + cutKey;
    if (m_state == TIdIRCState::LoggingOn)
        m_joinsWhileLoggingOn << line;
    return SendLine(line);
}

bool IrcProtocol::Say(const QByteArray &target, const QByteArray &text)
{
    return SendLine("PRIVMSG " + CutAtLineBreak(target) + " :" + CutAtLineBreak(text));
}

bool IrcProtocol::SetNick(const QByteArray &nick)
{
    if (m_transport && m_transport->IsOpen())
        return SendLine("NICK " + CutAtLineBreak(nick));
    m_nick = nick;
    return true;
}

void IrcProtocol::Disconnect(bool force)
{
    if (m_state != TIdIRCState::Connected && !force)
        return;
    if (m_ownUser) {
        m_users.Release(m_ownUser);
        m_ownUser.reset();
    }
    m_state = TIdIRCState::Disconnecting;
    if (m_transport)
        m_transport->Close();
    m_state = TIdIRCState::Disconnected;
}

void IrcProtocol::Disconnect()
{
    if (m_transport)
        m_transport->CloseSocket();
}

bool IrcProtocol::SendLine(const QByteArray &line)
{
    if (!m_transport || !m_transport->IsOpen())
        return true;
    QString error;
    if (!m_transport->Write(CutAtLineBreak(line) + "\r\n", &error))
        return Fail(error);
    return true;
}

bool IrcProtocol::ProcessLine(const QByteArray &line)
{
    if (m_state == TIdIRCState::Disconnected || line.isEmpty())
        return true;
    const IrcLine parsed = SplitIrcLine(line);
    // Held for the whole line, so the entry outlives anything the events do
    // to the list.
    const std::shared_ptr<TIdIRCUser> sender = m_users.Add(parsed.SenderNick, parsed.SenderAddress);
    const bool ok = IsNumeric(parsed.Command) ? HandleNumeric(parsed) : HandleCommand(parsed, sender);
    m_users.Release(sender);
    return ok;
}

bool IrcProtocol::HandleNumeric(const IrcLine &line)
{
    if (line.Command.size() > 3)
        return true;
    int number = 0;
    for (const char digit : line.Command)
        number = number * 10 + (digit - '0');
    if (number >= 1 && number <= 4) {
        m_serverName = line.SenderAddress.toByteArray();
        return Welcomed();
    } else if (number == 375) {
        return Welcomed();
    } else if ((number == 431 || number == 432 || number == 433) && m_state == TIdIRCState::LoggingOn) {
        return NickFallback();
    }
    return true;
}

bool IrcProtocol::Welcomed()
{
    m_state = TIdIRCState::Connected;
    const QList<QByteArray> joins = std::exchange(m_joinsWhileLoggingOn, {});
    if (!m_nickRefused)
        return true;
    m_nickRefused = false;
    for (const QByteArray &join : joins) {
        if (!SendLine(join))
            return false;
    }
    return true;
}

bool IrcProtocol::NickFallback()
{
    m_nickRefused = true;
    // A second nick equal to the first is no second chance.
    if (m_currentNick == m_nick && m_currentNick != m_altNick)
        m_currentNick = m_altNick;
    else if (m_currentNick == m_altNick)
        m_currentNick.clear();
    if (!m_currentNick.isEmpty())
        return SendLine("NICK " + m_currentNick);
    Disconnect(true);
    return true;
}

bool IrcProtocol::HandleCommand(const IrcLine &line, const std::shared_ptr<TIdIRCUser> &sender)
{
    const QByteArrayView command = line.Command;
    const QByteArrayView target = line.Params[2];
    // A sender nick is empty for a server prefix, which is never the client itself.
    const bool fromSelf = !line.SenderNick.isEmpty() && line.SenderNick == m_currentNick;

    if (command == "PING")
        return SendLine(QByteArray("PONG :").append(line.Params[2]));
    if (command == "PRIVMSG") {
        const QByteArrayView content = line.Params[3];
        if (content.startsWith('\x01'))
            return HandleCtcp(line);
        const std::shared_ptr<TIdIRCChannel> channel = m_channels.Find(target);
        if (m_onMessage)
            m_onMessage(*sender, channel.get(), content.toByteArray());
        return true;
    }
    if (command == "JOIN") {
        if (!fromSelf)
            return true;
        const std::shared_ptr<TIdIRCChannel> channel = m_channels.Add(target);
        channel->Active = true;
        if (!SendLine(QByteArray("MODE ").append(target).append(' ')))
            return false;
        if (m_onJoined)
            m_onJoined(*channel);
        return true;
    }
    if (command == "PART") {
        if (fromSelf)
            m_channels.Remove(target);
        return true;
    }
    if (command == "KICK") {
        if (!line.Params[3].isEmpty() && line.Params[3] == m_currentNick)
            m_channels.Remove(target);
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

bool IrcProtocol::HandleCtcp(const IrcLine &line)
{
    // text: 0x01 command [' ' argument] 0x01
    const QByteArrayView text = line.Params[3];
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

    const QByteArray nick = CutAtLineBreak(line.SenderNick);
    if (nick.isEmpty())
        return true;

    // Rate limit: the times of the last replies, oldest first.
    const qint64 now = m_steadyMs();
    if (m_ctcpCount == CtcpBurst) {
        if (now - m_ctcpTimes[0] < CtcpWindowMs)
            return true;
        std::rotate(m_ctcpTimes.begin(), m_ctcpTimes.begin() + 1, m_ctcpTimes.end());
        --m_ctcpCount;
    }
    m_ctcpTimes[size_t(m_ctcpCount++)] = now;

    return SendLine("NOTICE " + nick + " :\x01" + command.toByteArray() + ' ' + CutAtLineBreak(reply) + '\x01');
}

} // namespace voreravu

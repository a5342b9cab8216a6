#pragma once

// The protocol core of the IRC client: everything the client does with the
// lines it receives and sends, with no socket and no thread. A transport
// (the socket layer in ircsocket.h, or a recording fake in the tests) carries
// the lines; this class decides what they mean.
//
// Every text here is a byte string (QByteArray) exactly as it travels on the
// wire: Windows-1251 in this system. Nothing is decoded or re-encoded; the
// caller converts at its own boundary.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace voreravu {

// Compares two byte strings ignoring letter case by the Windows-1251 rules
// (Latin and Cyrillic letters, Ё/ё and the other Cyrillic extras).
bool sameTextCp1251(QByteArrayView a, QByteArrayView b);

// Cuts the text at its first CR, LF or NUL, so that it cannot end the line
// it is written into and start another command.
QByteArray cutAtLineBreak(QByteArrayView text);

// One received line split into the client's parameter table. Every field
// is a view into the line's own bytes, valid while the line lives.
//
//   <message> ::= [':' <prefix> <SPACE>] <command> <params>
//   <params>  ::= <SPACE> [':' <trailing> | <middle> <params>]
//
// Slot 0 holds the prefix without its colon, slot 1 the command, slots 2 to
// 29 the parameters in order. A line with more than 28 parameters keeps the
// first 27 in slots 2 to 28, and slot 29 holds the rest of the text from the
// 28th parameter on, unsplit; nothing is ever written past slot 29.
struct IrcLine {
    static constexpr int kSlots = 30;
    std::array<QByteArrayView, kSlots> params;
    QByteArrayView senderNick;    // text before the first "!" of the prefix; empty for a server
    QByteArrayView senderAddress; // text after that "!", or the whole prefix when it has none
    QByteArrayView command;
    QByteArrayView text;          // the whole text after the command (at most 512 bytes)
};

// Splits one line (without its line end). Reads nothing beyond the given bytes.
IrcLine splitIrcLine(QByteArrayView line);

// Client states, in this order.
enum class TIdIRCState { Disconnecting, Disconnected, Connecting, LoggingOn, Connected };

// The texts of the CTCP replies.
struct TIdIRCReplies {
    QByteArray Finger;
    QByteArray Version;
    QByteArray UserInfo;
    QByteArray ClientInfo;
};

struct TIdIRCUser {
    QByteArray Nick;
    QByteArray Address; // user name and host: the part of a prefix after its "!"
    int Count = 0;      // references held on the entry
};

struct TIdIRCChannel {
    QByteArray Name;    // as the server echoed it in the JOIN
    bool Active = false;
};

// An ordered list of shared entries, looked up by a name that ignores case
// (Windows-1251 rules). The entries stay alive while someone holds them,
// also after they have left the list.
template <typename Entry, QByteArray Entry::*Key>
class TIdIRCList
{
public:
    std::shared_ptr<Entry> find(QByteArrayView name) const
    {
        for (const auto &entry : m_items) {
            if (sameTextCp1251((*entry).*Key, name))
                return entry;
        }
        return nullptr;
    }
    int count() const { return int(m_items.size()); }
    const Entry &at(int index) const { return *m_items.at(size_t(index)); }
    void clear() { m_items.clear(); }

protected:
    std::vector<std::shared_ptr<Entry>> m_items;
};

// The users the client knows, reference counted.
class TIdIRCUsers : public TIdIRCList<TIdIRCUser, &TIdIRCUser::Nick>
{
public:
    // Returns the present entry (replacing its address by a different
    // non-empty one) with one more reference, or a new entry with count 1.
    std::shared_ptr<TIdIRCUser> add(QByteArrayView nick, QByteArrayView address);
    // Counts one reference down; the entry leaves the list at zero.
    void release(const std::shared_ptr<TIdIRCUser> &user);

private:
    // The last entry that left the list, kept for the next new one: most
    // lines come from a sender that is added for the line and released
    // after it.
    std::shared_ptr<TIdIRCUser> m_spare;
};

// The channels the client is in, in the order it joined them.
class TIdIRCChannels : public TIdIRCList<TIdIRCChannel, &TIdIRCChannel::Name>
{
public:
    // Adds a new entry at the end; an entry of the same name goes first.
    std::shared_ptr<TIdIRCChannel> add(QByteArrayView name);
    void remove(QByteArrayView name);
};

// What the protocol core needs from a connection. Every call comes from the
// thread that owns the core.
class IrcTransport
{
public:
    virtual ~IrcTransport() = default;
    // Opens the TCP connection. On failure returns false and the error text.
    virtual bool open(const QString &host, quint16 port, QString *error) = 0;
    // Starts delivering received lines to IrcProtocol::processLine.
    virtual bool startReading(QString *error) = 0;
    // True while the socket is open for writing.
    virtual bool isOpen() const = 0;
    // Writes the bytes in one piece. On failure returns false and the error
    // text; an error saying the connection is gone, or a write that could
    // not finish, closes the socket first.
    virtual bool write(const QByteArray &bytes, QString *error) = 0;
    // The local machine's IPv4 address in dotted form.
    virtual QByteArray localAddress() = 0;
    // Tells the reading side to stop (without waiting for it) and closes the socket.
    virtual void close() = 0;
    // Closes the socket only; the reading side ends when its next read fails.
    virtual void closeSocket() = 0;
};

class IrcProtocol
{
public:
    // Events; called synchronously on the owning thread. The references stay
    // valid for the length of the call.
    using MessageHandler = std::function<void(const TIdIRCUser &AUser, const TIdIRCChannel *AChannel,
                                              const QByteArray &Content)>;
    using JoinedHandler = std::function<void(const TIdIRCChannel &AChannel)>;

    explicit IrcProtocol(IrcTransport *transport = nullptr);
    virtual ~IrcProtocol();
    IrcProtocol(const IrcProtocol &) = delete;
    IrcProtocol &operator=(const IrcProtocol &) = delete;

    // Properties; setting one only stores it.
    const QString &Host() const { return m_host; }
    void SetHost(const QString &host) { m_host = host; }
    quint16 Port() const { return m_port; }
    void SetPort(quint16 port) { m_port = port; }
    const QByteArray &Password() const { return m_password; }
    void SetPassword(const QByteArray &password) { m_password = password; }
    const QByteArray &Nick() const { return m_nick; }
    const QByteArray &AltNick() const { return m_altNick; }
    void SetAltNick(const QByteArray &nick) { m_altNick = nick; }
    const QByteArray &Username() const { return m_username; }
    void SetUsername(const QByteArray &name) { m_username = name; }
    const QByteArray &RealName() const { return m_realName; }
    void SetRealName(const QByteArray &name) { m_realName = name; }
    const TIdIRCReplies &Replies() const { return m_replies; }
    void SetReplies(const TIdIRCReplies &replies) { m_replies = replies; }

    const QByteArray &CurrentNick() const { return m_currentNick; }
    const QByteArray &ServerName() const { return m_serverName; }
    const TIdIRCChannels &Channels() const { return m_channels; }
    const TIdIRCUsers &Users() const { return m_users; }
    TIdIRCState State() const { return m_state; }
    // True while the socket is open for writing (whatever the state).
    bool socketOpen() const { return m_transport && m_transport->isOpen(); }
    // The text of the last failed operation.
    const QString &lastError() const { return m_lastError; }

    // Operations. Those that can fail return false and leave the reason in
    // lastError().
    bool Connect();
    // Sends JOIN at once. A server that has not finished the registration
    // refuses a JOIN (451, or after a refused nick), and some finish it only
    // a while after USER; so a join asked for while logging on is sent again
    // at the welcome unless the channel has been joined by then.
    bool Join(const QByteArray &channel, const QByteArray &key = QByteArray());
    bool Say(const QByteArray &target, const QByteArray &text);
    // While connected sends NICK and leaves Nick unchanged; otherwise stores Nick.
    bool SetNick(const QByteArray &nick);
    // Closes the IRC connection; does nothing unless connected or forced.
    void Disconnect(bool force);
    // Closes the socket at once, below the IRC layer: no state change, no
    // event, the lists untouched.
    void Disconnect();
    // Writes the line and CR LF when the socket is open; drops it otherwise.
    // The line is cut at its first CR, LF or NUL.
    bool SendLine(const QByteArray &line);

    // Handles one received line (without its line end). Returns false when
    // handling it failed (a write error), which ends the reading.
    bool processLine(const QByteArray &line);

    void setMessageHandler(MessageHandler handler) { m_onMessage = std::move(handler); }
    void setJoinedHandler(JoinedHandler handler) { m_onJoined = std::move(handler); }

    // The clock of the CTCP rate limit (milliseconds, never going back) and
    // of the TIME reply; tests pass their own.
    void setClock(std::function<qint64()> steadyMs, std::function<QDateTime()> localNow);

    // At most this many CTCP replies within kCtcpWindowMs; further queries
    // go unanswered.
    static constexpr int kCtcpBurst = 4;
    static constexpr qint64 kCtcpWindowMs = 2000;

protected:
    void setTransport(IrcTransport *transport) { m_transport = transport; }

private:
    bool handleNumeric(const IrcLine &line);
    bool handleCommand(const IrcLine &line, const std::shared_ptr<TIdIRCUser> &sender);
    bool handleCtcp(const IrcLine &line);
    bool nickFallback();
    bool welcomed();
    bool fail(const QString &error);
    // Writes the parts as one line, cut at its first CR, LF or NUL, and CR LF.
    bool sendParts(std::initializer_list<QByteArrayView> parts);

    IrcTransport *m_transport = nullptr;

    QString m_host;
    quint16 m_port = 6667;
    QByteArray m_password;
    QByteArray m_nick;
    QByteArray m_altNick;
    QByteArray m_username;
    QByteArray m_realName;
    TIdIRCReplies m_replies;

    QByteArray m_currentNick;
    QByteArray m_serverName;
    TIdIRCChannels m_channels;
    TIdIRCUsers m_users;
    std::shared_ptr<TIdIRCUser> m_ownUser; // the entry Connect holds until Disconnect
    TIdIRCState m_state = TIdIRCState::Disconnected;
    QString m_lastError;

    MessageHandler m_onMessage;
    JoinedHandler m_onJoined;
    std::function<qint64()> m_steadyMs;
    std::function<QDateTime()> m_localNow;
    std::array<qint64, kCtcpBurst> m_ctcpTimes{}; // times of the last replies, oldest first
    int m_ctcpCount = 0;
    struct EarlyJoin {
        QByteArray channel;
        QByteArray line;
    };
    QList<EarlyJoin> m_joinsWhileLoggingOn; // JOINs sent before the welcome
};

} // namespace voreravu

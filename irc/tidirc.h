#pragma once

// TIdIRC: the client side of one IRC connection, as the main window owns it
// (IdIRC1). The rules live in IrcProtocol (ircprotocol.h); this class adds
// the TCP socket with its reading thread (ircsocket.h) and raises the events
// as Qt signals.
//
// Use, all on the thread that created the object (the user-interface thread):
//   IdIRC1->SetHost(...); SetPort(6667); SetPassword(...); SetNick(...);
//   SetAltNick("ZavozOdev"); SetUsername("vovezi_banned"); SetRealName(...);
//   SetReplies({Finger, Version, UserInfo, ClientInfo});
//   if (!IdIRC1->Connect()) ... lastError() holds the reason;
//   IdIRC1->Join(channel); IdIRC1->Say(channel, text);
//   IdIRC1->Disconnect();        // closing the window: the socket only
//
// Texts are byte strings exactly as on the wire (Windows-1251 in this
// system); convert with FromCp1251 / ToCp1251 on the caller's side.
//
// Events are Qt signals, emitted on the user-interface thread while the
// received line is handled, one line at a time in arrival order. Connect
// them directly (the default for an object on the same thread): the
// references they carry are valid only during the call. AChannel is null
// for a message sent privately to the client.
//
// Connect (name lookup and TCP connect) and a write that the server does
// not take at once wait under Wait::run (core/wait.h): the windows keep
// repainting, no received line is handled meanwhile, and closing the window
// that owns the client (its QObject parent) cancels the step, which then
// fails. Connect gives up after connectTimeout(), a write after
// sendTimeout(); a write that did not finish closes the socket. Destroying
// the object (or the application's aboutToQuit) stops the reading thread
// wherever it is and waits for it.

#include "irc/ircprotocol.h"

#include <QObject>

#include <memory>

namespace voreravu {

class IrcSocketTransport;

class TIdIRC : public QObject, public IrcProtocol
{
    Q_OBJECT
public:
    explicit TIdIRC(QObject *parent = nullptr);
    ~TIdIRC() override;

    // The whole of name lookup and TCP connect ends within this time (15 s).
    int connectTimeout() const;
    void setConnectTimeout(int milliseconds);
    // A write that the server does not take within this time (15 s) fails
    // the call, and the connection counts as lost.
    // Sends "PING :token"; any line the server sends after it shows that the
    // connection lives.
    bool Ping(const QByteArray &token);

    int sendTimeout() const;
    void setSendTimeout(int milliseconds);

Q_SIGNALS:
    // Every PRIVMSG whose text does not begin with the byte 0x01.
    void OnMessage(voreravu::TIdIRC *Sender, const voreravu::TIdIRCUser &AUser,
                   const voreravu::TIdIRCChannel *AChannel, const QByteArray &Content);
    // The server echoed the client's own JOIN; AChannel is the new Channels entry.
    void OnJoined(voreravu::TIdIRC *Sender, const voreravu::TIdIRCChannel &AChannel);
    // A line arrived from the server (before it is handled): the connection
    // is alive.
    void OnReceived(voreravu::TIdIRC *Sender);
    // The connection ended without Disconnect(bool) ending it: the server
    // closed it, a write failed or timed out, a socket error, or
    // Disconnect() shut the socket. Told after the connection's last line.
    void OnDisconnected(voreravu::TIdIRC *Sender);

private:
    // The events go out as the signals above only.
    using IrcProtocol::setJoinedHandler;
    using IrcProtocol::setMessageHandler;

    void stopReading();

    std::unique_ptr<IrcSocketTransport> m_socket;
};

} // namespace voreravu

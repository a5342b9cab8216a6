#pragma once

// What the live and soak benchmarks share: an IRC server (ngircd) on
// 127.0.0.1:6667, where the live view always connects; a content server on
// 127.0.0.1 that answers from memory, fetched through the program's own
// fetcher; a plain IRC client on a blocking socket for the host and for the
// floor; and the live view in a shown window, connected and revealed.

#include "core/random.h"
#include "core/services.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace voreravu {
class LiveView;
class TIdIRC;
class TimerStep;
}

namespace voreravu::bench {

inline constexpr quint16 kIrcPort = 6667; // the live view's, fixed in it
inline const QByteArray kIrcPassword = "51862093";
inline const QByteArray kChannel = "#zozaza";

// CLOCK_MONOTONIC in nanoseconds: one clock for every thread of the process.
qint64 monotonicNs();

// The process's resident memory in bytes (/proc/self/statm).
qint64 residentBytes();

// ngircd in the foreground on 127.0.0.1:6667 with a generated configuration
// (the password, nicks up to 16 characters, no penalty throttling, the game
// channel predefined), in a temporary folder; stopped by the destructor.
class IrcServer
{
public:
    ~IrcServer();
    // Fails when ngircd is missing, when something already answers on the
    // port, or when the server does not come up.
    bool start(QString *error);
    void stop();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// An HTTP server on 127.0.0.1 (a free port) that answers GET requests from
// the bodies it was given, one connection at a time, on a thread of its own.
// Everything is given before start(); it counts the requests per path.
class MemoryContentServer
{
public:
    ~MemoryContentServer();
    void serve(const QString &path, const QByteArray &body);
    // Every file below the folder, by its path relative to the folder.
    bool serveFolder(const QString &folder, QString *error);
    QByteArray body(const QString &path) const { return m_bodies.value(path.toUtf8()); }
    bool start(QString *error);
    void stop();
    QString root() const; // "http://127.0.0.1:port/"
    // Requests whose path starts with the prefix.
    int requests(const QString &prefix) const;

private:
    void run();
    void answer(int peer);

    QHash<QByteArray, QByteArray> m_bodies;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic_bool m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_countMutex;
    QHash<QByteArray, int> m_counts;
};

// The program's services against the content server, with the program's
// own fetcher (a download on a worker thread while the window waits).
class BenchServices
{
public:
    explicit BenchServices(const QString &contentRoot);
    Services services();

private:
    QString m_root;
    QTemporaryDir m_folder;
    Random m_random{20180211};
};

// A plain IRC client on a blocking socket: registers (PASS, NICK, USER),
// joins the channel and then sends and reads lines. It answers the
// server's PINGs while it reads. One thread at a time uses it.
class RawIrcClient
{
public:
    ~RawIrcClient();
    bool open(const QByteArray &nick, QString *error, int timeoutMs = 10000);
    // Sends the line and CR LF; false when the connection is gone.
    bool sendLine(const QByteArray &line);
    // Waits up to timeoutMs for bytes, then hands every whole line that has
    // arrived to onLine with the time the read returned. False when the
    // connection ended.
    bool readLines(int timeoutMs, const std::function<void(const QByteArray &line, qint64 readNs)> &onLine);
    // Reads what has arrived without waiting, answering PINGs, dropping the rest.
    bool drain();
    void close();

private:
    bool waitForLine(const std::function<bool(const QByteArray &line)> &done, int timeoutMs, QString *error);

    int m_fd = -1;
    QByteArray m_buffer;
};

// The live view as the main window shows it: a shown top-level window of the
// view's size holding it, the view open, its start-up pictures from the
// content.
class LiveViewRig
{
public:
    LiveViewRig(const Services &services, const QImage &boardBackground, const QImage &header);
    ~LiveViewRig();

    // Clicks "Подключиться." and waits for the join; then runs the rest of
    // the connection animation, the board reveal and the picture loaders
    // tick after tick without their pauses, so that the view is at rest
    // with its board shown and every picture loaded.
    bool connect(int timeoutMs, QString *error);

    QWidget *window() const { return m_window.get(); }
    LiveView *view() const { return m_view; }
    TIdIRC *irc() const;
    TimerStep *step(const char *name) const;

private:
    std::unique_ptr<QWidget> m_window;
    LiveView *m_view = nullptr;
};

// Runs the event loop for up to timeoutMs, until done() holds (checked
// every checkEveryMs); tells whether it came to hold.
bool waitUntil(const std::function<bool()> &done, int timeoutMs, int checkEveryMs = 10);

// "PRIVMSG <channel> :<text>" as the host sends it (Windows-1251 text).
QByteArray channelMessage(const QByteArray &text);

// The Windows-1251 bytes of a text.
QByteArray cp1251(const QString &text);

// The demo content (with channel.txt naming ngircd's channel and status.txt
// holding the status word) served from memory, and ngircd on 6667: what the
// live view needs to join a game.
bool startGameServers(MemoryContentServer &content, IrcServer &server, const QString &statusWord, QString *error);

} // namespace voreravu::bench

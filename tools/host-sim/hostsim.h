#pragma once

// The game's host as a program: connects to the IRC server, joins the game
// channel and plays games from the schedule table (schedule.h), one after
// another, on a clock that the speed factor runs faster or slower.
//
// It also answers the client's three commands in the channel:
//   "@whowantstobeadmin"  a private "!opsgrant" to the sender
//   "@next"               the next drawn letter comes now (with everything
//                         scheduled before it); reported through command()
//   "@res"                the latest current results again; reported too
//
// The connection is kept between games. A connection that fails, or is lost,
// is tried again every second; kMaxFailures failures in a row without a join
// end the program. All text goes out as Windows-1251.

#include "irc/tidirc.h"
#include "tools/host-sim/schedule.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace voreravu::hostsim {

struct HostSimOptions {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 6667;
    QString channel = QStringLiteral("#zozaza");
    QString password = QStringLiteral("51862093"); // empty: no PASS line
    QString nick = QStringLiteral("Vedushiy");
    double speed = 1.0; // 50 plays a game of about nine minutes in about ten seconds
    int games = 1;      // 0: forever
    QString statusFile; // when set, holds the current status word (Windows-1251)
    bool verbose = false;
};

class HostSim : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxFailures = 30;
    static constexpr int kRetryMs = 1000;
    static constexpr int kJoinTimeoutMs = 15000;

    explicit HostSim(const HostSimOptions &options, QObject *parent = nullptr);

    void start();
    // Stops the games and leaves the server (QUIT, then the socket closes).
    void stop();

Q_SIGNALS:
    // "@next" or "@res" from a participant, in the channel or privately.
    void command(const QString &sender, const QString &text);
    // The last game is over (0), or the server could not be reached (1).
    void finished(int exitCode);

private:
    void connectToServer();
    void retryLater(const QString &reason);
    void watchConnection();
    void onJoined(const TIdIRCChannel &channel);
    void onMessage(const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content);

    void startGame();
    void sendDueSteps();
    void scheduleNextStep();
    void bringNextLetterForward();
    qint64 gameTimeMs() const;
    bool isLastGame() const;
    void say(const QByteArray &target, const QString &text);
    void writeStatusFile(const QString &word);
    void log(const QString &text) const;

    HostSimOptions m_options;
    QByteArray m_channel; // Windows-1251
    TIdIRC *m_irc;
    QTimer m_stepTimer;
    QTimer m_watchTimer;
    QElapsedTimer m_sinceConnect;
    bool m_connected = false; // Connect succeeded; the socket is watched
    bool m_inChannel = false;
    bool m_stopped = false;
    int m_failures = 0;

    int m_game = 0;        // the game under way, from 1
    int m_gamesPlayed = 0; // games finished
    QList<HostStep> m_steps;
    int m_nextStep = 0;
    QElapsedTimer m_gameClock;
    qint64 m_skippedMs = 0; // game time that "@next" jumped over
    QString m_lastResults;  // the last "!sovp=" message of this game
};

} // namespace voreravu::hostsim

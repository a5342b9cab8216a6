/*
 * Plays the game's host on an IRC server. It connects through TIdIRC, joins the channel, then
 * sends one schedule table after another on a game clock scaled by the speed factor. start leads
 * to connectToServer and Join, and the OnJoined callback leads to onJoined, which calls startGame.
 * sendDueSteps sends every due step and re-arms the single-shot step timer through
 * scheduleNextStep; a step with empty text starts the next game. The repeating watch timer and
 * every failed attempt go through retryLater, which either schedules another connectToServer or
 * gives up with finished(1). The flags m_connected, m_inChannel and m_stopped are shared by all
 * callbacks, so a timer that fires late after a loss or a stop does nothing.
 */
#include "tools/host-sim/hostsim.h"

#include "core/cp1251.h"

#include <QDateTime>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace voreravu::hostsim {

namespace {

const QString kLetterPrefix = QStringLiteral("!letter=");
const QString kResultsPrefix = QStringLiteral("!sovp=");
const QString kStatusPrefix = QStringLiteral("!status=");

// Every text the host sends is Windows-1251; a character outside it is a
// mistake in the schedule or in the options, so it shows as "?".
QByteArray cp1251(const QString &text)
{
    // Fast path for text that converts whole; otherwise each character is converted alone, so only
    // the characters that fail become "?".
    if (const std::optional<QByteArray> bytes = ToCp1251(text))
        return *bytes;
    QByteArray bytes;
    for (const QChar c : text)
        bytes += ToCp1251(QString(c)).value_or(QByteArray("?"));
    return bytes;
}

} // namespace

HostSim::HostSim(const HostSimOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_channel(cp1251(options.channel))
    , m_irc(new TIdIRC(this))
{
    m_irc->SetHost(options.host);
    m_irc->SetPort(options.port);
    m_irc->SetPassword(cp1251(options.password));
    m_irc->SetNick(cp1251(options.nick));
    m_irc->SetAltNick(cp1251(options.nick + QStringLiteral("2")));
    m_irc->SetUsername("host");
    m_irc->SetRealName(cp1251(QStringLiteral("Ведущий игры")));
    m_irc->setConnectTimeout(5000);
    connect(m_irc, &TIdIRC::OnJoined, this,
            [this](TIdIRC *, const TIdIRCChannel &channel) { onJoined(channel); });
    connect(m_irc, &TIdIRC::OnMessage, this,
            [this](TIdIRC *, const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
                onMessage(user, channel, content);
            });

    // Single-shot because scheduleNextStep starts it anew with each next step's own delay.
    m_stepTimer.setSingleShot(true);
    m_stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stepTimer, &QTimer::timeout, this, &HostSim::sendDueSteps);
    // Repeats every kRetryMs for as long as the sim runs; watchConnection decides whether anything
    // is due.
    m_watchTimer.setInterval(kRetryMs);
    connect(&m_watchTimer, &QTimer::timeout, this, &HostSim::watchConnection);
}

void HostSim::start()
{
    // Cleared here so that start can follow stop.
    m_stopped = false;
    m_watchTimer.start();
    connectToServer();
}

void HostSim::stop()
{
    // A second stop does nothing, so the signal path and the finished paths can both call it
    // without sending QUIT twice.
    if (m_stopped)
        return;
    m_stopped = true;
    m_stepTimer.stop();
    m_watchTimer.stop();
    if (m_irc->socketOpen()) {
        m_irc->SendLine(cp1251(QStringLiteral("QUIT :Игра окончена")));
        m_irc->Disconnect(true);
    }
    m_connected = false;
    m_inChannel = false;
}

void HostSim::connectToServer()
{
    if (m_stopped)
        return;
    // The flags are reset before each attempt, so watchConnection ignores the socket until Connect
    // succeeds.
    m_connected = false;
    m_inChannel = false;
    if (!m_irc->Connect()) {
        retryLater(m_irc->lastError());
        return;
    }
    m_connected = true;
    // The join timeout in watchConnection counts from this moment.
    m_sinceConnect.start();
    // The join is confirmed later through OnJoined, not by this call.
    m_irc->Join(m_channel);
}

void HostSim::retryLater(const QString &reason)
{
    // No steps go out while reconnecting; the game restarts from onJoined.
    m_stepTimer.stop();
    m_connected = false;
    m_inChannel = false;
    // Counts attempts since the last successful join, whether a connect failed or a join timed
    // out; the kMaxFailures-th one (30) ends the run with exit code 1.
    if (++m_failures >= kMaxFailures) {
        std::fprintf(stderr, "host-sim: %s:%u cannot be reached (%s); giving up after %d attempts\n",
                     m_options.host.toUtf8().constData(), unsigned(m_options.port), reason.toUtf8().constData(),
                     m_failures);
        // Stopped before the signal, so the receiver of finished sees no timers left running.
        stop();
        Q_EMIT finished(1);
        return;
    }
    log(QStringLiteral("%1; trying again").arg(reason));
    // Each retry is a one-shot call; the watch timer keeps running but returns early while
    // m_connected is false.
    QTimer::singleShot(kRetryMs, this, &HostSim::connectToServer);
}

// Once a second: a lost connection, or a join that never came, starts over.
void HostSim::watchConnection()
{
    if (!m_connected || m_stopped)
        return;
    if (!m_irc->socketOpen()) {
        retryLater(QStringLiteral("the server closed the connection"));
    } else if (!m_inChannel && m_sinceConnect.elapsed() > kJoinTimeoutMs) {
        m_irc->Disconnect(true);
        retryLater(QStringLiteral("no join of %1").arg(m_options.channel));
    }
}

void HostSim::onJoined(const TIdIRCChannel &channel)
{
    // Other channels, and repeated joins while already inside, are ignored.
    if (!sameTextCp1251(channel.Name, m_channel) || m_inChannel)
        return;
    m_inChannel = true;
    // A join ends the run of failures, so kMaxFailures counts only failures in a row.
    m_failures = 0;
    log(QStringLiteral("in %1 as %2").arg(m_options.channel, FromCp1251(m_irc->CurrentNick())));
    // A game cut short by a lost connection starts again from its beginning.
    if (m_game == 0)
        m_game = 1;
    // Rebuilds the current game's table from step 0, whatever step was reached before the loss.
    startGame();
}

void HostSim::onMessage(const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content)
{
    if (m_stopped)
        return;
    const QString sender = FromCp1251(user.Nick);
    // Each command matches only when the whole message is exactly equal to it.
    if (content == "@whowantstobeadmin") {
        // Only a request seen in a channel and with a nick gets the grant, and the grant goes
        // privately to the sender's nick.
        if (channel && !user.Nick.isEmpty()) {
            say(user.Nick, QStringLiteral("!opsgrant"));
            log(QStringLiteral("admin rights for %1").arg(sender));
        }
    } else if (content == "@next") {
        // Reported even outside the channel; bringNextLetterForward checks m_inChannel itself.
        Q_EMIT command(sender, QStringLiteral("@next"));
        bringNextLetterForward();
    } else if (content == "@res") {
        Q_EMIT command(sender, QStringLiteral("@res"));
        // Before the first "!sovp=" of a game, "@res" gets no answer.
        if (!m_lastResults.isEmpty())
            say(m_channel, m_lastResults);
    }
}

void HostSim::startGame()
{
    // The table depends only on the game number, so a restarted game replays the same messages.
    m_steps = gameSchedule(m_game);
    m_nextStep = 0;
    // With the skip reset and the clock restarted, game time begins again at 0.
    m_skippedMs = 0;
    m_lastResults.clear();
    m_gameClock.start();
    log(QStringLiteral("game %1 begins").arg(m_game));
    // Sends the steps at time 0 at once.
    sendDueSteps();
}

qint64 HostSim::gameTimeMs() const
{
    // Example: at speed 50, 200 ms of wall time gives 10000 ms of game time, plus whatever "@next"
    // skipped.
    return qint64(std::floor(double(m_gameClock.elapsed()) * m_options.speed)) + m_skippedMs;
}

bool HostSim::isLastGame() const
{
    // With games = 0 no game is ever last; with games = 3 and 2 played, the game under way is the
    // last.
    return m_options.games > 0 && m_gamesPlayed + 1 >= m_options.games;
}

// Sends every step that is due, then waits for the next one. The empty step
// at the end of the table closes the pause after the game.
void HostSim::sendDueSteps()
{
    if (!m_inChannel || m_stopped)
        return;
    const qint64 now = gameTimeMs();
    // Several steps share one time (three at 0, for example), so the loop sends all that are due.
    while (m_nextStep < m_steps.size() && m_steps.at(m_nextStep).atMs <= now) {
        // Copied because startGame replaces m_steps inside this loop.
        const HostStep step = m_steps.at(m_nextStep);
        // The pause is over; startGame calls sendDueSteps itself, so this call returns at once.
        if (step.text.isEmpty()) {
            ++m_gamesPlayed;
            ++m_game;
            startGame();
            return;
        }
        say(m_channel, step.text);
        if (step.text.startsWith(kResultsPrefix))
            m_lastResults = step.text;
        else if (step.text.startsWith(kStatusPrefix))
            writeStatusFile(step.text.mid(kStatusPrefix.size()));
        ++m_nextStep;
        // The last game ends with its last message: no pause after it.
        if (m_nextStep == m_steps.size() - 1 && isLastGame()) {
            // Only the empty pause step is left, so the last game counts as played and the run
            // ends with exit code 0.
            ++m_gamesPlayed;
            log(QStringLiteral("game %1 is over; %2 played").arg(m_game).arg(m_gamesPlayed));
            stop();
            Q_EMIT finished(0);
            return;
        }
    }
    // Arms the timer for the first step that is not yet due.
    scheduleNextStep();
}

void HostSim::scheduleNextStep()
{
    if (m_nextStep >= m_steps.size())
        return;
    // Real wait = game time left / speed; a step 8000 game ms ahead at speed 50 waits 160 ms. A
    // negative wait becomes 0, and the one-day cap keeps the value within int.
    const double wait = double(m_steps.at(m_nextStep).atMs - gameTimeMs()) / m_options.speed;
    m_stepTimer.start(int(std::clamp(std::ceil(wait), 0.0, double(24 * 3600 * 1000))));
}

void HostSim::bringNextLetterForward()
{
    if (!m_inChannel)
        return;
    // The search starts at the next unsent step, so letters already sent are never counted.
    for (int i = m_nextStep; i < m_steps.size(); ++i) {
        if (m_steps.at(i).text.startsWith(kLetterPrefix)) {
            // Moves game time forward to that letter; sendDueSteps then sends it and everything
            // scheduled before it. A letter that is already due adds 0, and with no letter left
            // nothing happens.
            m_skippedMs += qMax<qint64>(0, m_steps.at(i).atMs - gameTimeMs());
            sendDueSteps();
            return;
        }
    }
}

void HostSim::say(const QByteArray &target, const QString &text)
{
    if (m_options.verbose)
        log(QStringLiteral("-> %1 %2").arg(FromCp1251(target), text));
    // A failed write leaves the socket closed; the watch notices it.
    m_irc->Say(target, cp1251(text));
}

void HostSim::writeStatusFile(const QString &word)
{
    // An empty path means no status file.
    if (m_options.statusFile.isEmpty())
        return;
    // Written whole and then renamed, so a download never sees half a file.
    QSaveFile file(m_options.statusFile);
    // Any failure to open, write or commit is only logged; the game goes on.
    if (!file.open(QIODevice::WriteOnly) || file.write(cp1251(word) + "\n") < 0 || !file.commit())
        log(QStringLiteral("cannot write %1").arg(m_options.statusFile));
}

void HostSim::log(const QString &text) const
{
    std::fprintf(stderr, "host-sim %s: %s\n",
                 QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8().constData(),
                 text.toUtf8().constData());
}

} // namespace voreravu::hostsim

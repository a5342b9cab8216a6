// voreravu-host-sim: plays the game's host in an IRC channel (hostsim.h).
//
//   voreravu-host-sim [--host 127.0.0.1] [--port 6667] [--channel #zozaza]
//                     [--password 51862093] [--nick Vedushiy] [--speed 1]
//                     [--games 1] [--status-file PATH] [--verbose]
//
// Prints one line "<sender>: @next" or "<sender>: @res" on stdout for each
// such command it receives; its own progress goes to stderr. SIGTERM and
// SIGINT end it cleanly (QUIT to the server, exit code 0).
#include "tools/host-sim/hostsim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

using voreravu::hostsim::HostSim;
using voreravu::hostsim::HostSimOptions;

namespace {

// Both ends of one socket pair: the signal handler writes to index 0, and the event loop reads
// index 1 through a QSocketNotifier.
int g_signalPipe[2] = {-1, -1};

// Only a write to the pipe here; the event loop does the rest.
void onSignal(int)
{
    const char byte = 1;
    // The write's result is ignored; the handler does nothing else, and all the real work happens
    // in the event loop.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

bool installSignalHandlers()
{
    // If the pair cannot be made, main reports it and exits with 1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls that the signal interrupts instead of failing them with
    // EINTR.
    action.sa_flags = SA_RESTART;
    // One handler for both signals; the whole install fails if either one fails.
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

[[noreturn]] void usageError(const QString &text)
{
    std::fprintf(stderr, "voreravu-host-sim: %s\n", text.toUtf8().constData());
    // Exit code 2 marks a usage error, apart from 0 (games done) and 1 (server unreachable).
    std::exit(2);
}

HostSimOptions parseOptions(const QCoreApplication &app)
{
    // The parser's default values come from HostSimOptions' initializers, so an option left unset
    // keeps the struct's value.
    const HostSimOptions defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the live game's host in an IRC channel."));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("IRC server address (default 127.0.0.1)."),
                                  QStringLiteral("address"), defaults.host);
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("IRC server port (default 6667)."), QStringLiteral("port"),
                                  QString::number(defaults.port));
    const QCommandLineOption channel(QStringLiteral("channel"), QStringLiteral("Game channel (default #zozaza)."),
                                     QStringLiteral("name"), defaults.channel);
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Server password (default 51862093; empty: none)."), QStringLiteral("text"),
                                      defaults.password);
    const QCommandLineOption nick(QStringLiteral("nick"), QStringLiteral("The host's nick (default Vedushiy)."), QStringLiteral("nick"),
                                  defaults.nick);
    const QCommandLineOption speed(QStringLiteral("speed"),
                                   QStringLiteral("Speed factor of the schedule (default 1; 50: a game in about ten seconds)."),
                                   QStringLiteral("factor"), QString::number(defaults.speed));
    const QCommandLineOption games(QStringLiteral("games"), QStringLiteral("Games to play (default 1; 0: forever)."),
                                   QStringLiteral("count"), QString::number(defaults.games));
    const QCommandLineOption statusFile(QStringLiteral("status-file"),
                                        QStringLiteral("File that holds the current status word (Windows-1251)."),
                                        QStringLiteral("path"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Log every message sent on stderr."));
    parser.addOptions({host, port, channel, password, nick, speed, games, statusFile, verbose});
    // QCommandLineParser::process prints help or an error itself and exits for --help and for
    // unknown options.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        usageError(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    HostSimOptions options;
    options.host = parser.value(host);
    bool ok = false;
    // toUInt rejects text that is not a number; the range check then turns away 0 and anything
    // above 65535.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber == 0 || portNumber > 65535)
        usageError(QStringLiteral("--port takes a number from 1 to 65535"));
    options.port = quint16(portNumber);
    options.channel = parser.value(channel);
    options.password = parser.value(password);
    options.nick = parser.value(nick);
    options.speed = parser.value(speed).toDouble(&ok);
    // Written as a negated range check so that NaN, which fails every comparison, is rejected too.
    if (!ok || !(options.speed >= 0.01 && options.speed <= 10000))
        usageError(QStringLiteral("--speed takes a factor from 0.01 to 10000"));
    options.games = parser.value(games).toInt(&ok);
    // Any negative count is rejected; 0 plays games with no end.
    if (!ok || options.games < 0)
        usageError(QStringLiteral("--games takes a count, 0 for no end"));
    options.statusFile = parser.value(statusFile);
    options.verbose = parser.isSet(verbose);
    // Checked after parsing because an explicit empty value, such as --nick "", gets past the
    // parser.
    if (options.channel.isEmpty() || options.nick.isEmpty())
        usageError(QStringLiteral("--channel and --nick must not be empty"));
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("voreravu-host-sim"));
    const HostSimOptions options = parseOptions(app);
    // Installed after parsing, so a usage error never leaves handlers behind.
    if (!installSignalHandlers()) {
        std::perror("voreravu-host-sim: signal handlers");
        return 1;
    }

    HostSim sim(options);
    // Watches the read end; each byte the handler writes activates it.
    QSocketNotifier signalNotifier(g_signalPipe[1], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        // Reads the byte, so the notifier does not fire again for the same signal.
        [[maybe_unused]] const ssize_t read = ::read(g_signalPipe[1], &byte, 1);
        // stop sends QUIT if the socket is open, and the exit code is 0 either way.
        sim.stop();
        app.exit(0);
    });
    QObject::connect(&sim, &HostSim::command, &app, [](const QString &sender, const QString &text) {
        std::printf("%s: %s\n", sender.toUtf8().constData(), text.toUtf8().constData());
        // Flushed, so a program reading a pipe sees each command at once.
        std::fflush(stdout);
    });
    // finished's code (0 or 1) becomes the process exit code through app.exec.
    QObject::connect(&sim, &HostSim::finished, &app, [&](int exitCode) { app.exit(exitCode); });
    // Starts once the loop runs, so that an early end reaches app.exit in time.
    QTimer::singleShot(0, &sim, &HostSim::start);
    return app.exec();
}

// Does anything pile up in the live view over many games?
//
// One process: ngircd on 127.0.0.1:6667, the content server in memory (the
// built demo content: letter, table and joker pictures), and the live view in
// a shown window on the offscreen platform, open, connected and revealed. A
// host thread, a plain IRC client, plays 20 games from the demo host's
// schedule table (tools/host-sim/schedule.h) kSpeed times faster than a real
// game, the pause after each game included: drawn letters, boards, current
// results, the joker, the status. Between the table's messages it sends the
// latest board again (the host refreshing its board), one line every few
// milliseconds, so that about kLinesPerGame lines reach the view per game.
//
// At the end of each game's pause the host sends a line of its own ("game N
// over", which the view ignores); when the view's IRC client hands it over,
// the process's resident memory is read from /proc/self/statm (and glibc's
// heap in use, for the explanation). The last line gives the growth from the
// end of game 1 to the end of game 20, in percent of the first.

#include "irc/tidirc.h"
#include "live/liveview.h"
#include "tools/bench/live/liveharness.h"
#include "tools/host-sim/schedule.h"

#include <QApplication>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <thread>
#include <vector>

using namespace voreravu;
using namespace voreravu::bench;

namespace {

constexpr int kGames = 20;
// 64 times faster: a game and its pause (525 s) in about 8.2 s, a drawn
// letter every 125 ms, a little more than the 100 ms after which the view
// fetches and shows its picture.
constexpr double kSpeed = 64.0;
constexpr int kLinesPerGame = 1000;
const QByteArray kGameOver = "game over ";

int fail(const QString &text)
{
    std::fprintf(stderr, "bench_soak: %s\n", text.toUtf8().constData());
    return 1;
}

void sleepUntil(qint64 ns)
{
    const timespec until{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

double mebibytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

struct HostCounts {
    std::atomic_int tableLines{0};
    std::atomic_int refreshLines{0};
    std::atomic_int letters{0};
    std::atomic_bool done{false};
    std::atomic_bool failed{false};
};

// Plays the games: every table message when it falls due on the sped-up
// clock, the latest board again in every slot of the host's rhythm that
// has none, and the end-of-game line once the game's pause is over.
void playGames(RawIrcClient &host, HostCounts &counts)
{
    const QByteArray boardPrefix = "!content=";
    qint64 gameStart = monotonicNs() + 200 * 1000000LL;
    for (int game = 1; game <= kGames; ++game) {
        const QList<hostsim::HostStep> steps = hostsim::gameSchedule(game);
        const qint64 lengthNs = qint64(double(steps.last().atMs) * 1e6 / kSpeed);
        const qint64 slotNs = lengthNs / kLinesPerGame;
        QByteArray latestBoard = boardPrefix;
        qsizetype next = 0;
        for (qint64 slot = gameStart; next < steps.size(); slot += slotNs) {
            sleepUntil(slot);
            if (!host.drain()) {
                counts.failed = true;
                return;
            }
            const qint64 gameNs = monotonicNs() - gameStart;
            bool sent = false;
            while (next < steps.size() && qint64(double(steps.at(next).atMs) * 1e6 / kSpeed) <= gameNs) {
                const QString text = steps.at(next++).text;
                if (text.isEmpty()) { // the pause after the game is over
                    host.sendLine(channelMessage(kGameOver + QByteArray::number(game)));
                    sent = true;
                    break;
                }
                const QByteArray bytes = cp1251(text);
                if (bytes.startsWith(boardPrefix))
                    latestBoard = bytes;
                else if (bytes.startsWith("!letter="))
                    ++counts.letters;
                host.sendLine(channelMessage(bytes));
                ++counts.tableLines;
                sent = true;
            }
            if (!sent) {
                host.sendLine(channelMessage(latestBoard));
                ++counts.refreshLines;
            }
        }
        gameStart += lengthNs;
    }
    counts.done = true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;

    MemoryContentServer content;
    IrcServer server;
    if (!startGameServers(content, server, QStringLiteral("ожидание"), &error))
        return fail(error);
    RawIrcClient host;
    if (!host.open("Vedushiy", &error))
        return fail(error);

    BenchServices services(content.root());
    LiveViewRig rig(services.services(), QImage::fromData(content.body(QStringLiteral("image1.png"))),
                    QImage::fromData(content.body(QStringLiteral("image2.png"))));
    if (!rig.connect(30000, &error))
        return fail(error);
    const int picturesBefore = content.requests(QStringLiteral("letters/"));

    std::vector<qint64> resident(kGames + 1, 0);
    std::vector<qint64> heap(kGames + 1, 0);
    int linesSeen = 0;
    int gamesOver = 0;
    QObject::connect(rig.irc(), &TIdIRC::OnMessage, rig.view(),
                     [&](TIdIRC *, const TIdIRCUser &, const TIdIRCChannel *, const QByteArray &text) {
                         ++linesSeen;
                         if (!text.startsWith(kGameOver))
                             return;
                         const int game = text.mid(kGameOver.size()).toInt();
                         if (game < 1 || game > kGames)
                             return;
                         resident[size_t(game)] = residentBytes();
                         heap[size_t(game)] = qint64(mallinfo2().uordblks);
                         gamesOver = std::max(gamesOver, game);
                         std::printf("soak: game %2d over: resident %.2f MiB, heap in use %.2f MiB\n", game,
                                     mebibytes(resident[size_t(game)]), mebibytes(heap[size_t(game)]));
                         std::fflush(stdout);
                     });

    HostCounts counts;
    const qint64 startNs = monotonicNs();
    std::thread hostThread([&] { playGames(host, counts); });
    const double gameSeconds = double(hostsim::gameSchedule(1).last().atMs) / 1000.0 / kSpeed;
    waitUntil([&] { return gamesOver >= kGames || counts.failed; }, int(kGames * gameSeconds * 1000) + 30000);
    hostThread.join();
    const double seconds = double(monotonicNs() - startNs) / 1e9;

    const int sent = counts.tableLines + counts.refreshLines + kGames;
    std::printf("soak: %d games in %.0f s: %d host lines sent (%d from the schedule table, %d board refreshes, %d "
                "end-of-game lines), %d handed to the view; %d drawn letters sent, %d letter pictures fetched\n",
                kGames, seconds, sent, counts.tableLines.load(), counts.refreshLines.load(), kGames, linesSeen,
                counts.letters.load(), content.requests(QStringLiteral("letters/")) - picturesBefore);
    if (counts.failed || gamesOver < kGames || resident[1] <= 0 || resident[kGames] <= 0)
        return fail(QStringLiteral("the games did not all reach the view (%1 of %2 over)").arg(gamesOver).arg(kGames));
    const double growth = 100.0 * double(resident[kGames] - resident[1]) / double(resident[1]);
    std::printf("soak: resident %.2f MiB after game 1, %.2f MiB after game %d; heap in use %.2f -> %.2f MiB\n",
                mebibytes(resident[1]), mebibytes(resident[kGames]), kGames, mebibytes(heap[1]),
                mebibytes(heap[kGames]));
    std::printf("soak: memory growth %.1f %%\n", growth);
    std::fflush(stdout);
    host.sendLine("QUIT");
    return 0;
}

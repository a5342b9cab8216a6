// How long after the host's write the live view shows a new board.
//
// One process: ngircd runs on 127.0.0.1:6667, where the live view connects
// (in a shown window on the offscreen platform, open, with its board
// revealed). A host thread, a plain IRC client, sends 1,000 "!content="
// boards (or the number the first argument gives, 10 to 1,000) into the
// channel, one every 115 to 135 ms. For each board:
//
//   view   the time from the host's write until the board has been repainted
//          (the window's whole repaint, flush included, that first shows
//          this board or a later one), less the board update step's own
//          100 ms;
//   floor  the time from the host's write until a second plain client on the
//          same server, on a thread of its own, has read the line.
//
// The board update step is one-shot and a new board does not restart it, so
// a board that arrives while the step still waits is drawn by that step, in
// less than 100 ms: the pace is kept above 100 ms so that every board runs
// the step on its own; a board that still shares a repaint with the one
// before it is left out and counted.
//
// The boards are a game's: each has one letter more than the one before and
// the "." after the newest, until a new game starts. Each carries its number
// in its first two letters (32 letters each), so the floor reads it from the
// line and the view from cells (1,1) and (1,2): a repaint that painted one
// of them and shows a new number shows that board.
//
// For the breakdown, the view's time is cut at the message handled (the
// view's IRC client raised it), the step's timer fired, and the repaint's
// start and end. The last line gives the view's median and 99th percentile
// and the ratio of the view's median to the floor's.

#include "core/timerstep.h"
#include "irc/tidirc.h"
#include "live/liveview.h"
#include "tools/bench/live/liveharness.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

using namespace voreravu;
using namespace voreravu::bench;

namespace {

int g_messages = 1000;
constexpr int kPaceMinMs = 115;
constexpr int kPaceMaxMs = 135;
constexpr qint64 kBoardStepNs = 100 * 1000000LL; // the board update step's interval
constexpr int kGameDraws = 54;                    // letters of one game, after the two of the number
const QString kLetters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");

// The letters drawn in game g: capitals, and "?" or "=" now and then.
QString gameDraws(int game)
{
    std::mt19937 rng(std::uint32_t(game) * 7919u + 1u);
    QString draws;
    for (int i = 0; i < kGameDraws; ++i) {
        const int pick = int(rng() % 40);
        draws += pick == 38 ? QLatin1Char('?') : pick == 39 ? QLatin1Char('=') : kLetters.at(pick % 32);
    }
    return draws;
}

// Board n: its number in two letters, then the letters drawn so far in its
// game and the "." that makes the newest one blink.
QString boardText(int n)
{
    const int game = n / (kGameDraws + 1);
    const int drawn = n % (kGameDraws + 1);
    return QString(kLetters.at(n / 32)) + kLetters.at(n % 32) + gameDraws(game).left(drawn) + QLatin1Char('.');
}

// The board number in a line as the server relays it, or -1.
int boardNumberInLine(const QByteArray &line)
{
    static const QByteArray marker = " :!content=";
    const qsizetype at = line.indexOf(marker);
    if (at < 0 || line.size() < at + marker.size() + 2)
        return -1;
    // А..Я are the bytes 0xC0..0xDF in Windows-1251.
    const int high = quint8(line.at(at + marker.size())) - 0xC0;
    const int low = quint8(line.at(at + marker.size() + 1)) - 0xC0;
    if (high < 0 || high >= 32 || low < 0 || low >= 32)
        return -1;
    return high * 32 + low;
}

// Sees when the board update step's timer fires: the notifier of its
// timerfd, a member of that TimerStep (so it lies within the step object),
// gets its activation. Installed on the application, it sees every event
// of the user-interface thread and only looks at their type.
class StepTimerWatch : public QObject
{
public:
    explicit StepTimerWatch(const TimerStep *step)
        : m_begin(reinterpret_cast<const char *>(step)), m_end(m_begin + sizeof(TimerStep))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    qint64 lastFiredNs() const { return m_lastFiredNs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::SockAct) {
            const char *at = reinterpret_cast<const char *>(watched);
            if (at >= m_begin && at < m_end)
                m_lastFiredNs = monotonicNs();
        }
        return false;
    }

private:
    const char *m_begin;
    const char *m_end;
    qint64 m_lastFiredNs = 0;
};

// Catches the repaints of the board. The window's update request is handled
// here: the whole repaint, every dirty widget painted and then the flush. A
// repaint that painted a number cell and shows a number not shown before
// shows that board (and every earlier one not yet shown).
class RepaintWatch : public QObject
{
public:
    RepaintWatch(QWidget *window, LiveView *view, const StepTimerWatch &timer, std::vector<qint64> *repaintNs,
                 std::vector<qint64> *startNs, std::vector<qint64> *firedNs)
        : m_window(window), m_timer(timer), m_repaintNs(repaintNs), m_startNs(startNs), m_firedNs(firedNs)
    {
        for (int row = 1; row <= 7; ++row) {
            for (int column = 1; column <= 9; ++column) {
                if (auto *cell = view->findChild<Shape *>(QStringLiteral("liveCell%1%2").arg(row).arg(column))) {
                    cell->installEventFilter(this);
                    ++m_cellCount;
                }
            }
        }
        m_first = view->findChild<Shape *>(QStringLiteral("liveCell11"));
        m_second = view->findChild<Shape *>(QStringLiteral("liveCell12"));
        window->installEventFilter(this);
    }

    bool valid() const { return m_cellCount == 63 && m_first && m_second; }
    int repaints() const { return m_repaints; }
    int shown() const { return m_shown; }
    // Cells painted in each repaint that showed a new board.
    const std::vector<double> &cellsPainted() const { return m_cellsPerBoard; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched != m_window) {
            ++m_cellsPainted;
            m_numberPainted = m_numberPainted || watched == m_first || watched == m_second;
            return false;
        }
        if (watched != m_window || event->type() != QEvent::UpdateRequest || m_inRepaint)
            return false;
        const qint64 start = monotonicNs();
        m_inRepaint = true;
        m_cellsPainted = 0;
        m_numberPainted = false;
        static_cast<QObject *>(m_window)->event(event);
        m_inRepaint = false;
        const qint64 end = monotonicNs();
        ++m_repaints;
        const int high = kLetters.indexOf(m_first->text());
        const int low = kLetters.indexOf(m_second->text());
        if (!m_numberPainted || high < 0 || low < 0)
            return true;
        const int shownBoard = high * 32 + low;
        if (shownBoard < m_shown || shownBoard >= g_messages)
            return true;
        for (int n = m_shown; n <= shownBoard; ++n) {
            (*m_repaintNs)[size_t(n)] = end;
            (*m_startNs)[size_t(n)] = start;
            (*m_firedNs)[size_t(n)] = m_timer.lastFiredNs();
        }
        m_shown = shownBoard + 1;
        m_cellsPerBoard.push_back(m_cellsPainted);
        return true;
    }

private:
    QWidget *m_window;
    const StepTimerWatch &m_timer;
    std::vector<qint64> *m_repaintNs;
    std::vector<qint64> *m_startNs;
    std::vector<qint64> *m_firedNs;
    int m_cellCount = 0;
    Shape *m_first = nullptr;
    Shape *m_second = nullptr;
    bool m_inRepaint = false;
    int m_cellsPainted = 0;
    bool m_numberPainted = false;
    int m_repaints = 0;
    int m_shown = 0; // boards below this number have been shown
    std::vector<double> m_cellsPerBoard;
};

struct Summary {
    double median = 0;
    double p99 = 0;
    size_t count = 0;
};

Summary summarise(std::vector<double> values)
{
    Summary summary;
    summary.count = values.size();
    if (values.empty())
        return summary;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    summary.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    summary.p99 = values[std::min(n - 1, size_t(std::ceil(0.99 * double(n))) - 1)];
    return summary;
}

void printRow(const char *what, const Summary &s)
{
    std::printf("  %-50s median %7.3f ms, p99 %7.3f ms (%zu)\n", what, s.median, s.p99, s.count);
}

// Says why the run stops; main returns its value, so the servers are stopped.
int fail(const QString &text)
{
    std::fprintf(stderr, "bench_live: %s\n", text.toUtf8().constData());
    return 1;
}

void sleepUntil(qint64 ns)
{
    const timespec until{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;
    if (argc > 1) {
        bool ok = false;
        const int asked = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || asked < 10 || asked > 1000)
            return fail(QStringLiteral("the number of boards is 10 to 1000"));
        g_messages = asked;
    }

    MemoryContentServer content;
    IrcServer server;
    if (!startGameServers(content, server, QStringLiteral("идёт"), &error))
        return fail(error);

    RawIrcClient floorClient;
    RawIrcClient host;
    if (!floorClient.open("Floor", &error) || !host.open("Vedushiy", &error))
        return fail(error);

    BenchServices services(content.root());
    LiveViewRig rig(services.services(), QImage::fromData(content.body(QStringLiteral("image1.png"))),
                    QImage::fromData(content.body(QStringLiteral("image2.png"))));
    if (!rig.connect(30000, &error))
        return fail(error);

    const size_t count = size_t(g_messages);
    std::vector<qint64> writeNs(count, 0);
    std::vector<qint64> floorNs(count, 0);
    std::vector<qint64> arrivalNs(count, 0);
    std::vector<qint64> repaintNs(count, 0);
    std::vector<qint64> repaintStartNs(count, 0);
    std::vector<qint64> firedNs(count, 0);

    const TimerStep *boardStep = rig.step("boardUpdate");
    if (!boardStep)
        return fail(QStringLiteral("the live view has no \"boardUpdate\" step"));
    const StepTimerWatch timerWatch(boardStep);
    RepaintWatch watch(rig.window(), rig.view(), timerWatch, &repaintNs, &repaintStartNs, &firedNs);
    if (!watch.valid())
        return fail(QStringLiteral("the live board's 63 cells liveCell11..liveCell79 were not found"));
    // Connected after the view's own handler: the message has been handled.
    QObject::connect(rig.irc(), &TIdIRC::OnMessage, rig.view(),
                     [&](TIdIRC *, const TIdIRCUser &, const TIdIRCChannel *, const QByteArray &text) {
                         const int n = boardNumberInLine(" :" + text);
                         if (n >= 0 && n < g_messages && arrivalNs[size_t(n)] == 0)
                             arrivalNs[size_t(n)] = monotonicNs();
                     });

    // The host's lines and pauses, ready before the clock starts.
    std::vector<QByteArray> lines;
    std::vector<qint64> paceNs;
    std::mt19937 paceRng(7);
    std::uniform_int_distribution<int> pace(kPaceMinMs * 1000, kPaceMaxMs * 1000);
    qint64 totalPaceNs = 0;
    for (int n = 0; n < g_messages; ++n) {
        lines.push_back(channelMessage("!content=" + cp1251(boardText(n))));
        paceNs.push_back(qint64(pace(paceRng)) * 1000);
        totalPaceNs += paceNs.back();
    }

    std::atomic_bool hostDone{false};
    std::atomic_bool floorDone{false};
    const qint64 firstWrite = monotonicNs() + 300 * 1000000LL;
    const qint64 deadline = firstWrite + totalPaceNs + 5000 * 1000000LL;

    std::thread floorThread([&] {
        int seen = 0;
        while (seen < g_messages && monotonicNs() < deadline) {
            const bool open = floorClient.readLines(1000, [&](const QByteArray &line, qint64 readNs) {
                const int n = boardNumberInLine(line);
                if (n >= 0 && n < g_messages && floorNs[size_t(n)] == 0) {
                    floorNs[size_t(n)] = readNs;
                    ++seen;
                }
            });
            if (!open)
                break;
        }
        floorDone = true;
    });
    std::thread hostThread([&] {
        qint64 at = firstWrite;
        for (size_t n = 0; n < count; ++n) {
            sleepUntil(at);
            host.drain();
            writeNs[n] = monotonicNs();
            if (!host.sendLine(lines[n]))
                break;
            at += paceNs[n];
        }
        hostDone = true;
    });

    // Looked at once a second: a check every few milliseconds would keep the
    // user-interface thread from ever resting between boards, which the
    // player's client does, and so make each wake cheaper than it is.
    waitUntil([&] { return hostDone && floorDone && watch.shown() >= g_messages; },
              int((deadline - monotonicNs()) / 1000000) + 1000, 1000);
    hostThread.join();
    floorThread.join();
    const int repaints = watch.repaints();

    std::vector<double> view;
    std::vector<double> floor;
    std::vector<double> delivery;
    std::vector<double> untilRepaint;
    std::vector<double> timerLate;
    std::vector<double> afterTimer;
    std::vector<double> repaint;
    int shared = 0;
    int missing = 0;
    for (size_t i = 0; i < count; ++i) {
        if (writeNs[i] == 0)
            continue;
        if (floorNs[i])
            floor.push_back(double(floorNs[i] - writeNs[i]) / 1e6);
        if (!repaintNs[i]) {
            ++missing;
            continue;
        }
        if (i > 0 && repaintNs[i] == repaintNs[i - 1]) {
            ++shared;
            continue;
        }
        view.push_back(double(repaintNs[i] - writeNs[i] - kBoardStepNs) / 1e6);
        repaint.push_back(double(repaintNs[i] - repaintStartNs[i]) / 1e6);
        if (arrivalNs[i]) {
            delivery.push_back(double(arrivalNs[i] - writeNs[i]) / 1e6);
            untilRepaint.push_back(double(repaintStartNs[i] - arrivalNs[i] - kBoardStepNs) / 1e6);
            if (firedNs[i] > arrivalNs[i]) {
                timerLate.push_back(double(firedNs[i] - arrivalNs[i] - kBoardStepNs) / 1e6);
                afterTimer.push_back(double(repaintStartNs[i] - firedNs[i]) / 1e6);
            }
        }
    }
    const Summary viewSummary = summarise(view);
    const Summary floorSummary = summarise(floor);
    std::printf("live: %d boards sent one every %d-%d ms; %zu read by the floor client; %zu repainted on their "
                "own, %d in the repaint of the board before, %d never shown; %d repaints of the window in all, "
                "%.0f cells painted in the median one\n",
                g_messages, kPaceMinMs, kPaceMaxMs, floor.size(), view.size(), shared, missing, repaints,
                summarise(watch.cellsPainted()).median);
    printRow("floor: host's write -> raw client has read", floorSummary);
    printRow("view: host's write -> message handled", summarise(delivery));
    printRow("view: handled -> repaint begins, less 100 ms", summarise(untilRepaint));
    printRow("  handled -> the step's timer fires, less 100 ms", summarise(timerLate));
    printRow("  timer fired -> repaint begins (tick, queue)", summarise(afterTimer));
    printRow("view: repaint (cells painted, window flushed)", summarise(repaint));
    printRow("view: host's write -> repainted, less 100 ms", viewSummary);
    if (view.size() < count * 9 / 10 || floor.size() < count * 9 / 10)
        return fail(QStringLiteral("too few boards measured: %1 by the view, %2 by the floor")
                        .arg(view.size())
                        .arg(floor.size()));
    const double ratio = floorSummary.median > 0 ? viewSummary.median / floorSummary.median : 0;
    std::printf("live: median %.3f ms, p99 %.3f ms, ratio %.1f\n", viewSummary.median, viewSummary.p99, ratio);
    std::fflush(stdout);

    host.sendLine("QUIT");
    floorClient.sendLine("QUIT");
    return 0;
}

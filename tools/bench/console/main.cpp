// bench_console [LINES]
//
// Writes LINES (default 100,000) coloured lines into a shown console, the
// way the trial game writes them over a long run (about a hundred lines a
// game), and compares the cost of a line at the end of the log with the cost
// at its start. Each line is timed as the player's machine pays for it: the
// append with its scroll to the newest line, then the event loop's turn, in
// which the log repaints. Time is the thread's processor time, so that other
// programs on the machine weigh little. Before the measured console, a
// throwaway one writes a few thousand lines, so that fonts and caches are
// warm for the first lines measured too.
//
// The last line reads
//   console: ratio R
// where R is the mean cost of a line of the last thousand over the mean cost
// of a line of the first thousand; appending does not slow down with the
// log's size when R stays near 1.
#include "core/random.h"
#include "core/services.h"
#include "trial/tform9.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

using voreravu::TForm9;

namespace {

constexpr int kWindow = 1000;

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The lines of a game, in the trial game's vocabulary and colours.
QString LineText(int i, TForm9::LogKind &kind)
{
    const int move = i % 63 + 1;
    const int row = (move - 1) / 9 + 1;
    const int column = (move - 1) % 9 + 1;
    const QChar letter(0x0410 + i % 32);
    switch (i % 7) {
    case 0:
        kind = TForm9::LogKind::Highlight;
        return QStringLiteral("Trial.Round%1.Step%2=%3").arg(row).arg(column).arg(letter);
    case 3:
        kind = TForm9::LogKind::Alert;
        return QStringLiteral("Trial.BestHash=%1").arg(i % 9 + 1);
    case 5:
        kind = TForm9::LogKind::Typed;
        return QStringLiteral("бездонно");
    default:
        kind = TForm9::LogKind::Progress;
        return QStringLiteral("Trial.Round%1.Step%2=%3").arg(row).arg(column).arg(letter);
    }
}

// Writes the lines and returns the processor time of each.
std::unique_ptr<double[]> Run(const voreravu::Services &services, int lines)
{
    TForm9 console(services);
    console.show();
    QCoreApplication::processEvents();
    std::unique_ptr<double[]> cost(new double[size_t(lines)]);
    TForm9::LogKind kind = TForm9::LogKind::Progress;
    for (int i = 0; i < lines; ++i) {
        const QString text = LineText(i, kind);
        const double start = ThreadSeconds();
        console.log(text, kind);
        QCoreApplication::processEvents();
        cost[size_t(i)] = ThreadSeconds() - start;
    }
    return cost;
}

double MeanMicroseconds(const double *cost, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += cost[i];
    return sum / count * 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (lines < 2 * kWindow) {
        std::fprintf(stderr, "usage: bench_console [LINES], at least %d\n", 2 * kWindow);
        return 2;
    }
    QTemporaryDir folder;
    voreravu::Random random(1);
    voreravu::Services::Parts parts;
    parts.contentRoot = QStringLiteral("http://127.0.0.1:9/");
    parts.programFolder = folder.path();
    parts.fetch = [](const QString &, const QString &, QObject *) { return voreravu::FetchOutcome::Failed; };
    parts.openDocument = [](const QString &) {};
    parts.now = [] { return QDateTime::currentDateTime(); };
    parts.chooseSaveFile = [](QObject *, const QString &, const QString &, const QString &) { return QString(); };
    parts.random = &random;
    const voreravu::Services services(parts);

    Run(services, 3 * kWindow); // warm-up
    const double runStart = ThreadSeconds();
    const std::unique_ptr<double[]> cost = Run(services, lines);
    const double total = ThreadSeconds() - runStart;

    const double first = MeanMicroseconds(cost.get(), kWindow);
    const double last = MeanMicroseconds(cost.get() + (lines - kWindow), kWindow);
    std::printf("lines: %d, processor time %.1f s\n", lines, total);
    std::printf("first %d lines: %.1f us per line\n", kWindow, first);
    std::printf("last %d lines: %.1f us per line\n", kWindow, last);
    std::printf("console: ratio %.2f\n", last / first);
    return 0;
}

#include "tools/host-sim/schedule.h"

#include <QStringList>

#include <cmath>
#include <random>

namespace voreravu::hostsim {

namespace {

// Tickets in play, and the prize fund of each of the seven result rows.
constexpr int kTickets = 5000;
constexpr double kFunds[7] = {10000, 15000, 20000, 30000, 50000, 100000, 500000};
// The share of tickets that reach one more row at the end of a game: row r
// holds about kTickets * share^r tickets, so the last rows stay rare.
constexpr double kFinalShare = 0.3;

constexpr int kQuestionMarks = 2;
constexpr int kHiddenCells = 2;

std::mt19937 generatorFor(int game, int salt)
{
    std::seed_seq seed{game, salt};
    return std::mt19937(seed);
}

QString amountText(double amount)
{
    return QString::number(amount, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The board after the given draws: one character per draw, then a "." that
// makes the newest one blink, unless the board is full.
QString boardText(const QString &draws, int count)
{
    QString board = draws.left(count);
    if (count > 0 && count < 63)
        board += QLatin1Char('.');
    return board;
}

} // namespace

QString gameDraws(int game)
{
    std::mt19937 rng = generatorFor(game, 1);
    std::uniform_int_distribution<int> letter(0, int(kAlphabet32.size()) - 1);
    QString draws;
    for (int i = 0; i < kDraws; ++i)
        draws += kAlphabet32.at(letter(rng));
    // A few "?" and "=" among the later draws, each at a place of its own.
    std::uniform_int_distribution<int> place(4, kDraws - 1);
    const auto isMark = [&](int k) {
        return k < draws.size() && (draws.at(k) == QLatin1Char('?') || draws.at(k) == QLatin1Char('='));
    };
    for (int i = 0; i < kQuestionMarks + kHiddenCells;) {
        const int at = place(rng);
        // Never next to another one, so each stands out on the board.
        if (isMark(at - 1) || isMark(at) || isMark(at + 1))
            continue;
        draws[at] = i < kQuestionMarks ? QLatin1Char('?') : QLatin1Char('=');
        ++i;
    }
    return draws;
}

QString resultsPayload(int game, int draws)
{
    std::mt19937 rng = generatorFor(game, 1000 + draws);
    std::uniform_real_distribution<double> spread(0.9, 1.1);
    const double share = kFinalShare * std::pow(double(draws) / kDraws, 1.5);
    QStringList counts;
    QStringList amounts;
    for (int row = 1; row <= 7; ++row) {
        const int count = int(std::floor(kTickets * std::pow(share, row) * spread(rng)));
        counts << QString::number(count);
        amounts << amountText(count > 0 ? kFunds[row - 1] / count : 0.0);
    }
    return (counts + amounts).join(QLatin1Char('|'));
}

QList<HostStep> gameSchedule(int game)
{
    const QString draws = gameDraws(game);
    const QString noResults = resultsPayload(game, 0);
    QList<HostStep> steps;
    steps << HostStep{0, QStringLiteral("!status=ожидание")} << HostStep{0, QStringLiteral("!content=")}
          << HostStep{0, QStringLiteral("!joker off")};
    steps << HostStep{kWaitingMs, QStringLiteral("!status=идёт")} << HostStep{kWaitingMs, QStringLiteral("!content=")}
          << HostStep{kWaitingMs, QStringLiteral("!sovp=") + noResults};
    // The steps of one draw lie within its 8 s, so the table stays in time order.
    for (int n = 1; n <= kDraws; ++n) {
        const qint64 at = kFirstDrawMs + (n - 1) * kDrawPitchMs;
        steps << HostStep{at, QStringLiteral("!letter=") + draws.at(n - 1) + QLatin1Char('.')};
        steps << HostStep{at + kBoardAfterLetterMs, QStringLiteral("!content=") + boardText(draws, n)};
        if (n % kResultsEvery == 0 && n < kDraws) // the last draw's results close the game
            steps << HostStep{at + kResultsAfterLetterMs, QStringLiteral("!sovp=") + resultsPayload(game, n)};
        if (n == kJokerFromDraw)
            steps << HostStep{at + kResultsAfterLetterMs + 500, QStringLiteral("!joker=ДЖОКЕР")};
        if (n == kJokerToDraw)
            steps << HostStep{at + kResultsAfterLetterMs + 500, QStringLiteral("!joker off")};
    }
    const qint64 end = kFirstDrawMs + (kDraws - 1) * kDrawPitchMs + kEndAfterLastDrawMs;
    steps << HostStep{end, QStringLiteral("!sovp=") + resultsPayload(game, kDraws)}
          << HostStep{end, QStringLiteral("!status=закончилась")};
    steps << HostStep{end + kPauseAfterGameMs, QString()};
    return steps;
}

} // namespace voreravu::hostsim

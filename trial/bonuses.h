#pragma once

#include "trial/triallog.h"
#include "trial/trialstate.h"

#include <QList>

#include <array>

namespace voreravu {

class Random;

// The letter of a hash for move s, in capitals: only moves 1..63 have one,
// so nothing reads past the 63rd letter, and a hash without a letter for
// the move gives a null character, which matches nothing.
QChar hashLetter(const HashDraw &hash, int move);

// The three bonuses' checks on the state after a move. Each changes the
// state as the bonus does and returns the console lines it writes.

// Bonus 1, the next-move notice, after move s (1..62) whose next cell is
// (column, row): hash i qualifies when its letter for move s + 1 equals the
// ticket's letter at that cell, i is not the hash in play, the hash has not
// been played in this game, and a use is left. Each qualifying hash is
// logged (kind 3, "Trial.BestHash=" + i); with at least one, a use is spent
// (kind 2, "Trial.Bonus1.Left=" + the uses left) and the status becomes
// Notice. After move 63 there is no next move and nothing happens.
struct NoticeCheck {
    QList<int> bestHashes;  // the qualifying hashes, 1..9
    bool notice = false;    // the notice is shown
    TrialLog log;

    bool operator==(const NoticeCheck &) const = default;
};
NoticeCheck checkNextMoveNotice(TrialState &state, int move, int nextColumn, int nextRow);

// Bonus 3, the row bonus, after a move at (column, row): while a use is
// left, a row with two or more crossed-out cells in columns 1..column pays
// the tree's row bonus into the game's winnings, once per row per game,
// and spends a use (kind 2, "Trial.Bonus3.Left=" + the uses left).
struct RowBonusCheck {
    bool paid = false;
    TrialLog log;

    bool operator==(const RowBonusCheck &) const = default;
};
RowBonusCheck checkRowBonus(TrialState &state, int column, int row);

// Bonus 2's offer for the next move (Move, 1..63): the nine hashes' letters
// for that move, each with its hash number. With a letter twice or more
// among the nine, the bonus cannot be used now (refused, and the letters in
// hash order). Otherwise they are shuffled by 25 swaps of two different
// positions. After the last move there is no next move: refused, no tiles.
struct Bonus2Tile {
    QChar letter;
    int hash = 0;

    bool operator==(const Bonus2Tile &) const = default;
};
struct Bonus2Offer {
    bool refused = false;
    QList<Bonus2Tile> tiles;

    bool operator==(const Bonus2Offer &) const = default;
};
Bonus2Offer bonus2Offer(const TrialState &state, Random &random);

// The console's unlimited-bonus command, once per run: the banner, every
// counter at 63 and the counters' lines. Nothing when already unlimited.
TrialLog activateUnlimitedBonuses(TrialState &state);

} // namespace voreravu

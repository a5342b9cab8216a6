#pragma once

#include "trial/bonuses.h"
#include "trial/triallog.h"
#include "trial/trialstate.h"

#include <QString>

#include <array>
#include <optional>

namespace voreravu {

// How the review colours a hash's cell of the move just made: the hash in
// play (orange), another hash (grey), or a hash whose letter for the move
// equals the ticket's letter at the move's cell (lime), whichever it is.
enum class ReviewMark { InPlay, Other, WouldMatch };

// The scoring at the end of a game.
struct GameEnd {
    QString winningsText;  // the game's winnings as amount text
    QString totalText;     // the run's total as amount text
    bool million = false;  // the total is 1,000,000 or more: the million picture
    QString prompt;        // "Игра №1 закончена. Новая игра - F2."
    TrialLog log;

    bool operator==(const GameEnd &) const = default;
};

// What one move did, for the window to draw and log.
struct MoveOutcome {
    int move = 0;          // s, 1..63
    int column = 0;        // X, 1..9
    int row = 0;           // Y, 1..7
    QChar letter;          // the chosen hash's letter for the move, a capital
    bool match = false;    // equal to the ticket's letter at (X, Y): the cell is crossed out
    bool newLine = false;  // the first match in its row
    std::array<ReviewMark, kHashes> review{}; // hash 1..9 at [0..8]
    RowBonusCheck rowBonus;
    NoticeCheck notice;    // after moves 1..62 only
    QString prompt;        // "Ход №" + (s + 1) + "."
    std::optional<GameEnd> end; // after move 63
    TrialLog log;          // every line of the move, in the order written

    bool operator==(const MoveOutcome &) const = default;
};

// The cell after (column, row): the next column, or column 1 of the next
// row after column 9.
struct Cell {
    int column = 1;
    int row = 1;

    bool operator==(const Cell &) const = default;
};
Cell nextCell(int column, int row);

// Makes the next move while the game is under way (status Playing, a hash
// chosen, Move 1..63): draws the chosen hash's letter for the move, compares
// it with the ticket's letter at the cursor (a blank or a lower-case letter
// never matches a drawn capital), crosses the cell out and counts the line
// on a match, runs the row bonus and then, after moves 1..62, the next-move
// notice; then Move and the cursor advance. After move 63 Move is 64, the
// cursor (1, 8), and the game is scored. Nothing (and no change) when no
// move is allowed.
std::optional<MoveOutcome> playMove(TrialState &state);

// Scores a game: the tree's prize for the lines (nothing for none) is added
// to the game's winnings, and the winnings to the run's total; the status
// goes through Stopping to GameOver.
GameEnd endGame(TrialState &state);

} // namespace voreravu

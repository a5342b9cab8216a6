/*
 * Plays one move of a trial game on a TrialState and scores the game after its last move. playMove
 * checks that a move is allowed, compares the chosen hash's letter with the ticket cell under the
 * cursor, and records a match. It then sets the review mark of each of the nine hashes, runs the
 * row bonus and, before the last move, the next-move notice. It advances the move and cursor, and
 * calls endGame after move 63. Every console line goes into the outcome's log in the order
 * written, for the window to copy.
 */
#include "trial/roundengine.h"

#include "trial/amount.h"

namespace voreravu {

Cell nextCell(int column, int row)
{
    // After column 9 the cursor moves to column 1 of the next row. The last cell (9, 7) therefore
    // leads to (1, 8), which is outside the ticket, and playMove's guard refuses any further move.
    return column >= kTicketColumns ? Cell{1, row + 1} : Cell{column + 1, row};
}

std::optional<MoveOutcome> playMove(TrialState &state)
{
    // Any failed condition returns nullopt before anything is written. A key press in the wrong
    // status, or with no hash chosen, changes no state.
    if (state.status != TrialStatus::Playing || state.chosenHash < 1 || state.chosenHash > kHashes
        || state.move < 1 || state.move > kMoves || state.cursorX < 1 || state.cursorX > kTicketColumns
        || state.cursorY < 1 || state.cursorY > kTicketRows)
        return std::nullopt;

    MoveOutcome out;
    // s, x and y are copied before the state advances. Everything below refers to the move just
    // made, not the next one.
    const int s = out.move = state.move;
    const int x = out.column = state.cursorX;
    const int y = out.row = state.cursorY;
    // The next cell is worked out now because the notice check needs it before the cursor moves.
    const Cell next = nextCell(x, y);
    const QChar ticketLetter = state.ticket[y - 1][x - 1];
    out.letter = hashLetter(state.hashes[state.chosenHash - 1], s);
    // Exact equality: drawn letters are capitals, so a lower-case ticket
    // letter never matches; a blank cell (null) never does either.
    out.match = !out.letter.isNull() && out.letter == ticketLetter;

    // A move at column 4 of row 2 with letter "К" logs "Trial.Round2.Step4=К". The row comes first
    // and the column second.
    const QString roundText = QStringLiteral("Trial.Round%1.Step%2=%3").arg(y).arg(x).arg(out.letter);
    if (out.match) {
        out.log.append({roundText, TrialLogKind::Highlight});
        // Rows are played in order, so a row differing from the last
        // matched one is a new line.
        out.newLine = state.lastMatchRow != y;
        // lines counts the rows that got at least one match. Two matches in row 3 count one line,
        // and the tree's prize is picked by that count.
        if (out.newLine)
            ++state.lines;
        state.lastMatchRow = y;
        ++state.matches;
        // This mark is what checkRowBonus counts, so a match at this cell already counts toward
        // its row's bonus on this move.
        state.matched[y - 1][x - 1] = true;
    }

    // WouldMatch is tested first. A chosen hash whose letter matched shows WouldMatch, not InPlay,
    // and a hash with no letter for the move falls back to InPlay or Other.
    for (int i = 1; i <= kHashes; ++i) {
        const QChar letter = hashLetter(state.hashes[i - 1], s);
        if (!letter.isNull() && letter == ticketLetter)
            out.review[i - 1] = ReviewMark::WouldMatch;
        else
            out.review[i - 1] = i == state.chosenHash ? ReviewMark::InPlay : ReviewMark::Other;
    }

    if (!out.match)
        out.log.append({roundText, TrialLogKind::Progress});

    // The row bonus runs after every move, including misses. A miss can still pay if the row's
    // earlier crossed cells already reach two.
    out.rowBonus = checkRowBonus(state, x, y);
    out.log += out.rowBonus.log;
    if (s < kMoves) {
        // The notice is checked only for moves 1..62, using the cell just computed. After move 63,
        // out.notice keeps its default.
        out.notice = checkNextMoveNotice(state, s, next.column, next.row);
        out.log += out.notice.log;
    }

    state.move = s + 1;
    // The prompt names the next move. After move 9 at (9, 1), the cursor goes to (1, 2) and the
    // prompt reads move 10.
    out.prompt = QStringLiteral("Ход №%1.").arg(s + 1);
    state.cursorX = next.column;
    state.cursorY = next.row;
    // After move 63, Move is 64, so endGame runs inside this call and its lines follow the move's
    // own lines.
    if (state.move > kMoves) {
        out.end = endGame(state);
        out.log += out.end->log;
    }
    return out;
}

GameEnd endGame(TrialState &state)
{
    state.status = TrialStatus::Stopping;
    const int tree = state.treeNumber;
    // The prize is chosen by the line count: three lines take prizes[2]. With no lines, more than
    // seven, or no tree chosen, the winnings stay as they are.
    if (state.lines >= 1 && state.lines <= kTicketRows && tree >= 1 && tree <= kTrees)
        state.winnings += state.trees[tree - 1].prizes[state.lines - 1];
    // totalPrize is never reset here, so it collects every game of the run.
    state.totalPrize += state.winnings;

    GameEnd end;
    end.winningsText = amountText(state.winnings);
    end.totalText = amountText(state.totalPrize);
    // The million picture depends on the run's total, not the game's winnings.
    end.million = state.totalPrize >= 1000000;
    end.prompt = QStringLiteral("Игра №%1 закончена. Новая игра - F2.").arg(state.gameNumber);
    // The status passes through Stopping and reaches GameOver before the call returns, so callers
    // see only GameOver.
    state.status = TrialStatus::GameOver;
    end.log.append({QStringLiteral("Trial.Game%1.Results=%2").arg(state.gameNumber).arg(end.winningsText),
                    TrialLogKind::Highlight});
    end.log.append({QStringLiteral("Trial.TotalWinnings=%1").arg(end.totalText), TrialLogKind::Highlight});
    return end;
}

} // namespace voreravu

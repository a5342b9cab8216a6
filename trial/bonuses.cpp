/*
 * Runs the three bonuses' checks and the unlimited-bonus command on a TrialState. Each check reads
 * the ticket grid, the nine hashes and the per-bonus counters in bonusLeft[0..2], changes the
 * state in place and returns the console lines it writes. hashLetter is the one reader of a hash's
 * letter for a move, and both the notice check and the bonus 2 offer go through it. playMove calls
 * checkRowBonus and then checkNextMoveNotice after every move, so the row bonus is settled before
 * the notice can change the status.
 */
#include "trial/bonuses.h"

#include "core/random.h"

namespace voreravu {

namespace {

// The ticket's character at (column, row), a null character for a blank or
// a cell outside the ticket.
QChar ticketAt(const TrialState &state, int column, int row)
{
    // Coordinates are 1-based, as the engine's cursor is. Anything outside 1..9 by 1..7 gives a
    // null character, and the notice check treats that as a blank.
    if (column < 1 || column > kTicketColumns || row < 1 || row > kTicketRows)
        return QChar();
    // The grid is stored row first and 0-based, so cell (column 3, row 2) reads ticket[1][2].
    return state.ticket[row - 1][column - 1];
}

} // namespace

QChar hashLetter(const HashDraw &hash, int move)
{
    // Move 1 reads letters[0] and move 63 reads letters[62]. Move 0, move 64, or a letters string
    // shorter than the move all give a null character.
    return move >= 1 && move <= kMoves && move <= hash.letters.size() ? hash.letters.at(move - 1) : QChar();
}

NoticeCheck checkNextMoveNotice(TrialState &state, int move, int nextColumn, int nextRow)
{
    NoticeCheck check;
    // A notice looks one move ahead, so move 63 (kMoves) has nothing to look at. With no bonus 1
    // use left, nothing is logged and nothing changes.
    if (move < 1 || move >= kMoves || state.bonusLeft[0] <= 0)
        return check;
    const QChar wanted = ticketAt(state, nextColumn, nextRow);
    // A blank next cell has no letter to announce. Returning here spends no use.
    if (wanted.isNull())
        return check;
    for (int i = 1; i <= kHashes; ++i) {
        const HashDraw &hash = state.hashes[i - 1];
        // The letter compared is the one for move + 1. After move 5 it is letters[5], which is the
        // hash's letter for move 6.
        if (i == state.chosenHash || hash.played || hashLetter(hash, move + 1) != wanted)
            continue;
        check.bestHashes.append(i);
        check.log.append({QStringLiteral("Trial.BestHash=%1").arg(i), TrialLogKind::Alert});
    }
    // With no qualifying hash the status and the counter stay as they were.
    if (check.bestHashes.isEmpty())
        return check;
    check.notice = true;
    state.status = TrialStatus::Notice;
    // A single use is spent per notice, however many hashes qualify. With three qualifying hashes,
    // three BestHash lines are written and the counter drops by one.
    --state.bonusLeft[0];
    check.log.append({QStringLiteral("Trial.Bonus1.Left=%1").arg(state.bonusLeft[0]), TrialLogKind::Highlight});
    return check;
}

RowBonusCheck checkRowBonus(TrialState &state, int column, int row)
{
    RowBonusCheck check;
    // Checked in this order: no uses left, a row out of range, or a row already paid this game.
    // Each returns an unpaid result and leaves the state unchanged.
    if (state.bonusLeft[2] <= 0 || row < 1 || row > kTicketRows || state.rowAwarded[row - 1])
        return check;
    int crossed = 0;
    // Only columns 1..column are counted, capped at 9. After a move at column 4 with matches at
    // columns 2 and 4, crossed is 2 and the row pays. A match at column 6 does not count yet.
    for (int c = 1; c <= qMin(column, kTicketColumns); ++c)
        crossed += state.matched[row - 1][c - 1] ? 1 : 0;
    if (crossed < 2)
        return check;
    check.paid = true;
    // The row is marked before paying, so a later move in the same row cannot pay it a second
    // time.
    state.rowAwarded[row - 1] = true;
    // The amount is the tree's row bonus, which showHashList copies into rowBonusAmount.
    state.winnings += state.rowBonusAmount;
    --state.bonusLeft[2];
    check.log.append({QStringLiteral("Trial.Bonus3.Left=%1").arg(state.bonusLeft[2]), TrialLogKind::Highlight});
    return check;
}

Bonus2Offer bonus2Offer(const TrialState &state, Random &random)
{
    Bonus2Offer offer;
    // After the last move, Move is 64, so there are no letters to offer. The result is refused
    // with an empty tile list.
    if (state.move < 1 || state.move > kMoves) {
        offer.refused = true;
        return offer;
    }
    // One tile per hash, in hash order, each carrying its 1-based hash number. This lets a picked
    // tile name its hash after the shuffle.
    for (int k = 1; k <= kHashes; ++k)
        offer.tiles.append({hashLetter(state.hashes[k - 1], state.move), k});
    // All 36 pairs of the nine letters are compared. Any equal pair refuses the offer before the
    // shuffle, which leaves the tiles in hash order.
    for (int a = 0; a < kHashes; ++a) {
        for (int b = a + 1; b < kHashes; ++b) {
            if (offer.tiles[a].letter == offer.tiles[b].letter) {
                offer.refused = true;
                return offer;
            }
        }
    }
    // Each of the 25 swaps redraws b until it differs from a, so every swap moves two tiles. The
    // passed Random decides the order, so the same seed gives the same shuffle.
    for (int swap = 0; swap < 25; ++swap) {
        const int a = random.below(kHashes);
        int b = random.below(kHashes);
        while (b == a)
            b = random.below(kHashes);
        offer.tiles.swapItemsAt(a, b);
    }
    return offer;
}

TrialLog activateUnlimitedBonuses(TrialState &state)
{
    // A second request returns an empty log and leaves the counters as they are.
    if (state.unlimitedBonuses)
        return {};
    const QString stars(23, QLatin1Char('*'));
    TrialLog log{{stars, TrialLogKind::Alert},
                 {QStringLiteral("* АКТИВИРОВАН ЧИТ-КОД *"), TrialLogKind::Alert},
                 {stars, TrialLogKind::Alert},
                 {QStringLiteral("  "), TrialLogKind::Progress}};
    // All three counters are set to kUnlimitedBonusUses, whatever they held, including those
    // already spent to 0.
    state.bonusLeft = {kUnlimitedBonusUses, kUnlimitedBonusUses, kUnlimitedBonusUses};
    state.unlimitedBonuses = true;
    // One line per bonus, from 1 to 3, each with its new count.
    for (int b = 1; b <= kBonuses; ++b)
        log.append({QStringLiteral("Trial.Bonus%1.Left=%2").arg(b).arg(state.bonusLeft[b - 1]), TrialLogKind::Highlight});
    log.append({QStringLiteral(" "), TrialLogKind::Progress});
    return log;
}

} // namespace voreravu

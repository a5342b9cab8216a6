// The round engine: moves, matches and lines, the review's colours, the
// bonuses' checks, and the game's end.
#include "core/random.h"
#include "trial/bonuses.h"
#include "trial/roundengine.h"

#include <QSet>

#include <algorithm>
#include <QTest>

using namespace voreravu;

namespace QTest {
// QTest calls this to print a TrialLog when a QCOMPARE of two logs fails. Each line shows as its
// kind's number, then its text in UTF-8.
template <>
inline char *toString(const voreravu::TrialLog &log)
{
    QByteArray text = "[";
    for (const voreravu::TrialLogLine &line : log)
        text += QByteArray::number(int(line.kind)) + ':' + line.text.toUtf8() + " | ";
    return qstrdup(text + ']');
}
} // namespace QTest

namespace {

using Cells = QList<QPoint>; // (column, row), 1-based

// The move number of cell (column, row): rows are rounds of nine steps.
int moveOf(QPoint cell)
{
    // Moves run row by row. For example, (4, 3) is move 2 * 9 + 4 = 22, and (9, 7) is move 63, the
    // last one.
    return (cell.y() - 1) * 9 + cell.x();
}

// A game under way on hash 1 of tree 2: every ticket cell holds "Б"; the
// hash in play draws "А" except at the given cells, where it draws "Б".
// The other hashes draw "В" everywhere. No bonus uses unless given.
TrialState game(const Cells &matching = {}, std::array<int, 3> bonuses = {0, 0, 0})
{
    TrialState s;
    s.status = TrialStatus::Playing;
    s.treeNumber = 2;
    // The prize lists are indexed by tree number minus one, and their entries follow the line
    // count. Tree 1 is filled with nines, so paying from the wrong tree shows up in the winnings.
    s.trees[1].prizes = {100, 200, 300, 400, 500, 600, 700};
    s.trees[0].prizes = {9, 9, 9, 9, 9, 9, 9};
    s.rowBonusAmount = 5000;
    s.bonusLeft = bonuses;
    for (auto &row : s.ticket)
        row.fill(QChar(u'Б'));
    for (HashDraw &h : s.hashes)
        h.letters = QString(63, QChar(u'В'));
    // A hash's letter for move m is at index m - 1.
    s.hashes[0].letters = QString(63, QChar(u'А'));
    for (const QPoint &cell : matching)
        s.hashes[0].letters[moveOf(cell) - 1] = QChar(u'Б');
    // chosenHash is 1-based: hash 1 is hashes[0], which is marked played because it is in play.
    s.chosenHash = 1;
    s.hashes[0].played = true;
    return s;
}

// Plays moves until the game ends, returning every outcome.
QList<MoveOutcome> playAll(TrialState &s)
{
    QList<MoveOutcome> outcomes;
    // playMove returns no outcome once the status leaves Playing. That happens after move 63, or
    // at a notice, which cannot occur here while bonus 1 has no uses.
    while (const std::optional<MoveOutcome> out = playMove(s))
        outcomes.append(*out);
    return outcomes;
}

} // namespace

Q_DECLARE_METATYPE(Cells)

class RoundEngineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lines_data()
    {
        QTest::addColumn<Cells>("matching");
        QTest::addColumn<int>("lines");
        QTest::newRow("no match") << Cells{} << 0;
        QTest::newRow("one match") << Cells{{4, 3}} << 1;
        QTest::newRow("two matches in one row are one line") << Cells{{2, 1}, {5, 1}} << 1;
        QTest::newRow("rows 1 and 7 are two lines") << Cells{{9, 1}, {1, 7}} << 2;
        QTest::newRow("all of row 4 is one line") << Cells{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}} << 1;
        QTest::newRow("one in every row") << Cells{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}} << 7;
    }
    // With the three bonus counts left at zero, nothing interrupts play, so every game runs all 63
    // moves.
    void lines()
    {
        QFETCH(Cells, matching);
        QFETCH(int, lines);
        TrialState s = game(matching);
        const QList<MoveOutcome> outcomes = playAll(s);
        QCOMPARE(outcomes.size(), 63);
        QCOMPARE(s.lines, lines);
        QCOMPARE(s.matches, int(matching.size()));
        // The crossed-out cells, as move numbers in order.
        QList<int> crossed;
        // Reading the grid row by row gives move numbers in ascending order. That is why the
        // expected list is sorted before the comparison.
        for (int r = 1; r <= 7; ++r)
            for (int c = 1; c <= 9; ++c)
                if (s.matched[r - 1][c - 1])
                    crossed.append(moveOf({c, r}));
        QList<int> expected;
        for (const QPoint &cell : matching)
            expected.append(moveOf(cell));
        std::sort(expected.begin(), expected.end());
        QCOMPARE(crossed, expected);
    }

    // Drawn letters are capitals: a lower-case ticket letter or a blank
    // never matches.
    void onlyTheExactLetterMatches_data()
    {
        QTest::addColumn<QChar>("ticket");
        QTest::addColumn<QChar>("drawn");
        QTest::addColumn<bool>("match");
        QTest::newRow("same capital") << QChar(u'К') << QChar(u'К') << true;
        QTest::newRow("lower-case ticket letter") << QChar(u'к') << QChar(u'К') << false;
        QTest::newRow("blank cell") << QChar() << QChar(u'К') << false;
        QTest::newRow("another letter") << QChar(u'Л') << QChar(u'К') << false;
    }
    void onlyTheExactLetterMatches()
    {
        QFETCH(QChar, ticket);
        QFETCH(QChar, drawn);
        QFETCH(bool, match);
        TrialState s = game();
        // The ticket and the matched grid are indexed [row - 1][column - 1], so this is cell (4,
        // 3), which is move 22.
        s.ticket[2][3] = ticket;
        s.hashes[0].letters[moveOf({4, 3}) - 1] = drawn;
        // The move number and the cursor are set together so that they agree on cell (4, 3).
        s.move = moveOf({4, 3});
        s.cursorX = 4;
        s.cursorY = 3;
        const std::optional<MoveOutcome> out = playMove(s);
        QVERIFY(out);
        QCOMPARE(out->match, match);
        QCOMPARE(s.matches, match ? 1 : 0);
        QCOMPARE(s.matched[2][3], match);
        // Row 3, column 4, the letter К.
        QCOMPARE(out->log.first(), (TrialLogLine{QStringLiteral("Trial.Round3.Step4=К"),
                                                 match ? TrialLogKind::Highlight : TrialLogKind::Progress}));
    }

    // The cursor walks the rows in order; after move 63, made from (9, 7),
    // Move is 64, the cursor (1, 8), and no further move is made.
    void theLastMove()
    {
        TrialState s = game();
        const QList<MoveOutcome> outcomes = playAll(s);
        QCOMPARE(outcomes.size(), 63);
        // The prompt names the move that comes next, so after move 1 it reads move 2.
        QCOMPARE(outcomes[0].prompt, QStringLiteral("Ход №2."));
        // Outcome index 9 is move 10, the first cell of row 2.
        QCOMPARE(QPoint(outcomes[9].column, outcomes[9].row), QPoint(1, 2));
        const MoveOutcome &last = outcomes.last();
        QCOMPARE(last.move, 63);
        QCOMPARE(QPoint(last.column, last.row), QPoint(9, 7));
        QCOMPARE(s.move, 64);
        QCOMPARE(QPoint(s.cursorX, s.cursorY), QPoint(1, 8));
        QVERIFY(last.end);
        QCOMPARE(s.status, TrialStatus::GameOver);
        // Once the game is over, playMove refuses and leaves the move counter at 64.
        QVERIFY(!playMove(s));
        QCOMPARE(s.move, 64);
        // Only the outcome of move 63 carries the game's end.
        for (int i = 0; i < 62; ++i)
            QVERIFY(!outcomes[i].end);
    }

    // Nothing reads a letter for a 64th move: not the next-move check after
    // move 63, not the letters of the next move.
    void noSixtyFourthLetter()
    {
        // All three bonuses have uses, so every check that could read ahead is active.
        TrialState s = game({}, {63, 63, 63});
        for (HashDraw &h : s.hashes)
            h.letters.append(QChar(u'Б')); // a 64th letter that would match anything
        s.hashes[1].letters[62] = QChar(u'Б'); // and a qualifying 63rd letter on hash 2
        // Move 62 is cell (8, 7).
        s.move = 62;
        s.cursorX = 8;
        s.cursorY = 7;
        std::optional<MoveOutcome> out = playMove(s);
        QVERIFY(out);
        QCOMPARE(out->notice.bestHashes, QList<int>{2}); // move 62 looks at move 63
        // The notice stopped play, so the status is put back to Playing to go on without answering
        // it.
        s.status = TrialStatus::Playing;
        out = playMove(s);
        QVERIFY(out);
        QCOMPARE(out->move, 63);
        QCOMPARE(out->notice, NoticeCheck{});
        // One use went to the notice after move 62, and none to move 63, so 63 uses become 62.
        QCOMPARE(s.bonusLeft[0], 62);
        Random random(7);
        // At move 64 the offer is refused and has no tiles.
        QCOMPARE(bonus2Offer(s, random), (Bonus2Offer{true, {}}));
        // Even with 64 letters stored, asking for move 64's letter yields a null QChar.
        QCOMPARE(hashLetter(s.hashes[0], 64), QChar());
    }

    // The review colours, for every hash, the move's cell: lime where the
    // hash's letter equals the ticket's, else orange for the hash in play
    // and grey for the others.
    void review()
    {
        TrialState s = game();
        // Hash 2 is put in play. Hash 5's first letter equals the ticket's Б, while hash 9's
        // lower-case б does not, so hash 9 stays grey.
        s.chosenHash = 2;
        s.hashes[4].letters[0] = QChar(u'Б');
        s.hashes[8].letters[0] = QChar(u'б');
        std::optional<MoveOutcome> out = playMove(s);
        QVERIFY(out);
        std::array<ReviewMark, 9> expected;
        expected.fill(ReviewMark::Other);
        expected[1] = ReviewMark::InPlay;
        expected[4] = ReviewMark::WouldMatch;
        QVERIFY(out->review == expected);
        // A match of the hash in play is lime too.
        s.hashes[1].letters[1] = QChar(u'Б');
        // On move 2, hash 5 draws В again and goes back to grey.
        out = playMove(s);
        expected.fill(ReviewMark::Other);
        expected[1] = ReviewMark::WouldMatch;
        QVERIFY(out->review == expected);
    }

    void notice_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("uses");
        QTest::addColumn<int>("matchingHash"); // its letter for the next move matches
        QTest::addColumn<bool>("playedBefore");
        QTest::addColumn<QList<int>>("best");
        QTest::newRow("a hash not in play") << 1 << 2 << 3 << false << QList<int>{3};
        QTest::newRow("the hash in play does not qualify") << 1 << 2 << 1 << false << QList<int>{};
        QTest::newRow("a hash played before does not qualify") << 1 << 2 << 3 << true << QList<int>{};
        QTest::newRow("no uses left") << 1 << 0 << 3 << false << QList<int>{};
        QTest::newRow("move 62 looks at move 63") << 62 << 1 << 9 << false << QList<int>{9};
        QTest::newRow("not after move 63") << 63 << 1 << 9 << false << QList<int>{};
    }
    void notice()
    {
        QFETCH(int, move);
        QFETCH(int, uses);
        QFETCH(int, matchingHash);
        QFETCH(bool, playedBefore);
        QFETCH(QList<int>, best);
        TrialState s = game({}, {uses, 0, 0});
        // letters[move] is the letter for move + 1. For move 63 there is no next letter to set.
        if (move < 63)
            s.hashes[matchingHash - 1].letters[move] = QChar(u'Б');
        // The hash in play is not marked played here: it is left out for
        // being in play.
        s.hashes[0].played = false;
        s.hashes[matchingHash - 1].played = playedBefore;
        s.move = move;
        // For example, move 62 gives column (61 % 9) + 1 = 8 and row 61 / 9 + 1 = 7.
        s.cursorX = (move - 1) % 9 + 1;
        s.cursorY = (move - 1) / 9 + 1;
        const std::optional<MoveOutcome> out = playMove(s);
        QVERIFY(out);
        QCOMPARE(out->notice.bestHashes, best);
        QCOMPARE(out->notice.notice, !best.isEmpty());
        TrialLog expected;
        for (const int i : best)
            expected.append({QStringLiteral("Trial.BestHash=%1").arg(i), TrialLogKind::Alert});
        if (!best.isEmpty())
            expected.append({QStringLiteral("Trial.Bonus1.Left=%1").arg(uses - 1), TrialLogKind::Highlight});
        QCOMPARE(out->notice.log, expected);
        // A notice spends exactly one use of bonus 1, whatever the number of hashes it names.
        QCOMPARE(s.bonusLeft[0], best.isEmpty() ? uses : uses - 1);
        // After move 63 the game ends instead, so the status is checked only for earlier moves.
        if (move < 63)
            QCOMPARE(s.status, best.isEmpty() ? TrialStatus::Playing : TrialStatus::Notice);
        // A notice stops the moves until the player answers it.
        if (!best.isEmpty())
            QVERIFY(!playMove(s));
    }

    // Several hashes may qualify at once: each is named, one use is spent.
    void noticeNamesEveryQualifyingHash()
    {
        TrialState s = game({}, {3, 0, 0});
        // Index 1 is move 2, the letter each hash draws next after move 1.
        for (const int i : {2, 5, 8})
            s.hashes[i - 1].letters[1] = QChar(u'Б');
        const std::optional<MoveOutcome> out = playMove(s);
        QCOMPARE(out->notice.bestHashes, (QList<int>{2, 5, 8}));
        // The move's own line comes first, then one alert per hash in ascending order, then the
        // remaining uses.
        QCOMPARE(out->log, (TrialLog{{QStringLiteral("Trial.Round1.Step1=А"), TrialLogKind::Progress},
                                     {QStringLiteral("Trial.BestHash=2"), TrialLogKind::Alert},
                                     {QStringLiteral("Trial.BestHash=5"), TrialLogKind::Alert},
                                     {QStringLiteral("Trial.BestHash=8"), TrialLogKind::Alert},
                                     {QStringLiteral("Trial.Bonus1.Left=2"), TrialLogKind::Highlight}}));
        QCOMPARE(s.bonusLeft[0], 2);
    }

    void rowBonus_data()
    {
        QTest::addColumn<Cells>("matching");
        QTest::addColumn<int>("uses");
        QTest::addColumn<QList<int>>("paidAt");
        QTest::addColumn<int>("lines");
        // Row 2, columns 1, 3, 5, 7: the second match is move 12.
        QTest::newRow("the second match of a row pays, not the third or fourth")
            << Cells{{1, 2}, {3, 2}, {5, 2}, {7, 2}} << 3 << QList<int>{12} << 1;
        QTest::newRow("one match pays nothing") << Cells{{1, 2}} << 3 << QList<int>{} << 1;
        // Row 1 columns 2 and 4 (move 4), row 4 columns 1 and 9 (move 36).
        QTest::newRow("two rows pay twice") << Cells{{2, 1}, {4, 1}, {1, 4}, {9, 4}} << 2 << QList<int>{4, 36} << 2;
        // With one use, the row-1 pair at move 4 is paid, but the row-4 pair at move 36 is not.
        // Both rows still count as lines.
        QTest::newRow("while uses last") << Cells{{2, 1}, {4, 1}, {1, 4}, {9, 4}} << 1 << QList<int>{4} << 2;
        QTest::newRow("no uses") << Cells{{2, 1}, {4, 1}} << 0 << QList<int>{} << 1;
    }
    void rowBonus()
    {
        QFETCH(Cells, matching);
        QFETCH(int, uses);
        QFETCH(QList<int>, paidAt);
        QFETCH(int, lines);
        TrialState s = game(matching, {0, 0, uses});
        QList<int> paid;
        TrialLog bonusLines;
        // Only bonus 3 has uses, so no notice cuts playAll short.
        for (const MoveOutcome &out : playAll(s)) {
            if (out.rowBonus.paid)
                paid.append(out.move);
            bonusLines += out.rowBonus.log;
        }
        QCOMPARE(paid, paidAt);
        TrialLog expected;
        // Each payment logs the uses left after it. For example, 3 uses paid once log
        // "Trial.Bonus3.Left=2".
        for (int k = 1; k <= paidAt.size(); ++k)
            expected.append({QStringLiteral("Trial.Bonus3.Left=%1").arg(uses - k), TrialLogKind::Highlight});
        QCOMPARE(bonusLines, expected);
        QCOMPARE(s.bonusLeft[2], uses - int(paidAt.size()));
        // Tree 2 pays 100 per line count; each row bonus 5000.
        QCOMPARE(s.winnings, qint64(5000 * paidAt.size() + 100 * lines));
    }

    // Amounts are shown with commas between thousands. The million flag follows the total after
    // the game, so it is set both in the game that reaches 1,000,000 and in later games that start
    // there.
    void gameEnd_data()
    {
        QTest::addColumn<Cells>("matching");
        QTest::addColumn<qint64>("totalBefore");
        QTest::addColumn<QString>("winnings");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("million");
        QTest::newRow("no match adds nothing") << Cells{} << qint64(0) << QStringLiteral("0") << QStringLiteral("0") << false;
        // Tree 2's prize for 2 lines: 200.
        QTest::newRow("rows 2 and 5") << Cells{{3, 2}, {6, 5}} << qint64(1500) << QStringLiteral("200")
                                      << QStringLiteral("1,700") << false;
        QTest::newRow("the game that reaches a million") << Cells{{1, 1}} << qint64(999900) << QStringLiteral("100")
                                                         << QStringLiteral("1,000,000") << true;
        QTest::newRow("and every game after") << Cells{} << qint64(1000000) << QStringLiteral("0")
                                              << QStringLiteral("1,000,000") << true;
    }
    void gameEnd()
    {
        QFETCH(Cells, matching);
        QFETCH(qint64, totalBefore);
        QFETCH(QString, winnings);
        QFETCH(QString, total);
        QFETCH(bool, million);
        // The game number appears in both the prompt and the key of the first log line.
        TrialState s = game(matching);
        s.totalPrize = totalBefore;
        s.gameNumber = 2;
        const QList<MoveOutcome> outcomes = playAll(s);
        const GameEnd expected{winnings, total, million, QStringLiteral("Игра №2 закончена. Новая игра - F2."),
                               {{QStringLiteral("Trial.Game2.Results=") + winnings, TrialLogKind::Highlight},
                                {QStringLiteral("Trial.TotalWinnings=") + total, TrialLogKind::Highlight}}};
        QVERIFY(outcomes.last().end);
        // The fields are compared one by one, so a failure names the field that differs.
        QCOMPARE(outcomes.last().end->winningsText, expected.winningsText);
        QCOMPARE(outcomes.last().end->totalText, expected.totalText);
        QCOMPARE(outcomes.last().end->million, expected.million);
        QCOMPARE(outcomes.last().end->prompt, expected.prompt);
        QCOMPARE(outcomes.last().end->log, expected.log);
        QCOMPARE(s.status, TrialStatus::GameOver);
    }

    void noMoveOutsidePlay_data()
    {
        // The status travels through the data table as an int and is cast back in the test.
        QTest::addColumn<int>("status");
        QTest::newRow("choosing the hash") << int(TrialStatus::ChoosingHash);
        QTest::newRow("a notice") << int(TrialStatus::Notice);
        QTest::newRow("the second bonus") << int(TrialStatus::SecondBonus);
        QTest::newRow("game over") << int(TrialStatus::GameOver);
    }
    void noMoveOutsidePlay()
    {
        QFETCH(int, status);
        // A match at (1, 1) would change the match count if a move were made anyway.
        TrialState s = game({{1, 1}});
        s.status = TrialStatus(status);
        QVERIFY(!playMove(s));
        // The refused move leaves the counter at move 1, where game() left it.
        QCOMPARE(s.move, 1);
        QCOMPARE(s.matches, 0);
    }

    // The nine letters of the next move with their hashes, shuffled; refused
    // when a letter comes twice.
    void secondBonusOffer()
    {
        TrialState s = game();
        const QString letters = QStringLiteral("АБВГДЕЖЗИ");
        for (int k = 0; k < 9; ++k)
            s.hashes[k].letters[4] = letters[k];
        // The offer reads the letters for move 5, the move about to be played, which sit at index
        // 4 in each hash.
        s.move = 5;
        // A fixed seed makes the shuffle the same on every run.
        Random random(11);
        const Bonus2Offer offer = bonus2Offer(s, random);
        QVERIFY(!offer.refused);
        QCOMPARE(offer.tiles.size(), 9);
        QSet<int> hashes;
        for (const Bonus2Tile &tile : offer.tiles) {
            QCOMPARE(tile.letter, letters[tile.hash - 1]);
            hashes.insert(tile.hash);
        }
        QCOMPARE(hashes.size(), 9);
        // With this seed, the tiles do not come out in hash order at both ends.
        QVERIFY(offer.tiles.first().hash != 1 || offer.tiles.last().hash != 9); // shuffled

        // Hash 7 now draws А, like hash 1, so one letter comes twice and the offer is refused.
        s.hashes[6].letters[4] = QChar(u'А');
        const Bonus2Offer refused = bonus2Offer(s, random);
        QVERIFY(refused.refused);
    }

    void unlimitedBonuses()
    {
        TrialState s = game({}, {0, 1, 2});
        // The frame of stars is 23 characters long, the same length as the banner line between its
        // two rows.
        const QString stars(23, QLatin1Char('*'));
        QCOMPARE(activateUnlimitedBonuses(s),
                 (TrialLog{{stars, TrialLogKind::Alert},
                           {QStringLiteral("* АКТИВИРОВАН ЧИТ-КОД *"), TrialLogKind::Alert},
                           {stars, TrialLogKind::Alert},
                           {QStringLiteral("  "), TrialLogKind::Progress},
                           {QStringLiteral("Trial.Bonus1.Left=63"), TrialLogKind::Highlight},
                           {QStringLiteral("Trial.Bonus2.Left=63"), TrialLogKind::Highlight},
                           {QStringLiteral("Trial.Bonus3.Left=63"), TrialLogKind::Highlight},
                           {QStringLiteral(" "), TrialLogKind::Progress}}));
        QVERIFY(s.unlimitedBonuses);
        QCOMPARE(s.bonusLeft, (std::array<int, 3>{63, 63, 63}));
        // Once bonuses are unlimited, a second activation returns an empty log and does not reset
        // the counts.
        s.bonusLeft = {5, 5, 5};
        QCOMPARE(activateUnlimitedBonuses(s), TrialLog{});
        QCOMPARE(s.bonusLeft, (std::array<int, 3>{5, 5, 5}));
    }
};

QTEST_MAIN(RoundEngineTest)
#include "tst_roundengine.moc"

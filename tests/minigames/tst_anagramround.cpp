// The anagrams game's rules: the word lists as read, the draw, the shuffle,
// and one word's clicks, countdown, verdict and count-up.
#include "core/random.h"
#include "minigames/anagramround.h"
#include "minigames/wordlist.h"
#include "tests/support/printers.h"

#include <QTest>

#include <algorithm>

using namespace voreravu;

namespace {

// Returns the letters in code-unit order, so two strings give the same result exactly when they
// hold the same letters the same number of times; "ЛЕС" and "СЕЛ" both give "ЕЛС".
QString sorted(QString letters)
{
    // letters is taken by value, so the sort works on a copy and the caller's string keeps its
    // order.
    std::sort(letters.begin(), letters.end());
    return letters;
}

} // namespace

// Each slot whose name ends in _data fills a table of columns and named rows. Qt Test then runs
// the slot of the same name once per row, and QFETCH reads that row's values by column name and
// type.
class AnagramRoundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row lists lines as read from a file and the words expected back; a line that breaks a
    // rule disappears whole and is never trimmed or cut.
    void readWordList_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("capitals kept") << QStringList{QStringLiteral("ПАРОХОД")} << QStringList{QStringLiteral("ПАРОХОД")};
        QTest::newRow("any case turned to capitals")
            << QStringList{QStringLiteral("магнит"), QStringLiteral("КоТиК")}
            << QStringList{QStringLiteral("МАГНИТ"), QStringLiteral("КОТИК")};
        QTest::newRow("file order kept") << QStringList{QStringLiteral("ЯК"), QStringLiteral("АИСТ")}
                                         << QStringList{QStringLiteral("ЯК"), QStringLiteral("АИСТ")};
        QTest::newRow("empty lines left out")
            << QStringList{QString(), QStringLiteral("КОТ"), QString()} << QStringList{QStringLiteral("КОТ")};
        // "АБВГДЕЖЗИ" has nine letters and stays; adding Й makes ten, and that line is dropped.
        QTest::newRow("nine letters fit the tiles, ten do not")
            << QStringList{QStringLiteral("АБВГДЕЖЗИ"), QStringLiteral("АБВГДЕЖЗИЙ")}
            << QStringList{QStringLiteral("АБВГДЕЖЗИ")};
        QTest::newRow("Ё in either case left out")
            << QStringList{QStringLiteral("ЁЛКА"), QStringLiteral("ёжик"), QStringLiteral("ЛЕС")}
            << QStringList{QStringLiteral("ЛЕС")};
        QTest::newRow("hyphen left out") << QStringList{QStringLiteral("ИВАН-ЧАЙ")} << QStringList();
        // A space at either end drops the line just as one inside does, so " КОТ" is not read as
        // "КОТ".
        QTest::newRow("spaces left out")
            << QStringList{QStringLiteral("КОТ "), QStringLiteral(" КОТ"), QStringLiteral("КО Т"), QStringLiteral(" ")}
            << QStringList();
        // The last "КОТ" has a Latin O.
        QTest::newRow("digits and Latin letters left out")
            << QStringList{QStringLiteral("КОТ1"), QStringLiteral("KOT"), QStringLiteral("К\u004FТ")} << QStringList();
    }
    // The call is qualified because, inside the class, the unqualified name would find this slot
    // first.
    void readWordList()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, words);
        QCOMPARE(voreravu::readWordList(lines), words);
    }

    // Each file's name is its difficulty plus five, and its time grows by 30 seconds a step, from
    // 60 to 150; the error text is compared exactly as written.
    void listFiles_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("local");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("error");
        QTest::newRow("1") << 1 << "anagrams/6.txt" << "6.txt" << 60 << "Ошибка подключения. 109/4.";
        QTest::newRow("2") << 2 << "anagrams/7.txt" << "7.txt" << 90 << "Ошибка подключения. 109/3.";
        QTest::newRow("3") << 3 << "anagrams/8.txt" << "8.txt" << 120 << "Ошибка подключения. 109/2.";
        QTest::newRow("4") << 4 << "anagrams/9.txt" << "9.txt" << 150 << "Ошибка подключения. 109/1.";
    }
    void listFiles()
    {
        QFETCH(int, difficulty);
        QFETCH(QString, path);
        QFETCH(QString, local);
        QFETCH(int, seconds);
        QFETCH(QString, error);
        // The table is indexed from 0, so difficulty 1 is element 0; checking file.difficulty as
        // well proves the table is kept in difficulty order.
        const WordListFile &file = wordListFiles()[size_t(difficulty - 1)];
        QCOMPARE(file.difficulty, difficulty);
        QCOMPARE(file.contentPath, path);
        QCOMPARE(file.localName, local);
        QCOMPARE(file.seconds, seconds);
        QCOMPARE(file.errorText, error);
    }

    // Difficulties whose list is empty are drawn again, whatever the seed.
    void drawSkipsEmptyLists()
    {
        // Twenty seeds show the result does not hang on the random choices of one lucky seed.
        for (quint64 seed = 1; seed <= 20; ++seed) {
            Random random(seed);
            // The lists are rebuilt for each seed because the draw takes its word out; only the
            // third list has a word.
            WordLists lists{QStringList(), QStringList(), QStringList{QStringLiteral("завод")}, QStringList()};
            const std::optional<DrawnWord> drawn = drawWord(lists, random);
            QVERIFY(drawn);
            // The difficulty is the list's place counted from 1, and the word comes back in
            // capitals though it is stored in small letters.
            QCOMPARE(*drawn, (DrawnWord{3, QStringLiteral("ЗАВОД")}));
            QCOMPARE(wordCount(lists), 0);
        }
    }

    // Every word is drawn once, from its own list, until none is left; then
    // nothing is drawn instead of looping.
    void drawTakesEveryWordOnce()
    {
        Random random(7);
        WordLists lists{QStringList{QStringLiteral("КОШКА")},
                        QStringList{QStringLiteral("СОБАКА"), QStringLiteral("КОРОВА")},
                        QStringList(),
                        QStringList{QStringLiteral("ЛОШАДЬ")}};
        QStringList drawnWords;
        // Four words sit in lists 1, 2 and 4, so the loop draws four times, and left is the count
        // expected after each draw: 3, 2, 1, 0.
        for (int left = 3; left >= 0; --left) {
            const std::optional<DrawnWord> drawn = drawWord(lists, random);
            QVERIFY(drawn);
            // СОБАКА and КОРОВА are both in the second list, so any word but the two single ones
            // must have difficulty 2.
            const int expectedDifficulty = drawn->word == QStringLiteral("КОШКА")   ? 1
                                           : drawn->word == QStringLiteral("ЛОШАДЬ") ? 4
                                                                                     : 2;
            QCOMPARE(drawn->difficulty, expectedDifficulty);
            QCOMPARE(wordCount(lists), left);
            drawnWords << drawn->word;
        }
        // Sorted so the check is on which words came, not on their order, which depends on the
        // seed.
        drawnWords.sort();
        QCOMPARE(drawnWords, (QStringList{QStringLiteral("КОРОВА"), QStringLiteral("КОШКА"), QStringLiteral("ЛОШАДЬ"),
                                          QStringLiteral("СОБАКА")}));
        QVERIFY(!drawWord(lists, random));
    }

    // 25 swaps, each leaving the same letters, changing two places or none.
    void shuffleSwapsTwoPlacesAStep()
    {
        // All eight letters of АПЕЛЬСИН differ, so a swap of two places always shows as exactly
        // two changed places; with a repeated letter a real swap could show as none.
        const QString word = QStringLiteral("АПЕЛЬСИН");
        bool someOrderChanged = false;
        for (quint64 seed = 1; seed <= 10; ++seed) {
            Random random(seed);
            const std::vector<QString> steps = shuffleSteps(word, random);
            QCOMPARE(int(steps.size()), 25);
            // Each step is compared with the step before it, not with the word, because the swaps
            // build on one another.
            QString before = word;
            for (const QString &after : steps) {
                QCOMPARE(sorted(after), sorted(word));
                int changed = 0;
                // Counts the places where this step differs from the last one; 0 is accepted, so a
                // step that leaves the order as it was still passes.
                for (int i = 0; i < word.size(); ++i)
                    changed += before[i] != after[i] ? 1 : 0;
                QVERIFY2(changed == 0 || changed == 2, qPrintable(before + QStringLiteral(" → ") + after));
                before = after;
            }
            // Any single seed may end on the word itself, but at least one of the ten must end in
            // another order, so a shuffle that never moves a letter fails.
            someOrderChanged = someOrderChanged || steps.back() != word;
        }
        QVERIFY(someOrderChanged);
    }

    // clicks are indices into the tiles string, and built is the letters taken so far, in click
    // order.
    void clicks_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("built");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("correct");
        // Tiles Ь Л Е И Н А П С, numbered from 0.
        const QString word = QStringLiteral("АПЕЛЬСИН");
        const QString tiles = QStringLiteral("ЬЛЕИНАПС");
        // Clicks 5, 6, 2, 1, 0, 7, 3, 4 take А, П, Е, Л, Ь, С, И, Н. The next row's 7 down to 0
        // take С, П, А, Н, И, Е, Л, Ь, which is complete but not correct, because only the drawn
        // word counts.
        QTest::newRow("the word itself") << word << tiles << QList<int>{5, 6, 2, 1, 0, 7, 3, 4} << word << true << true;
        QTest::newRow("another word of the same letters")
            << word << tiles << QList<int>{7, 6, 5, 4, 3, 2, 1, 0} << QStringLiteral("СПАНИЕЛЬ") << true << false;
        // The second click on tile 5 is refused, so 5, 5, 6 builds only АП.
        QTest::newRow("a tile is taken once") << word << tiles << QList<int>{5, 5, 6} << QStringLiteral("АП") << false
                                              << false;
        // A three-letter word uses tiles 0 to 2; 3 and 8 are past them, -1 is below, and each is
        // refused.
        QTest::newRow("no tile past the word") << QStringLiteral("КОТ") << QStringLiteral("ТОК") << QList<int>{3, 8, -1}
                                               << QString() << false << false;
        // From ТОК, tiles 2, 1, 0 give К, О, Т; the fourth click comes after the word is complete
        // and adds nothing.
        QTest::newRow("nothing taken after the last letter")
            << QStringLiteral("КОТ") << QStringLiteral("ТОК") << QList<int>{2, 1, 0, 1} << QStringLiteral("КОТ")
            << true << true;
    }
    void clicks()
    {
        QFETCH(QString, word);
        QFETCH(QString, tiles);
        QFETCH(QList<int>, clicks);
        QFETCH(QString, built);
        QFETCH(bool, complete);
        QFETCH(bool, correct);
        AnagramRound round;
        // The arguments are the word, its tiles, the seconds to count down and the clock's text at
        // the start, which countdownStep compares against.
        round.begin(word, tiles, 60, QStringLiteral("10:00:00"));
        for (int tile : clicks)
            round.click(tile);
        QCOMPARE(round.built(), built);
        QCOMPARE(round.isComplete(), complete);
        QCOMPARE(round.isCorrect(), correct);
        // A complete word is closed: it waits for its verdict.
        QCOMPARE(round.isOpen(), !complete);
        // The loop only tests something when the word is complete, and then no tile may be
        // clickable; otherwise the condition holds at once.
        for (int tile = 0; tile < kAnagramTiles; ++tile)
            QVERIFY(!complete || !round.isClickable(tile));
    }

    // Esc empties the attempt and leaves the countdown alone; once the last
    // letter is in it changes nothing.
    void escapeStartsTheAttemptAgain()
    {
        AnagramRound round;
        round.begin(QStringLiteral("КОТ"), QStringLiteral("ТОК"), 60, QStringLiteral("10:00:00"));
        // К is taken, a second goes, then О is taken: the attempt is half built and the countdown
        // has moved before Esc.
        round.click(2);
        round.countdownStep(QStringLiteral("10:00:01"));
        round.click(1);
        // escape returns true when it emptied the attempt.
        QVERIFY(round.escape());
        QCOMPARE(round.built(), QString());
        // Still 59, not 60: Esc did not restart the countdown.
        QCOMPARE(round.secondsLeft(), 59);
        // Tiles taken before Esc are given back, so all three can be clicked again.
        for (int tile = 0; tile < 3; ++tile)
            QVERIFY(round.isClickable(tile));
        round.click(2);
        round.click(1);
        round.click(0);
        // After the last letter Esc returns false, and the complete word stays.
        QVERIFY(!round.escape());
        QCOMPARE(round.built(), QStringLiteral("КОТ"));
        QVERIFY(round.isCorrect());
    }

    // A second goes when the clock's text changes, not at every step; at
    // none left the word closes as timed out and takes no click.
    void countdownFollowsTheClock()
    {
        AnagramRound round;
        // Three seconds, counted from the clock text "10:00:00".
        round.begin(QStringLiteral("КОТ"), QStringLiteral("ТОК"), 3, QStringLiteral("10:00:00"));
        const QStringList clock{QStringLiteral("10:00:00"), QStringLiteral("10:00:01"), QStringLiteral("10:00:01"),
                                QStringLiteral("10:00:03"), QStringLiteral("10:00:04"), QStringLiteral("10:00:05")};
        // The same text keeps 3, and a new text takes one, leaving 2. The repeat keeps 2. The jump
        // from :01 to :03 still takes only one, leaving 1. :04 takes the last, and :05 finds none
        // left, so 0 stays.
        const QList<int> left{3, 2, 2, 1, 0, 0};
        for (int i = 0; i < clock.size(); ++i) {
            round.countdownStep(clock[i]);
            QCOMPARE(round.secondsLeft(), left[i]);
        }
        QVERIFY(round.isTimedOut());
        QVERIFY(!round.isOpen());
        // click returns false for a refused tile.
        QVERIFY(!round.click(2));
        QCOMPARE(round.built(), QString());
        QVERIFY(!round.isCorrect());
    }

    // The last letter stops the countdown: a second that goes by before the
    // verdict neither times the word out nor takes from its score.
    void lastLetterStopsTheCountdown()
    {
        AnagramRound round;
        // With only one second, a second taken after the word is complete would reach zero and
        // time the word out.
        round.begin(QStringLiteral("КОТ"), QStringLiteral("ТОК"), 1, QStringLiteral("10:00:00"));
        round.click(2);
        round.click(1);
        round.click(0);
        // The clock's text changes, yet countdownStep reports that no second was taken.
        QVERIFY(!round.countdownStep(QStringLiteral("10:00:01")));
        QCOMPARE(round.secondsLeft(), 1);
        QVERIFY(!round.isTimedOut());
        QVERIFY(round.isCorrect());
    }

    // 60 seconds, 23 of them gone: the count-up moves exactly 37 seconds.
    void countUpMovesTheSecondsLeft()
    {
        AnagramRound round;
        round.begin(QStringLiteral("КОТ"), QStringLiteral("ТОК"), 60, QStringLiteral("10:00:00"));
        // arg pads to two digits, so the texts run "10:00:01" to "10:00:23", each one new; they
        // take 23 of the 60 seconds and leave 37.
        for (int second = 1; second <= 23; ++second)
            round.countdownStep(QStringLiteral("10:00:%1").arg(second, 2, 10, QLatin1Char('0')));
        round.click(2);
        round.click(1);
        round.click(0);
        int score = 0;
        // Each true from takeSecond moves one second off what is left, so counting them gives the
        // score; it stops once none is left.
        while (round.takeSecond())
            ++score;
        QCOMPARE(score, 37);
        QCOMPARE(round.secondsLeft(), 0);
    }

    void clockText()
    {
        // Only the time of day is kept, as hours, minutes and seconds of two digits each; the date
        // is dropped.
        QCOMPARE(countdownClockText(QDateTime(QDate(2018, 2, 11), QTime(19, 30, 5))), QStringLiteral("19:30:05"));
    }
};

// QTEST_MAIN supplies main and runs every private slot; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AnagramRoundTest)
#include "tst_anagramround.moc"

// The rules of the decoder and the vocabulary game: the lists they read,
// the decoder's digits, ladder and end, the vocabulary's row, bar and end.
#include "core/random.h"
#include "minigames/cluelist.h"
#include "minigames/decoderladder.h"
#include "minigames/vocabulary.h"

#include <QTest>

using namespace voreravu;

namespace QTest {
// QCOMPARE prints values through QTest::toString when a check fails; QTest frees the returned
// string with delete[], hence qstrdup.
template <>
inline char *toString(const ClueList &list)
{
    // Printed as "{skipped N: clue|answer ...}".
    QString text = QStringLiteral("{skipped %1:").arg(list.skipped);
    for (const ClueEntry &entry : list.entries)
        text += QStringLiteral(" %1|%2").arg(entry.clue, entry.answer);
    return qstrdup((text + QLatin1Char('}')).toUtf8().constData());
}
template <>
inline char *toString(const ScoreBars &bars)
{
    // Prints the red width, the lime width and the lime bar's left edge.
    return qstrdup(QByteArray("red ") + QByteArray::number(bars.redWidth) + " lime " +
                   QByteArray::number(bars.limeWidth) + " from " + QByteArray::number(bars.limeLeft));
}
} // namespace QTest

class DecoderRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A ClueList holds the kept entries and the number of skipped lines; every dropped line
    // counts, the empty one included.
    void readList_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ClueList>("expected");
        const auto entry = [](const char *clue, const char *answer) {
            return ClueEntry{QString::fromUtf8(clue), QString::fromUtf8(answer)};
        };
        QTest::newRow("nothing") << QStringList() << ClueList{};
        // Only the answer is turned to capitals; the clue keeps its case and even its Ё.
        QTest::newRow("answers in capitals")
            << QStringList{QStringLiteral("Солёная вода|море"), QStringLiteral("Ночное светило|ЛуНа")}
            << ClueList{{entry("Солёная вода", "МОРЕ"), entry("Ночное светило", "ЛУНА")}, 0};
        // Only the first two fields are used, and the rest of the line is not checked.
        QTest::newRow("further fields are ignored") << QStringList{QStringLiteral("Столица|Рим|Италия|x")}
                                                    << ClueList{{entry("Столица", "РИМ")}, 0};
        // A line that starts with the separator keeps an empty clue; only the answer has to be
        // playable.
        QTest::newRow("an empty clue is kept") << QStringList{QStringLiteral("|кот")}
                                               << ClueList{{entry("", "КОТ")}, 0};
        QTest::newRow("nine letters fit") << QStringList{QStringLiteral("a|абвгдежзи")}
                                          << ClueList{{entry("a", "АБВГДЕЖЗИ")}, 0};
        // Ten lines fail, each for one reason, and only the last is kept, so skipped is 10.
        QTest::newRow("unplayable lines are left out")
            << QStringList{QString(),
                           QStringLiteral("no separator"),
                           QStringLiteral("empty answer|"),
                           QStringLiteral("ten letters|абвгдежзий"),
                           QStringLiteral("Ё|ёлка"),
                           QStringLiteral("hyphen|кто-то"),
                           QStringLiteral("space|ах ты"),
                           QStringLiteral("digit|д3"),
                           QStringLiteral("Latin|cat"),
                           QStringLiteral("trailing space|кот "),
                           QStringLiteral("Кошка|кот")}
            << ClueList{{entry("Кошка", "КОТ")}, 10};
    }
    void readList()
    {
        QFETCH(QStringList, lines);
        QFETCH(ClueList, expected);
        QCOMPARE(ReadClueList(lines), expected);
    }

    // Every entry comes once, and the list is empty after as many draws.
    void drawTakesEachEntryOnce()
    {
        // Twenty entries with different clues, 0 to 19, and the same answer.
        QList<ClueEntry> entries;
        for (int i = 0; i < 20; ++i)
            entries.append({QString::number(i), QStringLiteral("КОТ")});
        Random random(7);
        QStringList drawn;
        // The loop ends only because each DrawClue takes its entry out of the list.
        while (!entries.isEmpty())
            drawn << DrawClue(entries, random).clue;
        QCOMPARE(drawn.size(), 20);
        drawn.sort();
        // Twenty clues were drawn and twenty remain after duplicates are removed, so none came
        // twice.
        drawn.removeDuplicates();
        QCOMPARE(drawn.size(), 20);
    }

    // The capital letters fall into groups of three or four that share a digit, 1 to 9 and then 0;
    // Ё is in no group.
    void letterToDigit_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QChar>("digit");
        QTest::newRow("1") << QStringLiteral("АБВ") << QChar(u'1');
        QTest::newRow("2") << QStringLiteral("ГДЕ") << QChar(u'2');
        QTest::newRow("3") << QStringLiteral("ЖЗИ") << QChar(u'3');
        QTest::newRow("4") << QStringLiteral("ЙКЛМ") << QChar(u'4');
        QTest::newRow("5") << QStringLiteral("НОП") << QChar(u'5');
        QTest::newRow("6") << QStringLiteral("РСТ") << QChar(u'6');
        QTest::newRow("7") << QStringLiteral("УФХ") << QChar(u'7');
        QTest::newRow("8") << QStringLiteral("ЦЧШ") << QChar(u'8');
        QTest::newRow("9") << QStringLiteral("ЩЪЫЬ") << QChar(u'9');
        QTest::newRow("0") << QStringLiteral("ЭЮЯ") << QChar(u'0');
        // The digit column is not used for small letters; the test checks them against their
        // capitals instead, so а gives 1 and я gives 0.
        QTest::newRow("small letters") << QStringLiteral("ая") << QChar();
        // Ё, the hyphen, a digit, a space and a Latin A all give a null QChar.
        QTest::newRow("no digit") << QStringLiteral("Ё-5 A") << QChar();
    }
    void letterToDigit()
    {
        QFETCH(QString, letters);
        QFETCH(QChar, digit);
        for (QChar letter : letters) {
            if (letter.isLower())
                QCOMPARE(LetterToDigit(letter), LetterToDigit(letter.toUpper()));
            else
                QCOMPARE(LetterToDigit(letter), digit);
        }
    }

    void digitsOf()
    {
        // М gives 4, О 5, Р 6 and Е 2. Ё has no digit and becomes a space, so "ЁЖ" gives " 3".
        QCOMPARE(DigitsOf(QStringLiteral("МОРЕ")), QStringLiteral("4562"));
        QCOMPARE(DigitsOf(QStringLiteral("ЁЖ")), QStringLiteral(" 3"));
    }

    void ladder_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QList<int>>("levels");
        // The level of each question, the first being asked with nothing
        // answered yet; an answer lifts or drops the question after it.
        QTest::newRow("first question") << QList<bool>{} << QList<int>{1};
        // Eleven answers mean twelve questions, counting the first; the level climbs from 1 to 10
        // and then stays at 10.
        QTest::newRow("eleven right")
            << QList<bool>(11, true) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10};
        // After right, right, wrong, the fourth question starts again at 1, and the next right
        // answer lifts it to 2.
        QTest::newRow("wrong sends back to one")
            << QList<bool>{true, true, false, true} << QList<int>{1, 2, 3, 1, 2};
        QTest::newRow("wrong at the top") << QList<bool>{true, true, true, true, true, true, true, true, true, true,
                                                         false}
                                          << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 1};
    }
    void ladder()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, levels);
        int level = 0;
        bool lastRight = true;
        QList<int> seen;
        // Runs once more than there are answers, for the question asked after the last one;
        // lastRight starts true, so the first call gives 1.
        for (int i = 0; i <= answers.size(); ++i) {
            level = NextLevel(level, lastRight);
            seen << level;
            if (i < answers.size()) {
                lastRight = answers.at(i);
                if (!lastRight)
                    level = 0; // the wrong answer's own display drops the tree to 0
            }
        }
        QCOMPARE(seen, levels);
    }

    void nextLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("lastRight");
        QTest::addColumn<int>("next");
        QTest::newRow("first question") << 0 << true << 1;
        QTest::newRow("up one") << 4 << true << 5;
        QTest::newRow("up to the top") << 9 << true << 10;
        QTest::newRow("stays at the top") << 10 << true << 10;
        QTest::newRow("wrong from the middle") << 5 << false << 1;
        // A wrong answer sends the next question to 1, from the middle or the top; a right one
        // adds one, up to 10.
        QTest::newRow("wrong from the top") << 10 << false << 1;
    }
    void nextLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, lastRight);
        QFETCH(int, next);
        QCOMPARE(NextLevel(level, lastRight), next);
    }

    void tenRightScore55()
    {
        int level = 0;
        int total = 0;
        // Ten right answers climb from 1 to 10, and 1 + 2 + ... + 10 is 55.
        for (int i = 0; i < 10; ++i) {
            level = NextLevel(level, true);
            total += level;
        }
        QCOMPARE(ScoreText(total), QStringLiteral("55,000"));
        QCOMPARE(NextLevel(level, true), 10);
        QCOMPARE(ScoreText(0), QStringLiteral("0,000"));
    }

    void decoderEnd_data()
    {
        QTest::addColumn<int>("linesLeft");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("goesOn");
        // Two lines left go on and one ends; with 50 lines left, a total of 988 goes on, and 989
        // or more ends.
        QTest::newRow("two lines left") << 2 << 0 << true;
        QTest::newRow("one line left") << 1 << 0 << false;
        QTest::newRow("none left") << 0 << 0 << false;
        QTest::newRow("988") << 50 << 988 << true;
        QTest::newRow("989") << 50 << 989 << false;
        QTest::newRow("past 989") << 50 << 995 << false;
    }
    void decoderEnd()
    {
        QFETCH(int, linesLeft);
        QFETCH(int, total);
        QFETCH(bool, goesOn);
        QCOMPARE(DecoderGoesOn(linesLeft, total), goesOn);
    }

    void answerRow_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("left");
        // Each letter fewer moves the row 19 to the right, half the 38 between tiles: 8 + 19 × (9
        // − letters), so 3 letters give 122.
        QTest::newRow("9") << 9 << 8;
        QTest::newRow("8") << 8 << 27;
        QTest::newRow("7") << 7 << 46;
        QTest::newRow("6") << 6 << 65;
        QTest::newRow("5") << 5 << 84;
        QTest::newRow("4") << 4 << 103;
        QTest::newRow("3") << 3 << 122;
        // Centred like the others: (354 - 38 - 33) / 2 and (354 - 33) / 2.
        QTest::newRow("2") << 2 << 141;
        QTest::newRow("1") << 1 << 160;
    }
    void answerRow()
    {
        QFETCH(int, letters);
        QFETCH(int, left);
        QCOMPARE(AnswerRowLeft(letters), left);
    }

    void bars_data()
    {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("right");
        QTest::addColumn<ScoreBars>("bars");
        // Red is 354 × wrong / (wrong + right) and lime is 354 × right / (wrong + right), each
        // rounded down, with lime set flush right at 354 minus its width. One wrong in seven gives
        // red 50 and lime 303 from 51. With no verdict both are 0, and lime sits at 354.
        QTest::newRow("no verdict") << 0 << 0 << ScoreBars{0, 0, 354};
        QTest::newRow("one wrong, two right") << 1 << 2 << ScoreBars{118, 236, 118};
        QTest::newRow("one wrong, six right") << 1 << 6 << ScoreBars{50, 303, 51};
        QTest::newRow("three wrong, four right") << 3 << 4 << ScoreBars{151, 202, 152}; // 151.7, 202.3
        QTest::newRow("all right") << 0 << 5 << ScoreBars{0, 354, 0};
        QTest::newRow("all wrong") << 4 << 0 << ScoreBars{354, 0, 354};
    }
    void bars()
    {
        QFETCH(int, wrong);
        QFETCH(int, right);
        QFETCH(ScoreBars, bars);
        QCOMPARE(BarsFor(wrong, right), bars);
    }

    void vocabularyEnd_data()
    {
        QTest::addColumn<int>("linesLeft");
        QTest::addColumn<bool>("goesOn");
        // The vocabulary game goes on with three lines left and ends with two or fewer.
        QTest::newRow("three") << 3 << true;
        QTest::newRow("two") << 2 << false;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("none") << 0 << false;
    }
    void vocabularyEnd()
    {
        QFETCH(int, linesLeft);
        QFETCH(bool, goesOn);
        QCOMPARE(VocabularyGoesOn(linesLeft), goesOn);
    }
};

QTEST_MAIN(DecoderRulesTest)
#include "tst_decoderrules.moc"

// The forty-two questions quiz without its window: question files and the
// index, prizes by tries, the top level after lost questions, the end of the
// game, where an option stands in its row, the grid's colours and the
// bank's text and redraw.
#include "core/random.h"
#include "minigames/bank.h"
#include "minigames/questionfile.h"
#include "minigames/quiz.h"

#include <QSet>
#include <QTest>

using namespace voreravu;

namespace QTest {
// Prints a QuestionFile for a failed QCOMPARE as the problem number, the question text, each
// option and the right option, joined by '|'. QTest frees the returned buffer with delete[], so it
// is copied with qstrdup.
template <>
inline char *toString(const QuestionFile &f)
{
    QStringList parts{QStringLiteral("problem %1").arg(int(f.problem)), f.question.text};
    for (const QString &option : f.question.options)
        parts << option;
    parts << QString::number(f.question.rightOption);
    return qstrdup(parts.join(QLatin1Char('|')).toUtf8().constData());
}
template <>
inline char *toString(const CellColors &c)
{
    // Each colour is printed as six hex digits; rightJustified pads short numbers, so a text
    // colour of 0x000000 prints as "000000" and not "0".
    return qstrdup(QByteArray("fill #" + QByteArray::number(c.fill, 16).rightJustified(6, '0') + " text #"
                              + QByteArray::number(c.text, 16).rightJustified(6, '0'))
                       .constData());
}
template <>
inline char *toString(const BankFrame &f)
{
    // Prints a frame as its slot and symbol numbers, so a failing comparison of frames shows which
    // slot went wrong.
    return qstrdup(QByteArray("slot " + QByteArray::number(f.slot) + " shows " + QByteArray::number(f.symbol))
                       .constData());
}
} // namespace QTest

// These declarations let QTest::addColumn and QFETCH carry these types through the data rows
// below.
Q_DECLARE_METATYPE(voreravu::QuestionFile)
Q_DECLARE_METATYPE(voreravu::CellColors)
Q_DECLARE_METATYPE(voreravu::RowLook)

namespace {

// These seven options make up every valid question here. The longest, "Череповец", has nine
// characters, which is the longest option the parser still keeps.
const QStringList kOptions = {QStringLiteral("Москва"), QStringLiteral("Тверь"),     QStringLiteral("Орёл"),
                              QStringLiteral("Ухта"),   QStringLiteral("Череповец"), QStringLiteral("Ейск"),
                              QStringLiteral("Уфа")};

// The question goes on line one, the seven options on lines two to eight, and the right option's
// text on line nine. This makes nine lines in all, so mid(0, 8) leaves out exactly the right
// option.
QStringList questionLines(const QString &right, const QStringList &options = kOptions)
{
    return QStringList{QStringLiteral("Какой город стоит на реке Шексне?")} + options + QStringList{right};
}

// Builds the Question that the parser should return for questionLines with the same right option.
// Options are stored at indexes 0 to 6, while rightOption takes the row number: 1 and 7 are
// accepted, 0 and 8 are rejected.
Question question(int right)
{
    Question q;
    q.text = QStringLiteral("Какой город стоит на реке Шексне?");
    for (int i = 0; i < 7; ++i)
        q.options[size_t(i)] = kOptions.at(i);
    q.rightOption = right;
    return q;
}

// A rejected file is expected to carry a default Question beside its problem, so QCOMPARE also
// checks that nothing was half-filled.
QuestionFile rejected(QuestionFileProblem problem)
{
    return QuestionFile{Question{}, problem};
}

// A game past its loading, with the given question under way.
Quiz readyQuiz()
{
    Quiz quiz;
    // One name in the index is enough, because these tests hand questions in through startQuestion
    // and never draw a name.
    quiz.finishLoading({QStringLiteral("1.txt")});
    quiz.setState(QuizState::WaitingToStart);
    return quiz;
}

// The time is run right after the start because choose() returns Ignored while the time does not
// run (see triedRowIsClosed).
void ask(Quiz &quiz, int right = 5)
{
    quiz.startQuestion(question(right));
    quiz.runTime();
}

// Wrong clicks on the untried rows other than the right one; true when the
// question was lost on the way.
bool wrongClicks(Quiz &quiz, int clicks)
{
    // Row only moves upward and skips the right row and any tried row. For example, with the right
    // option at 5, four clicks try rows 1, 2, 3 and 4, and a fifth tries row 6. qFatal stops the
    // whole test run, not only the current function.
    int row = 1;
    for (int i = 0; i < clicks; ++i) {
        while (row == quiz.question().rightOption || quiz.wasTried(row))
            ++row;
        if (quiz.choose(row) != Quiz::Verdict::Wrong)
            qFatal("row %d was not judged wrong", row);
        // Once the answer is lost, no further time is run, so the caller decides what happens
        // next, such as lowerTopLevel.
        if (quiz.takeWrongAnswer())
            return true;
        // Choosing stops the time, and no row takes clicks until the answer is taken and the time
        // runs again.
        quiz.runTime();
    }
    return false;
}

// Loses the question under way; true while the game goes on.
bool loseQuestion(Quiz &quiz)
{
    ask(quiz);
    // Makes as many wrong clicks as quiz.level(). If these do not lose the question, the helper's
    // assumption about level() has broken, and the run is stopped.
    if (!wrongClicks(quiz, quiz.level()))
        qFatal("the question was not lost");
    // lowerTopLevel returns false once the game is over; the last part of
    // lostQuestionsLowerTheTopLevel shows this at top level 1.
    return quiz.lowerTopLevel();
}

// The bank after a right click following the given number of wrong ones.
int earned(Quiz &quiz, int wrongBefore)
{
    // The bank is sampled before the question, so the result is only this question's prize even
    // when earlier prizes are already banked. Amounts are in thousands, since BankText adds
    // ",000".
    const int before = quiz.bank();
    ask(quiz);
    wrongClicks(quiz, wrongBefore);
    if (quiz.choose(quiz.question().rightOption) != Quiz::Verdict::Right)
        qFatal("the right row was not judged right");
    quiz.takeRightAnswer();
    return quiz.bank() - before;
}

} // namespace

class QuizRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void questionFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QuestionFile>("expected");
        QTest::newRow("nine lines") << questionLines(QStringLiteral("5")) << QuestionFile{question(5)};
        QTest::newRow("lines after the ninth are ignored")
            << questionLines(QStringLiteral("7")) + QStringList{QStringLiteral("комментарий"), QString()}
            << QuestionFile{question(7)};
        QTest::newRow("right option 1") << questionLines(QStringLiteral("1")) << QuestionFile{question(1)};
        QTest::newRow("no lines") << QStringList() << rejected(QuestionFileProblem::TooFewLines);
        // Keeping only the first eight lines drops the right option's line.
        QTest::newRow("eight lines: no right option")
            << questionLines(QStringLiteral("5")).mid(0, 8) << rejected(QuestionFileProblem::TooFewLines);
        QStringList longOption = kOptions;
        longOption[2] = QStringLiteral("Петрозаводск");
        // "Петрозаводск" has twelve characters, three over the limit.
        QTest::newRow("an option of twelve characters")
            << questionLines(QStringLiteral("5"), longOption) << rejected(QuestionFileProblem::OptionTooLong);
        // "Кострома -" has ten characters only when the space and hyphen are counted, so the limit
        // counts every character, not just letters.
        longOption[2] = QStringLiteral("Кострома -");
        QTest::newRow("an option of ten characters")
            << questionLines(QStringLiteral("5"), longOption) << rejected(QuestionFileProblem::OptionTooLong);
        QStringList emptyOption = kOptions;
        emptyOption[6] = QString();
        QTest::newRow("an empty option")
            << questionLines(QStringLiteral("5"), emptyOption) << rejected(QuestionFileProblem::EmptyOption);
        // Each of these is rejected: 0 and 8 are out of range, there are spaces around the digit,
        // a leading zero, a trailing dot, an empty string, a word, and a digit from another
        // script. Only a bare ASCII digit from 1 to 7 is accepted.
        for (const char *right : {"0", "8", " 3", "3 ", "03", "3.", "", "три", "١"}) {
            QTest::addRow("right option \"%s\"", right)
                << questionLines(QString::fromUtf8(right)) << rejected(QuestionFileProblem::BadRightOption);
        }
    }
    void questionFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(QuestionFile, expected);
        // The whole QuestionFile is compared, so the problem and every parsed field must match.
        // The toString above makes a mismatch readable.
        QCOMPARE(ParseQuestionFile(lines), expected);
    }

    // Nine characters is the boundary just below the ten-character option rejected in
    // questionFile_data.
    void nineCharacterOptionIsKept()
    {
        QStringList options = kOptions;
        options[0] = QStringLiteral("Ростов-на");
        const QuestionFile file = ParseQuestionFile(questionLines(QStringLiteral("2"), options));
        QVERIFY(file.ok());
        QCOMPARE(file.question.options[0], QStringLiteral("Ростов-на"));
    }

    void questionIndexLeavesOutBlankLines()
    {
        // Blank lines are dropped wherever they stand, and the other names keep their order.
        QCOMPARE(ParseQuestionIndex({QStringLiteral("q01.txt"), QString(), QStringLiteral("q02.txt"), QString()}),
                 (QStringList{QStringLiteral("q01.txt"), QStringLiteral("q02.txt")}));
    }

    // A drawn name leaves the index, every copy of it, so it never comes back.
    void removedNameIsNeverDrawnAgain()
    {
        Quiz quiz;
        // "a.txt" is loaded twice, so the draws below show that a single removeName takes out both
        // copies.
        quiz.finishLoading({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("a.txt")});
        quiz.removeName(QStringLiteral("a.txt"));
        Random random(7);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(quiz.drawName(random), std::optional<QString>(QStringLiteral("b.txt")));
        quiz.removeName(QStringLiteral("b.txt"));
        // With no names left, drawName returns an empty optional rather than a name.
        QCOMPARE(quiz.drawName(random), std::optional<QString>());
    }

    // With the top level at 5: 10, 5, 3, 2 and 1 thousand by the try.
    void prizeByTries_data()
    {
        // Read from the rows, a try t at top level L earns the (5 − L + t)-th amount of 10, 5, 3,
        // 2, 1. For example, top level 4 on the first try gives the second amount, 5, and on the
        // fourth try gives the fifth amount, 1.
        QTest::addColumn<int>("lostQuestions");
        QTest::addColumn<int>("wrongBefore");
        QTest::addColumn<int>("prize");
        QTest::newRow("top 5, first try") << 0 << 0 << 10;
        QTest::newRow("top 5, second try") << 0 << 1 << 5;
        QTest::newRow("top 5, third try") << 0 << 2 << 3;
        QTest::newRow("top 5, fourth try") << 0 << 3 << 2;
        QTest::newRow("top 5, fifth try") << 0 << 4 << 1;
        QTest::newRow("top 4, first try") << 1 << 0 << 5;
        QTest::newRow("top 4, fourth try") << 1 << 3 << 1;
        QTest::newRow("top 2, first try") << 3 << 0 << 2;
        QTest::newRow("top 1, first try") << 4 << 0 << 1;
    }
    void prizeByTries()
    {
        QFETCH(int, lostQuestions);
        QFETCH(int, wrongBefore);
        QFETCH(int, prize);
        Quiz quiz = readyQuiz();
        // Each lost question lowers the top level by one step before the prize is earned.
        for (int i = 0; i < lostQuestions; ++i)
            QVERIFY(loseQuestion(quiz));
        QCOMPARE(quiz.topLevel(), 5 - lostQuestions);
        QCOMPARE(earned(quiz, wrongBefore), prize);
        // Questions lost before do not change the count, so one right answer gives question number
        // 1.
        QCOMPARE(quiz.questionNumber(), 1);
    }

    // 10 + 5 makes 15; a first-try answer then makes 25, shown as 25,000.
    void firstTryAddsTenToFifteen()
    {
        Quiz quiz = readyQuiz();
        earned(quiz, 0);
        earned(quiz, 1);
        QCOMPARE(quiz.bank(), 15);
        QCOMPARE(earned(quiz, 0), 10);
        QCOMPARE(quiz.bank(), 25);
        QCOMPARE(BankText(quiz.bank()), QStringLiteral("25,000"));
    }

    // Tries 2 to 5 are announced with their ordinal word.
    void attemptAnnouncements()
    {
        Quiz quiz = readyQuiz();
        ask(quiz);
        QStringList announced;
        for (int i = 0; i < 4; ++i) {
            wrongClicks(quiz, 1);
            // After each single wrong click, attempt() has moved on by one, from 2 up to 5.
            announced << AttemptAnnouncement(quiz.attempt());
        }
        QCOMPARE(announced, (QStringList{QStringLiteral("Вторая попытка."), QStringLiteral("Третья попытка."),
                                         QStringLiteral("Четвёртая попытка."), QStringLiteral("Пятая попытка.")}));
        // Index 1 holds the first try's word, so the names are indexed by the try number itself.
        QCOMPARE(AttemptNames()[1], QStringLiteral("Первая"));
    }

    // Each lost question costs a step of the top level, with its message;
    // the fifth ends the game.
    void lostQuestionsLowerTheTopLevel()
    {
        Quiz quiz = readyQuiz();
        const QStringList expected = {
            QStringLiteral("Ваш максимальный приз за каждый вопрос снижен до 5,000 руб."),
            QStringLiteral("Максимальный приз за каждый вопрос снова уменьшен. Теперь он составляет 3,000 руб."),
            QStringLiteral("Приз за верный ответ теперь равен 2,000 руб."),
            QStringLiteral("В случае неверного ответа на любой из последующих вопросов, ваша игра закончится."),
        };
        QStringList messages;
        QList<int> triesAllowed;
        for (int lost = 1; lost <= 4; ++lost) {
            // The top level is recorded before each loss, and it equals the number of wrong clicks
            // loseQuestion needs: 5, then 4, 3 and 2.
            triesAllowed << quiz.topLevel();
            QVERIFY(loseQuestion(quiz));
            // TopLevelMessage is given the lowered level (4, 3, 2, then 1), and the expected list
            // above pairs each level with its message.
            messages << TopLevelMessage(quiz.topLevel());
        }
        QCOMPARE(triesAllowed, (QList<int>{5, 4, 3, 2}));
        QCOMPARE(messages, expected);
        // Top level 1: one wrong click loses the question and the game.
        ask(quiz);
        QVERIFY(wrongClicks(quiz, 1));
        QVERIFY(!quiz.lowerTopLevel());
        QCOMPARE(quiz.topLevel(), 0);
        // At the game's end, both the top level and the question number are back at 0.
        QCOMPARE(quiz.questionNumber(), 0);
    }

    void fortySecondRightAnswerWins()
    {
        Quiz quiz = readyQuiz();
        for (int i = 0; i < 41; ++i)
            earned(quiz, 0);
        QVERIFY(!quiz.allAnswered());
        earned(quiz, 0);
        QVERIFY(quiz.allAnswered());
        // With 42 first-try answers worth 10 each, the bank reaches 420, the largest amount
        // bankText_data shows as "420,000".
        QCOMPARE(quiz.bank(), 420);
    }

    // A tried row takes no more clicks at this question; the others do, and
    // none does while the time does not run.
    void triedRowIsClosed()
    {
        Quiz quiz = readyQuiz();
        ask(quiz, 5);
        QCOMPARE(quiz.choose(2), Quiz::Verdict::Wrong);
        // Until the wrong answer is taken and the time runs again, even an untried row such as 3
        // is closed.
        QVERIFY(!quiz.isOpen(3));
        QCOMPARE(quiz.choose(3), Quiz::Verdict::Ignored);
        quiz.takeWrongAnswer();
        quiz.runTime();
        // Once the game goes on, row 2 stays closed for the rest of this question, while untried
        // rows take clicks again.
        QVERIFY(!quiz.isOpen(2));
        QCOMPARE(quiz.choose(2), Quiz::Verdict::Ignored);
        QVERIFY(quiz.isOpen(3));
        QCOMPARE(quiz.choose(5), Quiz::Verdict::Right);
        ask(quiz, 5);
        // A new question reopens every row, including the one that was tried before.
        QVERIFY(quiz.isOpen(2));
    }

    void optionStartColumn_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("columns");
        // The possible start columns run from 1 to 10 − length. For example, three characters give
        // 10 − 3 = 7 starts, and nine characters give only column 1.
        QTest::newRow("nine characters") << 9 << QList<int>{1};
        QTest::newRow("eight characters") << 8 << QList<int>{1, 2};
        QTest::newRow("three characters") << 3 << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("one character") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    // Over many draws every place the option fits in comes up, and no other.
    void optionStartColumn()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, columns);
        Random random(3);
        QSet<int> seen;
        // 500 draws from seed 3 are expected to reach every column. Comparing the sets checks both
        // that each column appears and that no column outside the range does.
        for (int i = 0; i < 500; ++i)
            seen.insert(OptionStartColumn(length, random));
        QCOMPARE(seen, QSet<int>(columns.begin(), columns.end()));
    }

    void placeOption()
    {
        const auto row = [](const QString &option, int start) {
            const std::array<QChar, kOptionCells> cells = PlaceOption(option, start);
            return QString(cells.data(), kOptionCells);
        };
        // The start column counts from 1, spaces pad both sides up to kOptionCells, and letters
        // are uppercased, including ё to Ё. In this case, column 3 leaves two spaces before the
        // five characters and two after them.
        QCOMPARE(row(QStringLiteral("ёж-ка"), 3), QStringLiteral("  ЁЖ-КА  "));
        // Digits and the inner space are kept as they are; starting at column 4, the six
        // characters fill the row to its end.
        QCOMPARE(row(QStringLiteral("Ту 154"), 4), QStringLiteral("   ТУ 154"));
        QCOMPARE(row(QStringLiteral("Череповец"), 1), QStringLiteral("ЧЕРЕПОВЕЦ"));
    }

    // Draws 0, 1 and 2 of 0..3 give the end picture, draw 3 the other one;
    // a victory shows the picture of its draw.
    void finalPictures()
    {
        Random random(5);
        // Replay starts from the same seed, so its below(4) calls match the draws LossPicture and
        // VictoryPicture make, one per call. The second loop goes on from where the first left
        // both generators.
        Random replay(5);
        for (int i = 0; i < 40; ++i) {
            const bool end = replay.below(4) < 3;
            const FinalPicture expected =
                end ? FinalPicture{QStringLiteral("end.png"), QStringLiteral("end.png"),
                                   QStringLiteral("Ошибка подключения. 125/1.")}
                    : FinalPicture{QStringLiteral("potracheno.png"), QStringLiteral("end.png"),
                                   QStringLiteral("Ошибка подключения. 125/0.")};
            // FinalPicture has no toString here, so QVERIFY with == is used instead of QCOMPARE.
            QVERIFY(LossPicture(random) == expected);
        }
        for (int i = 0; i < 40; ++i) {
            // The victory picture's file name carries the draw itself, 0 to 3, while the other two
            // fields stay the same.
            const FinalPicture expected{QStringLiteral("pobeda%1.png").arg(replay.below(4)),
                                        QStringLiteral("pobeda.png"), QStringLiteral("Ошибка подключения. 124/0.")};
            QVERIFY(VictoryPicture(random) == expected);
        }
    }

    void cellColors_data()
    {
        QTest::addColumn<QChar>("shown");
        QTest::addColumn<RowLook>("look");
        QTest::addColumn<CellColors>("expected");
        // Ж stands for any letter of the game. Ё, hyphen and space are the shown characters that
        // take the non-letter colours.
        const QChar letter(0x0416); // Ж
        const QChar yo(0x0401);     // Ё: no letter of the game
        const QChar hyphen('-');
        const QChar space(' ');
        QTest::newRow("letter") << letter << RowLook::Plain << CellColors{0xFFFFFF, 0x000000};
        QTest::newRow("Ё") << yo << RowLook::Plain << CellColors{0xC0C0C0, 0x808080};
        QTest::newRow("hyphen") << hyphen << RowLook::Plain << CellColors{0xC0C0C0, 0x808080};
        QTest::newRow("space") << space << RowLook::Plain << CellColors{0xC0C0C0, 0x808080};
        QTest::newRow("letter, hovered") << letter << RowLook::Hover << CellColors{0xE6FFFF, 0x000000};
        QTest::newRow("hyphen, hovered") << hyphen << RowLook::Hover << CellColors{0xE1E1E1, 0x808080};
        QTest::newRow("space, hovered") << space << RowLook::Hover << CellColors{0xE1E1E1, 0x808080};
        QTest::newRow("letter, clicked") << letter << RowLook::Clicked << CellColors{0xFF8000, 0x000000};
        // Hyphen and space share a fill under Hover and Clicked but differ in text colour under
        // Clicked. Under Wrong and Revealed they share the fill and differ in text colour again,
        // so both characters need their own rows.
        QTest::newRow("hyphen, clicked") << hyphen << RowLook::Clicked << CellColors{0xFFE7CE, 0x000000};
        QTest::newRow("space, clicked") << space << RowLook::Clicked << CellColors{0xFFE7CE, 0x808080};
        QTest::newRow("letter, right") << letter << RowLook::Right << CellColors{0x47DD22, 0xDDFFEE};
        // Under Right, Ё takes the non-letter fill but the same text colour as a letter.
        QTest::newRow("Ё, right") << yo << RowLook::Right << CellColors{0xC0C0C0, 0xDDFFEE};
        QTest::newRow("space, right") << space << RowLook::Right << CellColors{0xC0C0C0, 0x808080};
        QTest::newRow("letter, wrong") << letter << RowLook::Wrong << CellColors{0xDF0000, 0xFFE1E1};
        QTest::newRow("hyphen, wrong") << hyphen << RowLook::Wrong << CellColors{0xC0C0C0, 0xFFE1E1};
        QTest::newRow("space, wrong") << space << RowLook::Wrong << CellColors{0xC0C0C0, 0x808080};
        QTest::newRow("letter, revealed") << letter << RowLook::Revealed << CellColors{0x47DD22, 0xDDFFEE};
        QTest::newRow("hyphen, revealed") << hyphen << RowLook::Revealed << CellColors{0xC0C0C0, 0xDDFFEE};
        QTest::newRow("space, revealed") << space << RowLook::Revealed << CellColors{0xC0C0C0, 0x808080};
    }
    void cellColors()
    {
        QFETCH(QChar, shown);
        QFETCH(RowLook, look);
        QFETCH(CellColors, expected);
        QCOMPARE(OptionCellColors(shown, look), expected);
    }

    void bankText_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<QString>("text");
        // The bank is held in thousands, and BankText appends ",000" to it, so an empty bank shows
        // as "0,000".
        QTest::newRow("nothing") << 0 << QStringLiteral("0,000");
        QTest::newRow("15") << 15 << QStringLiteral("15,000");
        QTest::newRow("the largest") << 420 << QStringLiteral("420,000");
    }
    void bankText()
    {
        QFETCH(int, bank);
        QFETCH(QString, text);
        QCOMPARE(BankText(bank), text);
    }

    void initialBankSlots()
    {
        // There are seven slots. All of them start empty except the rightmost, slot 6, which
        // starts at symbol 0.
        const std::array<int, 7> expected = {kBankEmpty, kBankEmpty, kBankEmpty, kBankEmpty,
                                             kBankEmpty, kBankEmpty, 0};
        QVERIFY(InitialBankSlots() == expected);
    }

    void bankRoll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("order");    // the slots in the order they are redrawn
        QTest::addColumn<QList<int>>("rolls");    // rolled digits before each slot's own
        QTest::addColumn<QList<int>>("finals");   // what each of those slots ends on
        // Text is placed right-aligned, ending at slot 6, so "25,000" uses slots 1 to 6. Counting
        // positions from 1 on the left, the '2' at position 1 rolls 2 digits and the final '0' at
        // position 6 rolls 7. The comma rolls none and ends on kBankComma.
        QTest::newRow("25,000") << QStringLiteral("25,000") << QList<int>{6, 5, 4, 3, 2, 1}
                                << QList<int>{7, 6, 5, 0, 3, 2}
                                << QList<int>{0, 0, 0, kBankComma, 5, 2};
        QTest::newRow("420,000 fills slots 0 to 6")
            << QStringLiteral("420,000") << QList<int>{6, 5, 4, 3, 2, 1, 0} << QList<int>{8, 7, 6, 0, 4, 3, 2}
            << QList<int>{0, 0, 0, kBankComma, 0, 2, 4};
    }
    // Right to left: a digit at position p rolls p + 1 digits of 0..8 before
    // it shows; the comma shows at once.
    void bankRoll()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, order);
        QFETCH(QList<int>, rolls);
        QFETCH(QList<int>, finals);
        // The order, roll counts and final symbols do not depend on the seed; only the rolled
        // digits themselves come from it, and they are only checked to be between 0 and 8.
        Random random(11);
        const std::vector<BankFrame> frames = BankRollFrames(text, random);
        QList<int> seenOrder, seenRolls, seenFinals;
        for (size_t i = 0; i < frames.size(); ++i) {
            const BankFrame &frame = frames[i];
            // A frame is a slot's last when no frame follows it or the next frame belongs to
            // another slot. That last frame gives the slot's final symbol, and the frames before
            // it count as rolls.
            const bool last = i + 1 == frames.size() || frames[i + 1].slot != frame.slot;
            // A change of slot starts a new roll counter at 0, so a slot with a single frame, like
            // the comma, gets 0 rolls. A slot that came back later, not next to its earlier
            // frames, would be listed twice and fail the order check.
            if (seenOrder.isEmpty() || seenOrder.last() != frame.slot) {
                seenOrder << frame.slot;
                seenRolls << 0;
            }
            if (last) {
                seenFinals << frame.symbol;
            } else {
                ++seenRolls.last();
                QVERIFY2(frame.symbol >= 0 && frame.symbol <= 8, "a rolled digit is one of 0..8");
            }
        }
        QCOMPARE(seenOrder, order);
        QCOMPARE(seenRolls, rolls);
        QCOMPARE(seenFinals, finals);
    }
};

// QTEST_APPLESS_MAIN creates no application object before it runs the tests.
QTEST_APPLESS_MAIN(QuizRulesTest)
#include "tst_quizrules.moc"

// The decoder window as the player sees it: loading, the digit row, typing,
// verdicts, the ladder and its trees, the end, and every error text.
#include "core/timerstep.h"
#include "minigames/tform4.h"
#include "tests/minigames/cluelisttest.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"
#include "widgets/palette.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace voreravu;
using test::FakeServices;
using test::png;

namespace {

// Drives the decoder game window against a fake download service and a test clock, and checks what
// the player would see at each stage. Each test slot gets a fresh form from init and loses it in
// cleanup. serveAll must run before the form is shown, so that the background, the end picture,
// eleven tree pictures and the question list are all waiting. The fixture's helpers press keys and
// play questions, while m_clock->advance moves time in milliseconds and settle, whose result is
// always checked, lets pending timers finish. Pictures differ in colour or width, so the test can
// read which one is shown straight from the image.
const QString kListPath = QStringLiteral("deshifrovshik.txt");
const QString kBackgroundPath = QStringLiteral("decrypt/fon4.png");
const QString kEndPath = QStringLiteral("decrypt/end.png");
const QString kStartPrompt = QStringLiteral("Для начала игры нажмите пробел.");
const QString kContinuePrompt = QStringLiteral("Продолжение - пробел.");

// Gives the relative path for one ladder level, for example level 3 gives decrypt/tree3.png.
// serveAll serves levels 0 to 10 under these paths.
QString treePath(int level)
{
    return QStringLiteral("decrypt/tree%1.png").arg(level);
}

// The tree of level k is 10 + k pixels wide, so the picture shown tells its level.
int treeLevelOf(const QImage &image)
{
    // A null image gives -1, so a missing picture never matches a real level. For example, the
    // 20-pixel-wide picture reads as level 10.
    return image.isNull() ? -1 : image.width() - 10;
}

// n questions, all with the answer МОРЕ.
QStringList seaQuestions(int n)
{
    // Each line is in question|answer form with a lower-case answer, while the tests type upper
    // case; rightAnswer shows that such an answer still counts as right.
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("Вопрос %1|море").arg(i);
    return lines;
}

} // namespace

// The fixture supplies m_form, m_fake and m_clock, along with the tile, label and picture lookups
// and the key helpers used below.
class TForm4Test : public QObject, test::TypingGameFixture<TForm4>
{
    Q_OBJECT

    Shape *digitTile(int i) const { return child<Shape>(QStringLiteral("DigitTile%1").arg(i)); }
    TimerStep *timer(const char *name) const { return child<TimerStep>(QLatin1String(name)); }

    // The background and the end picture share the size 354×446 but not the colour, so pixel (0,0)
    // tells which one Image1 holds. Each tree is 10 + level pixels wide for treeLevelOf.
    void serveAll(const QStringList &lines)
    {
        m_fake->serve(kBackgroundPath, png(QSize(354, 446), Qt::darkBlue));
        m_fake->serve(kEndPath, png(QSize(354, 446), Qt::darkGreen));
        for (int level = 0; level <= 10; ++level)
            m_fake->serve(treePath(level), png(QSize(10 + level, 10), Qt::darkYellow));
        m_fake->serve(kListPath, test::listOf(lines));
    }

    // Keeps the fetch order, so repeated downloads show up as repeated levels. For example, the
    // address ending decrypt/tree10.png loses the prefix and the four characters ".png", which
    // leaves 10.
    QList<int> treesFetched() const
    {
        QList<int> levels;
        const QString prefix = QString::fromLatin1(FakeServices::kContentRoot) + QStringLiteral("decrypt/tree");
        for (const QString &address : m_fake->fetched()) {
            if (address.startsWith(prefix))
                levels << address.mid(prefix.size()).chopped(4).toInt();
        }
        return levels;
    }

private Q_SLOTS:
    // Runs before every slot, so no test sees another's form, timers or served files.
    void init() { createForm(); }
    void cleanup() { destroyForm(); }

    void firstShowingLoads()
    {
        serveAll(seaQuestions(3));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Дешифровщик"));
        QCOMPARE(m_form->size(), QSize(572, 446));
        QCOMPARE(label("Label1")->text(), QStringLiteral("Идёт загрузка..."));
        showAndLoad();
        QCOMPARE(picture("Image1")->image().pixelColor(0, 0), QColor(Qt::darkBlue));
        QVERIFY(!label("Label1")->isVisible());
        QCOMPARE(label("Label2")->text(), kStartPrompt);
        QVERIFY(label("Label2")->isVisible());
        QCOMPARE(treeLevelOf(picture("Image2")->image()), 0);
        QVERIFY(!label("Label8")->isVisible());
        QCOMPARE(label("Label5")->text(), QStringLiteral("0"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("0"));
        // The downloads are deleted once read.
        QVERIFY(!QFile::exists(m_fake->programFolder() + QStringLiteral("/text.txt")));
        QVERIFY(!QFile::exists(m_fake->programFolder() + QStringLiteral("/fon.png")));
        // Later showings load nothing again.
        m_form->hide();
        m_form->show();
        QVERIFY(m_clock->settle());
        // A count of 1 after the second showing proves that the list and tree 0 were not fetched
        // again.
        QCOMPARE(m_fake->fetchCount(kListPath), 1);
        QCOMPARE(m_fake->fetchCount(treePath(0)), 1);
    }

    // The hint shows after loading and goes three seconds later.
    void keyboardHint()
    {
        serveAll(seaQuestions(3));
        m_form->show();
        // At this point the hint has just appeared.
        m_clock->advance(100 + 500 + 200);
        QVERIFY(label("Label3")->isVisible());
        QCOMPARE(label("Label3")->text(), QStringLiteral("Используйте клавиатуру для ввода ответов. Esc - отмена."));
        // 2990 ms keeps the hint and 10 ms more hides it, which pins the three-second delay to the
        // millisecond.
        m_clock->advance(2990);
        QVERIFY(label("Label3")->isVisible());
        m_clock->advance(10);
        QVERIFY(!label("Label3")->isVisible());
    }

    // МОРЕ: М is 4, О 5, Р 6, Е 2; the answer row waits empty under it.
    void digitRow()
    {
        serveAll(seaQuestions(3));
        showAndLoad();
        space();
        // Space hides the prompt at once; the question text only comes after the timers settle.
        QVERIFY(!label("Label2")->isVisible());
        QVERIFY(m_clock->settle());
        QCOMPARE(label("Label2")->text().left(7), QStringLiteral("Вопрос "));
        QVERIFY(label("Label2")->isVisible());
        QCOMPARE(label("Label5")->text(), QStringLiteral("1"));
        const QStringList digits{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("2")};
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(digitTile(i)->isVisible());
            QCOMPARE(digitTile(i)->text(), digits.at(i - 1));
            QCOMPARE(digitTile(i)->brushColor(), kWhite);
            QCOMPARE(digitTile(i)->textColor(), kBlack);
            QVERIFY(answerTile(i)->isVisible());
            QCOMPARE(answerTile(i)->text(), QString());
            QCOMPARE(answerTile(i)->brushColor(), kSilver);
            QCOMPARE(answerTile(i)->x(), digitTile(i)->x());
            QVERIFY(answerTile(i)->y() > digitTile(i)->y());
        }
        // With a four-letter answer the fifth column stays hidden on both rows.
        QVERIFY(!digitTile(5)->isVisible());
        QVERIFY(!answerTile(5)->isVisible());
        // Tiles are 33 pixels wide and 38 apart, which leaves a 5-pixel gap.
        QCOMPARE(digitTile(2)->x() - digitTile(1)->x(), 38);
        QCOMPARE(digitTile(1)->size(), QSize(33, 33));
    }

    void typingAndEsc()
    {
        serveAll(seaQuestions(3));
        showAndLoad();
        space();
        QVERIFY(m_clock->settle());
        // Letters fill the answer row from the left, and a filled tile turns orange with peach
        // text.
        type(QStringLiteral("МО"));
        QCOMPARE(answerRow(4), QStringLiteral("МО"));
        QCOMPARE(answerTile(1)->brushColor(), kOrange);
        QCOMPARE(answerTile(1)->textColor(), kPeach);
        key(Qt::Key_Escape);
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(answerTile(i)->text(), QString());
            QCOMPARE(answerTile(i)->brushColor(), kSilver);
        }
        // The US layout types the same: V J H T are М О Р Е.
        for (int qtKey : {Qt::Key_V, Qt::Key_J, Qt::Key_H, Qt::Key_T})
            key(qtKey);
        QCOMPARE(answerRow(4), QStringLiteral("МОРЕ"));
        // Filling the last tile starts Timer4, and the verdict follows from it.
        QVERIFY(timer("Timer4")->isEnabled());
        // Past the last letter nothing is taken; Esc no longer clears.
        type(QStringLiteral("Д"));
        key(Qt::Key_Escape);
        QCOMPARE(answerRow(4), QStringLiteral("МОРЕ"));
        QVERIFY(m_clock->settle());
        // A score of 1 is shown as "1,000".
        QCOMPARE(label("Label7")->text(), QStringLiteral("1,000"));
    }

    void rightAnswer()
    {
        serveAll(seaQuestions(3));
        showAndLoad();
        play(QStringLiteral("МОРЕ"));
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(answerTile(i)->brushColor(), kRightGreen);
            QCOMPARE(answerTile(i)->textColor(), kMint);
        }
        QCOMPARE(label("Label2")->text(), kContinuePrompt);
        QCOMPARE(label("Label7")->text(), QStringLiteral("1,000"));
        // After the first right answer, tree 1 shows.
        QCOMPARE(treeLevelOf(picture("Image2")->image()), 1);
    }

    // The tiles turn red and, after a second, spell the right answer.
    void wrongAnswer()
    {
        serveAll(seaQuestions(3));
        showAndLoad();
        space();
        QVERIFY(m_clock->settle());
        type(QStringLiteral("ДОМА"));
        // At this moment the tiles are red but still hold the typed word.
        m_clock->advance(200 + 40 + 1234);
        QCOMPARE(answerTile(1)->brushColor(), kWrongRed);
        QCOMPARE(answerTile(1)->textColor(), kBlush);
        QCOMPARE(answerRow(4), QStringLiteral("ДОМА"));
        m_clock->advance(500);
        // 500 ms later the row is blank, and settling then writes the right answer into it, still
        // red.
        QCOMPARE(answerRow(4), QString());
        QVERIFY(m_clock->settle());
        QCOMPARE(answerRow(4), QStringLiteral("МОРЕ"));
        QCOMPARE(answerTile(4)->brushColor(), kWrongRed);
        QCOMPARE(label("Label2")->text(), kContinuePrompt);
        // A wrong answer scores nothing, so the total stays 0.
        QCOMPARE(label("Label7")->text(), QStringLiteral("0"));
    }

    // 1 + 2 + ... + 10 = 55; the eleventh right answer in a row is worth 10.
    void tenRightAnswers()
    {
        // Thirteen lines leave two unasked after eleven questions, so the game does not end here.
        serveAll(seaQuestions(13));
        showAndLoad();
        for (int i = 0; i < 10; ++i)
            play(QStringLiteral("МОРЕ"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("55,000"));
        play(QStringLiteral("МОРЕ"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("65,000"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("11"));
        // Tree 0 comes with loading, then each question fetches its own level. The eleventh
        // question fetches 10 again because the ladder stops at 10, which makes twelve fetches in
        // all.
        QCOMPARE(treesFetched(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
        QCOMPARE(treeLevelOf(picture("Image2")->image()), 10);
    }

    // The tree drops to 0 while the wrong answer still shows; the next
    // question is worth 1.
    void wrongAnswerDropsTheLadder()
    {
        serveAll(seaQuestions(6));
        showAndLoad();
        play(QStringLiteral("МОРЕ"));
        play(QStringLiteral("МОРЕ"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("3,000"));
        QCOMPARE(treeLevelOf(picture("Image2")->image()), 2);
        space();
        QVERIFY(m_clock->settle());
        // Starting the third question already shows tree 3, before any letter is typed.
        QCOMPARE(treeLevelOf(picture("Image2")->image()), 3);
        type(QStringLiteral("ДОМА"));
        m_clock->advance(200 + 40 + 1234 + 200);
        // Timer6 is still running, so the verdict sequence has not finished, yet the tree is
        // already back at 0.
        QVERIFY(timer("Timer6")->isEnabled());
        QCOMPARE(treeLevelOf(picture("Image2")->image()), 0);
        QVERIFY(m_clock->settle());
        play(QStringLiteral("МОРЕ"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("4,000"));
        // Levels 1, 2 and 3 are fetched for the three questions, 0 for the wrong answer and 1 for
        // the next question. The score is 1 + 2 + 0 + 1 = 4.
        QCOMPARE(treesFetched(), (QList<int>{0, 1, 2, 3, 0, 1}));
    }

    // With two lines left the game goes on; with one it ends, so the last
    // line is never asked.
    void endWithOneLineLeft()
    {
        serveAll({QStringLiteral("Первый|море"), QStringLiteral("Второй|море"), QStringLiteral("Третий|море")});
        showAndLoad();
        QStringList asked;
        play(QStringLiteral("МОРЕ"));
        asked << label("Label2")->text();
        // After one question two lines remain, so the end picture is not fetched yet.
        QCOMPARE(m_fake->fetchCount(kEndPath), 0);
        space();
        QVERIFY(m_clock->settle());
        asked << label("Label2")->text();
        type(QStringLiteral("ДОМА"));
        QVERIFY(m_clock->settle());
        // The wrong answer on the second question leaves one line, so the game ends and the end
        // picture replaces the background.
        QCOMPARE(m_fake->fetchCount(kEndPath), 1);
        QCOMPARE(picture("Image1")->image().pixelColor(0, 0), QColor(Qt::darkGreen));
        QVERIFY(!label("Label2")->isVisible());
        for (int i = 1; i <= 9; ++i) {
            QVERIFY(!digitTile(i)->isVisible());
            QVERIFY(!answerTile(i)->isVisible());
        }
        // No key does anything now.
        space();
        QVERIFY(m_clock->settle());
        // Space after the end starts no question, so the counter stays at 2.
        QCOMPARE(label("Label5")->text(), QStringLiteral("2"));
        Q_UNUSED(asked);
    }

    // 103 right answers make 985; after a wrong one, 1 + 2 make 988 and the
    // game goes on; after another wrong one, 1 makes 989 and it ends.
    void endAtTotal989()
    {
        // 110 lines keep the end from coming through running out of lines: 108 questions are
        // asked, which leaves 2.
        serveAll(seaQuestions(110));
        showAndLoad();
        for (int i = 0; i < 103; ++i)
            play(QStringLiteral("МОРЕ"));
        // The first ten right answers make 55, and the next 93 add 10 each, 930 in all, which
        // gives 985.
        QCOMPARE(label("Label7")->text(), QStringLiteral("985,000"));
        play(QStringLiteral("ДОМА"));
        play(QStringLiteral("МОРЕ"));
        play(QStringLiteral("МОРЕ"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("988,000"));
        QCOMPARE(m_fake->fetchCount(kEndPath), 0);
        play(QStringLiteral("ДОМА"));
        play(QStringLiteral("МОРЕ"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("989,000"));
        QCOMPARE(m_fake->fetchCount(kEndPath), 1);
        space();
        QVERIFY(m_clock->settle());
        // 103 + 1 + 2 + 1 + 1 = 108 questions were asked, and space adds none after the end.
        QCOMPARE(label("Label5")->text(), QStringLiteral("108"));
    }

    // Space while the list loads draws nothing; a showing meanwhile starts
    // no second loading.
    void spaceWhileLoading()
    {
        serveAll(seaQuestions(3));
        m_form->show();
        // At 100 ms loading is still under way, so this space is ignored.
        m_clock->advance(100);
        space();
        m_form->hide();
        m_form->show();
        m_clock->advance(500);
        space();
        QVERIFY(m_clock->settle());
        // Neither space started the game, and the hide and show in between fetched the list only
        // once.
        QCOMPARE(label("Label2")->text(), kStartPrompt);
        QCOMPARE(label("Label5")->text(), QStringLiteral("0"));
        QCOMPARE(m_fake->fetchCount(kListPath), 1);
        QVERIFY(!digitTile(1)->isVisible());
    }

    // Each row names the file that breaks and how it breaks. unreadable means the download
    // succeeds but leaves no file to read; otherwise the download itself fails. The row also gives
    // the label expected to carry the error. A broken tree reports on Label8, the others on
    // Label1.
    void loadingErrors_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("background") << kBackgroundPath << false << "Label1"
                                    << QStringLiteral("Ошибка подключения. 110/0.");
        QTest::newRow("background unreadable") << kBackgroundPath << true << "Label1"
                                               << QStringLiteral("Ошибка подключения. 110/0.");
        QTest::newRow("list") << kListPath << false << "Label1" << QStringLiteral("Ошибка подключения. 110/1.");
        QTest::newRow("list unreadable") << kListPath << true << "Label1"
                                         << QStringLiteral("Ошибка подключения. 110/1.");
        QTest::newRow("tree") << treePath(0) << false << "Label8" << QStringLiteral("Ошибка подключения. 111/0.");
    }
    void loadingErrors()
    {
        QFETCH(QString, broken);
        QFETCH(bool, unreadable);
        QFETCH(QString, label);
        QFETCH(QString, text);
        serveAll(seaQuestions(3));
        // leaveNoFile and failDownload cover the two ways a loading can fail.
        if (unreadable)
            m_fake->leaveNoFile(broken);
        else
            m_fake->failDownload(broken);
        showAndLoad();
        Label *shown = child<Label>(label);
        QCOMPARE(shown->text(), text);
        QVERIFY(shown->isVisible());
    }

    // A failed loading leaves the game where it was: the next showing loads
    // again and the game can start.
    void failedLoadingIsTriedAgain()
    {
        serveAll(seaQuestions(3));
        m_fake->failDownload(kListPath);
        showAndLoad();
        space();
        QVERIFY(m_clock->settle());
        // Space after a failed loading starts nothing.
        QCOMPARE(label("Label5")->text(), QStringLiteral("0"));
        // The list is served properly only now, so the next showing must load it again and show
        // the loading text first.
        m_fake->serve(kListPath, test::listOf(seaQuestions(3)));
        m_form->hide();
        m_form->show();
        QCOMPARE(label("Label1")->text(), QStringLiteral("Идёт загрузка..."));
        QVERIFY(m_clock->settle());
        QVERIFY(!label("Label1")->isVisible());
        QCOMPARE(label("Label2")->text(), kStartPrompt);
        play(QStringLiteral("МОРЕ"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("1,000"));
    }

    // Nothing in the list can be typed: the window says so and waits.
    void nothingPlayable()
    {
        // The four lines are unplayable in different ways: an answer with Ё, a line without a
        // separator, an empty line and a very long answer.
        serveAll({QStringLiteral("Дерево|ёлка"), QStringLiteral("без ответа"), QString(),
                  QStringLiteral("Слишком длинно|достопримечательность")});
        showAndLoad();
        QCOMPARE(label("Label1")->text(), QStringLiteral("В списке нет вопросов для игры."));
        QVERIFY(label("Label1")->isVisible());
        space();
        QVERIFY(m_clock->settle());
        // Space while the error shows starts no question.
        QCOMPARE(label("Label5")->text(), QStringLiteral("0"));
    }

    // Only playable lines are drawn: the line with Ё never comes.
    void unplayableLinesNeverDrawn()
    {
        // Only the two МОРЕ lines are playable, so after the first right answer one is left and
        // the game ends.
        serveAll({QStringLiteral("Дерево|ёлка"), QStringLiteral("Один|море"), QStringLiteral("Два|море")});
        showAndLoad();
        play(QStringLiteral("МОРЕ"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("1,000"));
        // One playable line is left: the game is over.
        QCOMPARE(m_fake->fetchCount(kEndPath), 1);
    }

    // The demo list, every answer right: 70 questions, the last never asked;
    // 1 + ... + 10 and then 59 × 10 make 645.
    void demoListPlaysToTheEnd()
    {
        // DEMO_SITE is supplied at build time; the list must hold exactly 70 lines for the totals
        // below to hold.
        const QStringList lines = test::demoLines(QStringLiteral(DEMO_SITE "/deshifrovshik.txt"));
        QCOMPARE(lines.size(), 70);
        serveAll(lines);
        showAndLoad();
        QStringList asked;
        playAllRight(lines, kEndPath, "Label2", asked);
        QCOMPARE(asked.size(), 69);
        // The count staying at 69 after removing duplicates proves that no question was asked
        // twice.
        asked.removeDuplicates();
        QCOMPARE(asked.size(), 69);
        QCOMPARE(label("Label7")->text(), QStringLiteral("645,000"));
        QCOMPARE(picture("Image1")->image().pixelColor(0, 0), QColor(Qt::darkGreen));
    }

    void endPictureError()
    {
        serveAll(seaQuestions(1));
        // Only the end picture fails, so loading succeeds and the failure shows once the game
        // reaches its end.
        m_fake->failDownload(kEndPath);
        showAndLoad();
        play(QStringLiteral("МОРЕ"));
        // A failed end picture is reported with the same text as a failed background, on Label1.
        QCOMPARE(label("Label1")->text(), QStringLiteral("Ошибка подключения. 110/0."));
        QVERIFY(label("Label1")->isVisible());
    }
};

QTEST_MAIN(TForm4Test)
#include "tst_tform4.moc"

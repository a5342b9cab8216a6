// The vocabulary window as the player sees it: loading, the centred answer
// row, typing, verdicts, the counters and the bar, the end, every error text.
#include "core/timerstep.h"
#include "minigames/tform5.h"
#include "tests/minigames/cluelisttest.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"
#include "widgets/palette.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTest>

using namespace voreravu;
using test::png;

namespace {

// The list is served under this name by serveAll, and fetchCount on it shows whether a later
// showing loads the list a second time.
const QString kListPath = QStringLiteral("slovarny_zapas.txt");
const QString kBackgroundPath = QStringLiteral("zapas/fon.png");
const QString kEndPath = QStringLiteral("zapas/end.png");
// Label1 shows this before the first draw; kContinuePrompt replaces it after each verdict while
// the game goes on.
const QString kStartPrompt = QStringLiteral("Для начала нажмите пробел.");
const QString kContinuePrompt = QStringLiteral("Для продолжения нажмите пробел.");

// n entries, all with the five-letter word ВОЛНА.
QStringList waveEntries(int n)
{
    // Each line is a clue, a bar, then the word in lower case; the tests type it in upper case,
    // and the clue text is what Label1 starts with once a word is drawn.
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("Определение %1|волна").arg(i);
    return lines;
}

} // namespace

// The fixture base supplies m_fake, m_form and m_clock, along with the lookups and key helpers
// (label, shape, picture, answerTile, answerRow, space, type, key, play, showAndLoad) that this
// class uses but does not declare.
class TForm5Test : public QObject, test::TypingGameFixture<TForm5>
{
    Q_OBJECT

    void serveAll(const QStringList &lines)
    {
        // Both pictures have the same size but different colours, so the colour of pixel (0, 0) in
        // Image1 tells which one is showing.
        m_fake->serve(kBackgroundPath, png(QSize(354, 446), Qt::darkBlue));
        m_fake->serve(kEndPath, png(QSize(354, 446), Qt::darkGreen));
        m_fake->serve(kListPath, test::listOf(lines));
    }

private Q_SLOTS:
    // Each test function gets a new form and a new fake, so served files, fetch counts and
    // counters never carry over.
    void init() { createForm(); }
    void cleanup() { destroyForm(); }

    void firstShowingLoads()
    {
        serveAll(waveEntries(4));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Словарный запас"));
        QCOMPARE(m_form->width(), 354);
        QVERIFY(!label("Label1")->isVisible());
        showAndLoad();
        QCOMPARE(picture("Image1")->image().pixelColor(0, 0), QColor(Qt::darkBlue));
        QCOMPARE(label("Label1")->text(), kStartPrompt);
        QVERIFY(label("Label1")->isVisible());
        QVERIFY(!label("Label2")->isVisible());
        QVERIFY(!label("Label3")->isVisible());
        QVERIFY(!shape("Shape1")->isVisible());
        QVERIFY(!shape("Shape2")->isVisible());
        // The loading must not leave a copy of the list as text.txt in the program folder.
        QVERIFY(!QFile::exists(m_fake->programFolder() + QStringLiteral("/text.txt")));
        // Hiding and showing again must not repeat the loading: the list fetch count stays at 1.
        m_form->hide();
        m_form->show();
        QVERIFY(m_clock->settle());
        QCOMPARE(m_fake->fetchCount(kListPath), 1);
    }

    // ВОЛНА: five tiles centred, the first at x = 84, the last at 236.
    void fiveLetterRow()
    {
        serveAll(waveEntries(4));
        showAndLoad();
        space();
        // Label1 hides as soon as Space is pressed and shows the clue only after the clock
        // settles.
        QVERIFY(!label("Label1")->isVisible());
        QVERIFY(m_clock->settle());
        QCOMPARE(label("Label1")->text().left(12), QStringLiteral("Определение "));
        QVERIFY(label("Label1")->isVisible());
        // The tiles are 33 wide with a step of 38, so five span 4 * 38 + 33 = 185, and (354 - 185)
        // / 2 rounds down to 84.
        const int lefts[] = {84, 122, 160, 198, 236};
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(answerTile(i)->isVisible());
            QCOMPARE(answerTile(i)->geometry(), QRect(lefts[i - 1], 368, 33, 33));
            QCOMPARE(answerTile(i)->brushColor(), kSilver);
            QCOMPARE(answerTile(i)->text(), QString());
        }
        // Only as many tiles as the word has letters are shown.
        QVERIFY(!answerTile(6)->isVisible());
    }

    // Each row is centred for its own length: nine tiles from x = 8, three
    // from x = 122. Three words of each length make four draws hold both.
    void rowFollowsTheLength()
    {
        serveAll({QStringLiteral("a|достояние"), QStringLiteral("b|кот"), QStringLiteral("c|достояние"),
                  QStringLiteral("d|кот"), QStringLiteral("e|достояние"), QStringLiteral("f|кот")});
        showAndLoad();
        QSet<int> lengths;
        for (int draw = 0; draw < 4; ++draw) {
            space();
            QVERIFY(m_clock->settle());
            int shown = 0;
            // This counts visible tiles from tile 1 upward, stopping at the first hidden one or at
            // nine.
            while (shown < 9 && answerTile(shown + 1)->isVisible())
                ++shown;
            QVERIFY2(shown == 3 || shown == 9, qPrintable(QString::number(shown)));
            // A nine-tile row spans 8 * 38 + 33 = 337, so (354 - 337) / 2 gives 8. A three-tile
            // row spans 109, so (354 - 109) / 2 gives 122.
            const int left = shown == 9 ? 8 : 122;
            QCOMPARE(answerTile(1)->x(), left);
            QCOMPARE(answerTile(shown)->x(), left + 38 * (shown - 1));
            lengths.insert(shown);
            // Extra letters past a full row are ignored, so this answers КОТ right and ДОСТОЯНИЕ
            // wrong; either verdict ends the draw before the next Space.
            type(QStringLiteral("КОТКОТКОТ"));
            QVERIFY(m_clock->settle());
        }
        // Both lengths must have appeared in the four draws.
        QCOMPARE(lengths.size(), 2);
    }

    void typingAndEsc()
    {
        serveAll(waveEntries(4));
        showAndLoad();
        space();
        QVERIFY(m_clock->settle());
        type(QStringLiteral("ВОЛ"));
        QCOMPARE(answerRow(5), QStringLiteral("ВОЛ"));
        // A typed tile turns orange with peach text, while empty tiles stay silver.
        QCOMPARE(answerTile(3)->brushColor(), kOrange);
        QCOMPARE(answerTile(3)->textColor(), kPeach);
        // Esc clears every typed letter and restores the silver fill.
        key(Qt::Key_Escape);
        QCOMPARE(answerRow(5), QString());
        QCOMPARE(answerTile(1)->brushColor(), kSilver);
        type(QStringLiteral("ВОЛНА"));
        // A sixth letter on a five-letter row is dropped.
        type(QStringLiteral("Я"));
        QCOMPARE(answerRow(5), QStringLiteral("ВОЛНА"));
        QVERIFY(m_clock->settle());
        QCOMPARE(answerTile(1)->brushColor(), kRightGreen);
        QCOMPARE(answerTile(5)->textColor(), kMint);
        // Label3 counts right answers and Label2 counts wrong ones; each stays hidden until its
        // count is first raised.
        QCOMPARE(label("Label3")->text(), QStringLiteral("1"));
        QVERIFY(label("Label3")->isVisible());
        QVERIFY(!label("Label2")->isVisible());
        QCOMPARE(label("Label1")->text(), kContinuePrompt);
    }

    void wrongAnswer()
    {
        serveAll(waveEntries(4));
        showAndLoad();
        space();
        QVERIFY(m_clock->settle());
        type(QStringLiteral("ВОЛНЫ"));
        // After 1461 ms the wrong word is still in the row, now red with blush text; 500 ms later
        // the row is empty, and after settling it shows the right word.
        m_clock->advance(300 + 50 + 1111);
        QCOMPARE(answerTile(1)->brushColor(), kWrongRed);
        QCOMPARE(answerTile(1)->textColor(), kBlush);
        QCOMPARE(answerRow(5), QStringLiteral("ВОЛНЫ"));
        m_clock->advance(500);
        QCOMPARE(answerRow(5), QString());
        QVERIFY(m_clock->settle());
        QCOMPARE(answerRow(5), QStringLiteral("ВОЛНА"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("1"));
        QVERIFY(label("Label2")->isVisible());
        QVERIFY(!label("Label3")->isVisible());
        QCOMPARE(label("Label2")->font().pixelSize(), 15);
        QVERIFY(label("Label2")->font().bold());
        QCOMPARE(label("Label2")->textColor(), kInk);
    }

    void bars_data()
    {
        QTest::addColumn<int>("rightAnswers");
        QTest::addColumn<QRect>("red");
        QTest::addColumn<QRect>("lime");
        QTest::newRow("one wrong, two right") << 2 << QRect(0, 0, 118, 10) << QRect(118, 0, 236, 10);
        // The red part takes 354 * wrong / total: 354 / 3 = 118 and 354 / 7 = 50 after rounding
        // down. The lime part takes 354 * 6 / 7 = 303, placed flush right at 354 - 303 = 51, so a
        // one-pixel gap can appear between the two.
        QTest::newRow("one wrong, six right") << 6 << QRect(0, 0, 50, 10) << QRect(51, 0, 303, 10);
    }
    // One wrong answer first, then the right ones.
    void bars()
    {
        QFETCH(int, rightAnswers);
        QFETCH(QRect, red);
        QFETCH(QRect, lime);
        // Four extra lines leave three after the last verdict, so the game is still running when
        // the bar is read.
        serveAll(waveEntries(rightAnswers + 4));
        showAndLoad();
        play(QStringLiteral("ВОЛНЫ"));
        // With one wrong answer and no right one, red spans the full width.
        QCOMPARE(shape("Shape1")->geometry(), QRect(0, 0, 354, 10));
        QVERIFY(shape("Shape1")->isVisible());
        for (int i = 0; i < rightAnswers; ++i)
            play(QStringLiteral("ВОЛНА"));
        QCOMPARE(shape("Shape1")->geometry(), red);
        QCOMPARE(shape("Shape2")->geometry(), lime);
        QVERIFY(shape("Shape2")->isVisible());
        QCOMPARE(shape("Shape1")->brushColor(), kBarRed);
        QCOMPARE(shape("Shape2")->brushColor(), kLime);
        QCOMPARE(label("Label3")->text(), QString::number(rightAnswers));
        QCOMPARE(label("Label2")->text(), QStringLiteral("1"));
    }

    // With three lines left after a verdict the game goes on; with two it
    // ends, so the last two lines are never asked.
    void endWithTwoLinesLeft()
    {
        serveAll(waveEntries(4));
        showAndLoad();
        play(QStringLiteral("ВОЛНА"));
        QCOMPARE(label("Label1")->text(), kContinuePrompt);
        // The end picture is fetched only when the game ends, not during loading.
        QCOMPARE(m_fake->fetchCount(kEndPath), 0);
        play(QStringLiteral("ВОЛНА"));
        QCOMPARE(m_fake->fetchCount(kEndPath), 1);
        QCOMPARE(picture("Image1")->image().pixelColor(0, 0), QColor(Qt::darkGreen));
        QVERIFY(!label("Label1")->isVisible());
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!answerTile(i)->isVisible());
        // The bar and counters stay; no key does anything now.
        QCOMPARE(label("Label3")->text(), QStringLiteral("2"));
        // After the end, Space starts no draw and shows no prompt.
        space();
        QVERIFY(m_clock->settle());
        QVERIFY(!label("Label1")->isVisible());
        QVERIFY(!answerTile(1)->isVisible());
    }

    void spaceWhileLoading()
    {
        serveAll(waveEntries(4));
        m_form->show();
        m_clock->advance(100);
        // Space pressed before the loading ends is not kept for later: after settling, the start
        // prompt stands and no tile is shown.
        space();
        m_form->hide();
        // Showing again during the loading does not fetch the list a second time.
        m_form->show();
        m_clock->advance(500);
        space();
        QVERIFY(m_clock->settle());
        QCOMPARE(label("Label1")->text(), kStartPrompt);
        QVERIFY(!answerTile(1)->isVisible());
        QCOMPARE(m_fake->fetchCount(kListPath), 1);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("text");
        // A download failure and a missing file give the same text for the same file.
        QTest::newRow("background") << kBackgroundPath << false << QStringLiteral("Ошибка подключения. 112/0.");
        QTest::newRow("background unreadable") << kBackgroundPath << true
                                               << QStringLiteral("Ошибка подключения. 112/0.");
        QTest::newRow("list") << kListPath << false << QStringLiteral("Ошибка подключения. 112/1.");
        QTest::newRow("list unreadable") << kListPath << true << QStringLiteral("Ошибка подключения. 112/1.");
    }
    void errors()
    {
        QFETCH(QString, broken);
        QFETCH(bool, unreadable);
        QFETCH(QString, text);
        serveAll(waveEntries(4));
        // Unreadable rows have the fake report no file; the other rows have the download fail.
        if (unreadable)
            m_fake->leaveNoFile(broken);
        else
            m_fake->failDownload(broken);
        showAndLoad();
        QCOMPARE(label("Label1")->text(), text);
        QVERIFY(label("Label1")->isVisible());
    }

    // Unlike a loading label that no longer reads "Идёт загрузка...", a failed
    // loading is tried again at the next showing.
    void failedLoadingIsTriedAgain()
    {
        serveAll(waveEntries(4));
        m_fake->failDownload(kBackgroundPath);
        showAndLoad();
        QCOMPARE(label("Label1")->text(), QStringLiteral("Ошибка подключения. 112/0."));
        // After a loading error, Space starts nothing.
        space();
        QVERIFY(m_clock->settle());
        QVERIFY(!answerTile(1)->isVisible());
        // With the background now served, the next showing fetches it a second time and reaches
        // the start prompt.
        m_fake->serve(kBackgroundPath, png(QSize(354, 446), Qt::darkBlue));
        m_form->hide();
        m_form->show();
        QVERIFY(m_clock->settle());
        QCOMPARE(m_fake->fetchCount(kBackgroundPath), 2);
        QCOMPARE(label("Label1")->text(), kStartPrompt);
        play(QStringLiteral("ВОЛНА"));
        QCOMPARE(label("Label3")->text(), QStringLiteral("1"));
    }

    void nothingPlayable()
    {
        // None of these lines yields a playable word: an entry with Ё, a line without a bar, an
        // empty line, and a hyphenated word.
        serveAll({QStringLiteral("Хвойное дерево|ёлка"), QStringLiteral("без слова"), QString(),
                  QStringLiteral("Через дефис|кое-что")});
        showAndLoad();
        QCOMPARE(label("Label1")->text(), QStringLiteral("В списке нет слов для игры."));
        QVERIFY(label("Label1")->isVisible());
        // With no playable word, Space draws nothing.
        space();
        QVERIFY(m_clock->settle());
        QVERIFY(!answerTile(1)->isVisible());
    }

    // The demo list, every word right: 68 entries, the last two never asked.
    void demoListPlaysToTheEnd()
    {
        const QStringList lines = test::demoLines(QStringLiteral(DEMO_SITE "/slovarny_zapas.txt"));
        QCOMPARE(lines.size(), 68);
        serveAll(lines);
        showAndLoad();
        QStringList asked;
        playAllRight(lines, kEndPath, "Label1", asked);
        QCOMPARE(asked.size(), 66);
        // The size stays 66 after removing duplicates, so no entry was asked twice.
        asked.removeDuplicates();
        QCOMPARE(asked.size(), 66);
        QCOMPARE(label("Label3")->text(), QStringLiteral("66"));
        QVERIFY(!label("Label2")->isVisible());
        // With no wrong answer, lime spans the full width.
        QCOMPARE(shape("Shape2")->geometry(), QRect(0, 0, 354, 10));
        QCOMPARE(picture("Image1")->image().pixelColor(0, 0), QColor(Qt::darkGreen));
    }

    void endPictureError()
    {
        // After the first verdict only one line is left, so the game ends at once and the end
        // picture is fetched; its failure shows its own error text in Label1.
        serveAll(waveEntries(2));
        m_fake->failDownload(kEndPath);
        showAndLoad();
        play(QStringLiteral("ВОЛНА"));
        QCOMPARE(label("Label1")->text(), QStringLiteral("Ошибка подключения. 114/0."));
        QVERIFY(label("Label1")->isVisible());
    }
};

QTEST_MAIN(TForm5Test)
#include "tst_tform5.moc"

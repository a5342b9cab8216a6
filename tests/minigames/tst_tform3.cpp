// The anagrams window, played through its keys, tile clicks and steps on a
// virtual clock against lists held in memory.
#include "core/timerstep.h"
#include "minigames/tform3.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"
#include "widgets/palette.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include <memory>

using namespace voreravu;
using test::FakeServices;
using test::StepClock;

namespace {

const QString kRoot = QString::fromLatin1(FakeServices::kContentRoot);
const QString kNextPrompt = QStringLiteral("Для продолжения нажмите пробел.");

// The four list paths, by difficulty.
const QStringList kLists{QStringLiteral("anagrams/6.txt"), QStringLiteral("anagrams/7.txt"),
                         QStringLiteral("anagrams/8.txt"), QStringLiteral("anagrams/9.txt")};

} // namespace

class TForm3Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<TForm3> m_form;
    std::unique_ptr<StepClock> m_clock;
    QDateTime m_now;

    Label *label(const char *name) const { return test::child<Label>(m_form.get(), QLatin1String(name)); }
    TimerStep *timer(const char *name) const { return test::child<TimerStep>(m_form.get(), QLatin1String(name)); }
    Shape *tile(int number) const
    {
        return test::child<Shape>(m_form.get(), QStringLiteral("Shape%1").arg(number));
    }
    static bool clickable(const Shape *shape) { return shape->cursor().shape() == Qt::PointingHandCursor; }

    // The tiles' letters, left to right, as far as the tiles are shown.
    QString tileLetters() const
    {
        QString letters;
        for (int i = 1; i <= 9; ++i) {
            if (tile(i)->isVisible())
                letters += tile(i)->text();
        }
        return letters;
    }

    // Each list holds the given lines, in Windows-1251.
    void serveLists(const QStringList &six, const QStringList &seven = {}, const QStringList &eight = {},
                    const QStringList &nine = {})
    {
        const QList<QStringList> contents{six, seven, eight, nine};
        for (int i = 0; i < 4; ++i)
            m_fake->serve(kLists[i], test::cp1251(contents[i].join(QLatin1Char('\n'))));
    }

    void press(Qt::Key key) { QTest::keyClick(m_form.get(), key); }

    // The wall clock moves on by whole seconds; the countdown sees each.
    void passSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            m_now = m_now.addSecs(1);
            m_fake->setNow(m_now);
            m_clock->advance(500);
        }
    }

    // The first showing and its intro, to the prompt for Space.
    void intro()
    {
        m_form->show();
        m_clock->advance(1100);
    }
    // Space, the loading and the draw, to a word on the tiles.
    void startWord()
    {
        press(Qt::Key_Space);
        m_clock->advance(1100);
    }

    // Clicks, for each letter of the text, the first clickable tile that
    // shows it.
    void spell(const QString &text)
    {
        for (const QChar letter : text) {
            bool found = false;
            for (int i = 1; i <= 9 && !found; ++i) {
                Shape *shape = tile(i);
                if (shape->isVisible() && clickable(shape) && shape->text() == QString(letter)) {
                    test::click(shape);
                    found = true;
                }
            }
            QVERIFY2(found, qPrintable(QStringLiteral("no clickable tile shows ") + letter));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeServices>();
        m_now = QDateTime(QDate(2018, 2, 11), QTime(19, 30, 5));
        m_fake->setNow(m_now);
        m_form = std::make_unique<TForm3>(m_fake->services());
        m_clock = std::make_unique<StepClock>(QList<QObject *>{m_form.get()});
    }

    void cleanup()
    {
        m_clock.reset();
        m_form.reset();
        m_fake.reset();
    }

    void introPlaysOncePerRun()
    {
        QVERIFY(!tile(1)->isVisible());
        m_form->show();
        m_clock->advance(300);
        // One more tile a tick.
        QCOMPARE(tileLetters().size(), 3);
        m_clock->advance(800);
        QCOMPARE(tileLetters(), QStringLiteral("АНАГРАММЫ"));
        QCOMPARE(tile(1)->brushColor(), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(tile(1)->textColor(), QColor(0xFF, 0xDE, 0xCE));
        QCOMPARE(label("Label11")->text(), QStringLiteral("Для начала игры нажмите пробел."));
        QVERIFY(!timer("Timer2")->isEnabled());
        // Seven blinks, then the prompt stays and the view rests.
        m_clock->advance(7000);
        QVERIFY(label("Label11")->isVisible());
        QCOMPARE(m_clock->running(), QStringList());

        m_form->hide();
        m_form->show();
        QVERIFY(!timer("Timer2")->isEnabled());
        QCOMPARE(tileLetters(), QStringLiteral("АНАГРАММЫ"));
        QCOMPARE(m_clock->running(), QStringList());
    }

    void modifiersAreNotLookedAt_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
        QTest::newRow("Alt") << int(Qt::AltModifier);
    }
    // Space and Esc act with Shift, Ctrl or Alt held as without.
    void modifiersAreNotLookedAt()
    {
        QFETCH(int, modifiers);
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        QTest::keyClick(m_form.get(), Qt::Key_Space, Qt::KeyboardModifiers(modifiers));
        m_clock->advance(1100);
        QCOMPARE(label("Label3")->text(), QStringLiteral("1"));
        spell(QStringLiteral("МА"));
        QTest::keyClick(m_form.get(), Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(label("Label12")->text(), QString());
    }

    // The longest words' list comes first; each local file is deleted.
    void listsLoadInTheOrderNineToSix()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        startWord();
        QCOMPARE(m_fake->fetched(), (QStringList{kRoot + kLists[3], kRoot + kLists[2], kRoot + kLists[1],
                                                 kRoot + kLists[0]}));
        QCOMPARE(QDir(m_fake->programFolder()).entryList(QDir::Files), QStringList());
        QCOMPARE(label("Label3")->text(), QStringLiteral("1"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("0"));
        QCOMPARE(label("Label10")->text(), QStringLiteral("60"));
        QCOMPARE(label("Label11")->text(), QStringLiteral("Кликайте по буквам, чтобы составить слово. "));
    }

    void loadFailure_data()
    {
        QTest::addColumn<int>("failing");  // index into kLists
        QTest::addColumn<int>("fetches");
        QTest::addColumn<QString>("text");
        QTest::newRow("9.txt") << 3 << 1 << "Ошибка подключения. 109/1.";
        QTest::newRow("8.txt") << 2 << 2 << "Ошибка подключения. 109/2.";
        QTest::newRow("6.txt") << 0 << 4 << "Ошибка подключения. 109/4.";
    }
    // The load stops at the failing list and says which; the counters stay
    // hidden, and the next Space loads everything again.
    void loadFailure()
    {
        QFETCH(int, failing);
        QFETCH(int, fetches);
        QFETCH(QString, text);
        serveLists({QStringLiteral("МАГНИТ")});
        m_fake->failDownload(kLists[failing]);
        intro();
        startWord();
        QCOMPARE(m_fake->fetched().size(), fetches);
        QCOMPARE(label("Label11")->text(), text);
        QVERIFY(label("Label11")->isVisible());
        QVERIFY(!label("Label3")->isVisible());
        QVERIFY(!timer("Timer5")->isEnabled());

        serveLists({QStringLiteral("МАГНИТ")});
        startWord();
        QCOMPARE(label("Label3")->text(), QStringLiteral("1"));
        QCOMPARE(m_fake->fetchCount(kLists[3]), 2);
    }

    // Entries that cannot be played are never drawn; with none left at
    // all the window says so instead of drawing forever.
    void unplayableEntriesAreNeverDrawn()
    {
        serveLists({QString(), QStringLiteral("ёлочка"), QStringLiteral("иван-чай"), QStringLiteral("кот ёж")},
                   {QStringLiteral("ПЕРЕПЕЛОЧКА")}, {QStringLiteral("магнит")});
        intro();
        startWord();
        QCOMPARE(label("Label10")->text(), QStringLiteral("120"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("0"));
        spell(QStringLiteral("МАГНИТ"));
        m_clock->advance(3000);
        QCOMPARE(label("Label7")->text(), QStringLiteral("1"));

        serveLists({QStringLiteral("ЁЖ")}, {QString()});
        startWord();
        QCOMPARE(label("Label11")->text(), QStringLiteral("В списках нет ни одного слова для игры."));
        QCOMPARE(label("Label3")->text(), QStringLiteral("1"));
        QCOMPARE(m_clock->running(), QStringList());
    }

    // 60 seconds for a word of the first list, 23 gone: the score grows by
    // exactly 37, counted up, and the time box empties.
    void correctWordAddsTheSecondsLeft()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        startWord();
        passSeconds(23);
        QCOMPARE(label("Label10")->text(), QStringLiteral("37"));
        spell(QStringLiteral("МАГНИТ"));
        m_clock->advance(3000);
        QCOMPARE(label("Label1")->text(), QStringLiteral("37"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("1"));
        QCOMPARE(label("Label9")->text(), QStringLiteral("0"));
        QCOMPARE(label("Label10")->text(), QString());
        QCOMPARE(tileLetters(), QStringLiteral("МАГНИТ"));
        QCOMPARE(tile(1)->brushColor(), QColor(0x47, 0xDD, 0x22));
        QCOMPARE(tile(1)->textColor(), QColor(0xDD, 0xFF, 0xEE));
        QCOMPARE(label("Label11")->text(), kNextPrompt);
    }

    // Once the intro's seven blinks are over, a verdict's prompt blinks
    // until Space; a hidden window's prompt waits, and blinks again when
    // the window shows.
    void hiddenWindowRests()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        m_clock->advance(7000);
        startWord();
        spell(QStringLiteral("МАГНИТ"));
        m_clock->advance(3000);
        QCOMPARE(m_clock->running(), QStringList{QStringLiteral("Timer3")});
        m_form->hide();
        QCOMPARE(m_clock->running(), QStringList());
        m_form->show();
        QCOMPARE(m_clock->running(), QStringList{QStringLiteral("Timer3")});
        m_clock->advance(20000);
        QCOMPARE(m_clock->running(), QStringList{QStringLiteral("Timer3")});
    }

    // The drawn word must be spelt, not another of the same letters.
    void anotherWordOfTheSameLettersIsWrong()
    {
        serveLists({}, {}, {QStringLiteral("АПЕЛЬСИН")});
        intro();
        startWord();
        spell(QStringLiteral("СПАНИЕЛЬ"));
        m_clock->advance(3000);
        QCOMPARE(label("Label9")->text(), QStringLiteral("1"));
        QCOMPARE(label("Label7")->text(), QStringLiteral("0"));
        QCOMPARE(label("Label1")->text(), QStringLiteral("0"));
        QCOMPARE(tileLetters(), QStringLiteral("АПЕЛЬСИН"));
        QCOMPARE(tile(8)->brushColor(), QColor(0xDF, 0x00, 0x00));
        QCOMPARE(tile(8)->textColor(), QColor(0xFF, 0xE1, 0xE1));
    }

    // Every Space loads the lists in full, so a word drawn once can come
    // again.
    void theSameWordCanComeAgain()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        for (int word = 1; word <= 2; ++word) {
            startWord();
            QCOMPARE(label("Label3")->text(), QString::number(word));
            spell(QStringLiteral("МАГНИТ"));
            m_clock->advance(3000);
            QCOMPARE(label("Label7")->text(), QString::number(word));
        }
        QCOMPARE(m_fake->fetchCount(kLists[0]), 2);
        QCOMPARE(label("Label1")->text(), QStringLiteral("120"));
    }

    void oneVerdictPerWord_data()
    {
        QTest::addColumn<bool>("timeRunsOutFirst");
        QTest::addColumn<bool>("escapeAfterwards");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("score");
        QTest::newRow("time out, then the last letter") << true << false << "0" << "1" << "0";
        QTest::newRow("time out, then Esc and the last letter") << true << true << "0" << "1" << "0";
        QTest::newRow("last letter, then the clock's second") << false << false << "1" << "0" << "1";
        QTest::newRow("last letter, then Esc before the check") << false << true << "1" << "0" << "1";
    }
    // Once the countdown has stopped or the last letter is in, clicks and
    // Esc wait for the one verdict; the count-up starts from a second.
    void oneVerdictPerWord()
    {
        QFETCH(bool, timeRunsOutFirst);
        QFETCH(bool, escapeAfterwards);
        QFETCH(QString, correct);
        QFETCH(QString, wrong);
        QFETCH(QString, score);
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        startWord();
        passSeconds(59);
        spell(QStringLiteral("МАГНИ"));
        if (timeRunsOutFirst) {
            passSeconds(1);
            QCOMPARE(label("Label10")->text(), QStringLiteral("0"));
            if (escapeAfterwards)
                press(Qt::Key_Escape);
            for (int i = 1; i <= 6; ++i) {
                if (tile(i)->text() == QStringLiteral("Т") && tile(i)->brushColor() == QColor(0xFF, 0x80, 0x00))
                    test::click(tile(i));
            }
        } else {
            spell(QStringLiteral("Т"));
            // Esc while the check is still to run.
            if (escapeAfterwards)
                press(Qt::Key_Escape);
            passSeconds(1);
            QCOMPARE(label("Label10")->text(), QStringLiteral("1"));
        }
        m_clock->advance(4000);
        QCOMPARE(label("Label7")->text(), correct);
        QCOMPARE(label("Label9")->text(), wrong);
        QCOMPARE(label("Label1")->text(), score);
        QCOMPARE(label("Label10")->text(), QString());
        QCOMPARE(label("Label11")->text(), kNextPrompt);
        m_clock->advance(5000);
        QCOMPARE(label("Label7")->text(), correct);
        QCOMPARE(label("Label9")->text(), wrong);
        QCOMPARE(label("Label1")->text(), score);
    }

    // A Space that comes while the lists load (the loading pauses let it
    // through) starts no second load and no second draw.
    void spaceDuringLoadingIsIgnored()
    {
        serveLists({QStringLiteral("МАГНИТ"), QStringLiteral("ПАРОХОД")});
        intro();
        press(Qt::Key_Space);
        QCoreApplication::postEvent(m_form.get(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
        m_clock->advance(1100);
        QCoreApplication::sendPostedEvents();
        m_clock->advance(3000);
        for (const QString &list : kLists)
            QCOMPARE(m_fake->fetchCount(list), 1);
        QCOMPARE(label("Label3")->text(), QStringLiteral("1"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("1"));
    }

    // The next word waits until the score has counted up: its time is not
    // counted into the score of the last one.
    void spaceWhileTheScoreCountsUpIsIgnored()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        startWord();
        spell(QStringLiteral("МАГНИТ"));
        // The verdict comes 30 + 2111 ms after the last letter; ten seconds
        // are counted up 10 ms later.
        m_clock->advance(2151);
        QCOMPARE(label("Label1")->text(), QStringLiteral("10"));
        press(Qt::Key_Space);
        m_clock->advance(3000);
        QCOMPARE(label("Label1")->text(), QStringLiteral("60"));
        QCOMPARE(label("Label3")->text(), QStringLiteral("1"));
        QCOMPARE(m_fake->fetchCount(kLists[0]), 1);
        startWord();
        QCOMPARE(label("Label3")->text(), QStringLiteral("2"));
        QCOMPARE(label("Label10")->text(), QStringLiteral("60"));
    }

    // Esc makes every tile of the word clickable again and empties the
    // bottom line; the countdown goes on.
    void escapeStartsTheWordAgain()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        startWord();
        spell(QStringLiteral("МА"));
        QCOMPARE(label("Label12")->text(), QStringLiteral("МА"));
        passSeconds(1);
        press(Qt::Key_Escape);
        QCOMPARE(label("Label12")->text(), QString());
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(clickable(tile(i)));
            QCOMPARE(tile(i)->brushColor(), QColor(0xFF, 0x80, 0x00));
        }
        QVERIFY(!tile(7)->isVisible());
        passSeconds(1);
        QCOMPARE(label("Label10")->text(), QStringLiteral("58"));
        spell(QStringLiteral("МАГНИТ"));
        m_clock->advance(3000);
        QCOMPARE(label("Label1")->text(), QStringLiteral("58"));
    }

    // The Esc hint comes 1253 ms after the word's first click, for 2000 ms,
    // and once per word.
    void escHintOncePerWord()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        startWord();
        spell(QStringLiteral("М"));
        QVERIFY(!label("Label11")->isVisible());
        m_clock->advance(1252);
        QVERIFY(!label("Label11")->isVisible());
        m_clock->advance(1);
        QCOMPARE(label("Label11")->text(), QStringLiteral("Для отмены нажмите Esc."));
        QVERIFY(label("Label11")->isVisible());
        m_clock->advance(2000);
        QVERIFY(!label("Label11")->isVisible());
        press(Qt::Key_Escape);
        spell(QStringLiteral("М"));
        for (int step = 0; step < 40; ++step) {
            m_clock->advance(100);
            QVERIFY(!label("Label11")->isVisible());
        }
    }

    // A word complete before the hint's time waits for its verdict with no
    // hint to press Esc, which it would not take.
    void noEscHintForACompleteWord()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        startWord();
        spell(QStringLiteral("МАГНИТ"));
        for (int step = 0; step < 21; ++step) {
            m_clock->advance(100);
            QVERIFY(!label("Label11")->isVisible());
        }
    }

    // Many countdown steps within one second of the wall clock take one
    // second; the steps count for nothing on their own.
    void countdownFollowsTheWallClock()
    {
        serveLists({QStringLiteral("МАГНИТ")});
        intro();
        startWord();
        m_clock->advance(5000);
        QCOMPARE(label("Label10")->text(), QStringLiteral("60"));
        m_fake->setNow(m_now.addSecs(1));
        m_clock->advance(5000);
        QCOMPARE(label("Label10")->text(), QStringLiteral("59"));
    }
};

QTEST_MAIN(TForm3Test)
#include "tst_tform3.moc"

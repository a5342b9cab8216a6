// The connection's values: channel.txt, the random nick, the status words,
// and the connection animation's first stage.
#include "live/liveconnection.h"
#include "tests/support/printers.h"

#include "core/utilities.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace voreravu;

// Registering these types lets the data functions put them in columns and lets QFETCH read them
// back out of each row.
Q_DECLARE_METATYPE(voreravu::LiveChannelSettings)
Q_DECLARE_METATYPE(voreravu::StatusWordEffect)

class LiveConnectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // From the file's text as the fetch step splits it into lines.
    void channelFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LiveChannelSettings>("expected");
        QTest::newRow("host and channel") << QStringLiteral("irc.example.org\r\n#vorerav\r\n")
                                          << LiveChannelSettings{"irc.example.org", "#vorerav"};
        QTest::newRow("one line: empty channel") << QStringLiteral("irc.example.org\r\n")
                                                 << LiveChannelSettings{"irc.example.org", ""};
        QTest::newRow("one line without a break") << QStringLiteral("10.0.0.7")
                                                  << LiveChannelSettings{"10.0.0.7", ""};
        // An empty text gives no lines at all, so both fields keep their default values.
        QTest::newRow("empty file") << QString() << LiveChannelSettings{};
        // An empty first line still takes the host's place, so the channel is read from the second
        // line and is not moved up to the host.
        QTest::newRow("empty first line") << QStringLiteral("\n#vorerav\n") << LiveChannelSettings{"", "#vorerav"};
        QTest::newRow("a third line is ignored") << QStringLiteral("host\n#chan\nmore\n")
                                                 << LiveChannelSettings{"host", "#chan"};
        // Nothing is trimmed: leading and trailing blanks stay in both fields.
        QTest::newRow("blanks are kept") << QStringLiteral(" host \n #chan ")
                                         << LiveChannelSettings{" host ", " #chan "};
    }
    void channelFile()
    {
        QFETCH(QString, text);
        QFETCH(LiveChannelSettings, expected);
        // The parser is given the list of lines from SplitLines, not the raw text, so the
        // line-break handling checked by these rows is shared between the splitter and the parser.
        QCOMPARE(parseChannelFile(SplitLines(text)), expected);
    }

    // "Zevazu" and five digits, the digits being the next five draws of
    // random.below(10), in order.
    void nickIsFiveDrawnDigits()
    {
        const QRegularExpression form(QStringLiteral("^Zevazu[0-9]{5}$"));
        QSet<QString> nicks;
        for (quint64 seed = 0; seed < 200; ++seed) {
            // Two generators with the same seed: one is used by randomLiveNick, and the other
            // replays the same draws to build the expected nick. This checks that the five digits
            // come from the first five below(10) draws, in that order.
            Random random(seed);
            Random replay(seed);
            QString expected = QStringLiteral("Zevazu");
            for (int i = 0; i < 5; ++i)
                expected += QString::number(replay.below(10));
            const QString nick = randomLiveNick(random);
            QVERIFY2(form.match(nick).hasMatch(), qPrintable(nick));
            QCOMPARE(nick, expected);
            nicks.insert(nick);
        }
        // This check fails if the nick ignores its seed. Five digits allow 100000 nicks, so out of
        // 200 seeds only a few may collide.
        QVERIFY(nicks.size() > 190);
    }

    void statusWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<StatusWordEffect>("expected");
        QTest::newRow("ожидание") << QStringLiteral("ожидание")
                                  << StatusWordEffect{QStringLiteral("Игра скоро начнётся!"), LinksPanelChange::None};
        QTest::newRow("идёт") << QStringLiteral("идёт")
                              << StatusWordEffect{QStringLiteral("Игра в самом разгаре!"),
                                                  LinksPanelChange::MoveAwayAndHide};
        QTest::newRow("закончилась") << QStringLiteral("закончилась")
                                     << StatusWordEffect{QStringLiteral("Игра завершена."),
                                                         LinksPanelChange::NextGameHeading};
        // Matching is exact: a word that differs in case, uses е for ё, or has a trailing blank
        // gives the default StatusWordEffect, just as empty or unknown text does.
        QTest::newRow("capital first letter") << QStringLiteral("Ожидание") << StatusWordEffect{};
        QTest::newRow("all capitals") << QStringLiteral("ИДЁТ") << StatusWordEffect{};
        QTest::newRow("е for ё") << QStringLiteral("идет") << StatusWordEffect{};
        QTest::newRow("a blank after") << QStringLiteral("идёт ") << StatusWordEffect{};
        QTest::newRow("empty") << QString() << StatusWordEffect{};
        QTest::newRow("other text") << QStringLiteral("перерыв") << StatusWordEffect{};
    }
    void statusWord()
    {
        QFETCH(QString, word);
        QFETCH(StatusWordEffect, expected);
        QCOMPARE(statusWordEffect(word), expected);
    }

    void linksPanelValues()
    {
        // These values are pinned here so that a change to either constant shows up in this test.
        QCOMPARE(kLinksPanelAwayLeft, 365);
        QCOMPARE(kNextGameHeading, QStringLiteral("Перед следующей игрой:"));
    }

    void interval_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("next");
        QTest::newRow("400 -> 390") << 400 << 390;
        QTest::newRow("50 -> 40") << 50 << 40;
        QTest::newRow("41 -> 31") << 41 << 31;
        // 40 - 10 would give 30, which is below the floor, so the result is held at 31.
        QTest::newRow("40 -> 31, not 30") << 40 << 31;
        QTest::newRow("31 stays") << 31 << 31;
    }
    void interval()
    {
        QFETCH(int, interval);
        QFETCH(int, next);
        QCOMPARE(nextAnimationInterval(interval), next);
    }

    // From 400 ms, the 37th tick reaches the floor: 400 - 37 x 10 = 30,
    // held at 31.
    void intervalFromTheStart()
    {
        int interval = kAnimationFirstIntervalMs;
        QCOMPARE(interval, 400);
        for (int tick = 1; tick <= 36; ++tick)
            interval = nextAnimationInterval(interval);
        QCOMPARE(interval, 40);
        // This is the 37th tick: 40 falls to the floor of 31 rather than to 30.
        interval = nextAnimationInterval(interval);
        QCOMPARE(interval, 31);
        // A hundred more ticks check that the floor holds once it is reached.
        for (int tick = 0; tick < 100; ++tick)
            interval = nextAnimationInterval(interval);
        QCOMPARE(interval, 31);
    }

    // a = random.below(4) drawn first, then b = random.below(count);
    // min(a + b, 15) segments flip. Replayed from a second source of the
    // same seed, tick after tick, as the first stage's counts run.
    void segmentFlips_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::newRow("seed 1") << quint64(1);
        QTest::newRow("seed 99") << quint64(99);
        QTest::newRow("seed 123456789") << quint64(123456789);
    }
    void segmentFlips()
    {
        QFETCH(quint64, seed);
        Random random(seed);
        Random replay(seed);
        // Each pass makes exactly two replay draws, a and then b. If segmentFlipCount drew them in
        // another order, or a different number of times, the two streams would drift apart and the
        // later comparisons would fail.
        for (int count = 1; count < 100; ++count) {
            const int a = replay.below(4);
            const int b = replay.below(count);
            // For example, with a = 3 and b = 14, the sum of 17 is capped at 15.
            QCOMPARE(segmentFlipCount(count, random), std::min(a + b, 15));
        }
    }

    // At count 1, b is always 0: 0 to 3 segments, each of them coming up;
    // late counts reach the cap of 15 and never pass it.
    void segmentFlipRange()
    {
        QSet<int> early;
        QSet<int> late;
        for (quint64 seed = 0; seed < 400; ++seed) {
            // The same generator serves both calls, so the count-99 result uses the draws that
            // come after the count-1 ones.
            Random random(seed);
            early.insert(segmentFlipCount(1, random));
            late.insert(segmentFlipCount(99, random));
        }
        // below(1) can only give 0, so at count 1 the result equals a. Across 400 seeds, each
        // value from 0 to 3 is expected to appear.
        QCOMPARE(early, (QSet<int>{0, 1, 2, 3}));
        QVERIFY(late.contains(15));
        // A maximum of exactly 15 shows that the cap is reached and never exceeded.
        QVERIFY(*std::max_element(late.cbegin(), late.cend()) == 15);
        QVERIFY(*std::min_element(late.cbegin(), late.cend()) >= 0);
    }
};

// The tests here create no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(LiveConnectionTest)
#include "tst_liveconnection.moc"

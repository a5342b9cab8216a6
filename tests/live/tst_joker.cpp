// The joker: the permutation draw, the joker step's counts and what each
// shows, and the joker pictures' loader.
#include "live/joker.h"
#include "tests/support/printers.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace voreravu;

Q_DECLARE_METATYPE(voreravu::JokerFrame)
Q_DECLARE_METATYPE(voreravu::JokerPictureKey)

class JokerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyDrawIsAPermutation()
    {
        const JokerPermutation identity{0, 1, 2, 3, 4, 5};
        for (quint64 seed = 0; seed < 2000; ++seed) {
            Random random(seed);
            JokerPermutation p = drawJokerPermutation(random);
            std::sort(p.begin(), p.end());
            QCOMPARE(p, identity);
        }
    }

    // Over many seeds all 6! = 720 orders come up: no slot is tied to a
    // variant and no order is left out.
    void everyOrderComesUp()
    {
        QSet<int> orders;
        for (quint64 seed = 0; seed < 20000; ++seed) {
            Random random(seed);
            int order = 0;
            for (int variant : drawJokerPermutation(random))
                order = order * 10 + variant;
            orders.insert(order);
        }
        QCOMPARE(orders.size(), 720);
    }

    // The draw read plainly: one random.below(6) after another, each kept
    // when no earlier slot of this draw holds it. A second random source of
    // the same seed replays it; the draw must take exactly the same numbers,
    // so a following draw from both sources agrees as well.
    void drawTakesVariantsInTurn()
    {
        for (quint64 seed : {1u, 7u, 42u, 1000u, 65535u}) {
            Random random(seed);
            Random replay(seed);
            for (int pass = 0; pass < 3; ++pass) {
                JokerPermutation expected{};
                QList<int> taken;
                for (int slot = 0; slot < 6; ++slot) {
                    int v = replay.below(6);
                    while (taken.contains(v))
                        v = replay.below(6);
                    taken << v;
                    expected[size_t(slot)] = v;
                }
                QCOMPARE(drawJokerPermutation(random), expected);
            }
        }
    }

    void nextCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("next");
        QTest::newRow("0 -> 1") << 0 << 1;
        QTest::newRow("1 -> 2") << 1 << 2;
        QTest::newRow("6 -> 7") << 6 << 7;
        QTest::newRow("17 -> 18") << 17 << 18;
        QTest::newRow("18 -> 19 becomes 1") << 18 << 1;
    }
    void nextCount()
    {
        QFETCH(int, count);
        QFETCH(int, next);
        QCOMPARE(nextJokerCount(count), next);
    }

    // A TimerStep's n-th tick sees the count the add-one rule reaches from
    // 0 after n - 1 ticks.
    void countAtTickFollowsTheAdvance()
    {
        int count = 0;
        for (int tick = 1; tick <= 200; ++tick) {
            QCOMPARE(jokerCountAtTick(tick), count);
            count = nextJokerCount(count);
        }
    }

    void frame_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<JokerFrame>("expected");
        QTest::newRow("count 0: set up the panel") << 0 << JokerFrame{true, false, 0};
        QTest::newRow("count 1: new permutation, slot 1") << 1 << JokerFrame{false, true, 1};
        QTest::newRow("count 2: slot 2") << 2 << JokerFrame{false, false, 2};
        QTest::newRow("count 6: slot 6") << 6 << JokerFrame{false, false, 6};
        QTest::newRow("count 7: nothing") << 7 << JokerFrame{};
        QTest::newRow("count 18: nothing") << 18 << JokerFrame{};
    }
    void frame()
    {
        QFETCH(int, count);
        QFETCH(JokerFrame, expected);
        QCOMPARE(jokerFrame(count), expected);
    }

    // Over a TimerStep's ticks: set up once, then a new permutation every
    // 18 ticks (ticks 2, 20, 38, ...), each followed by slots 1 to 6.
    void ticksShowSlotsInCycles()
    {
        QList<int> permutations;
        QList<int> slotsShown;
        int setUps = 0;
        for (int tick = 1; tick <= 38; ++tick) {
            const JokerFrame f = jokerFrame(jokerCountAtTick(tick));
            setUps += f.setUpPanel ? 1 : 0;
            if (f.newPermutation)
                permutations << tick;
            if (f.slot != 0)
                slotsShown << f.slot;
        }
        QCOMPARE(setUps, 1);
        QCOMPARE(permutations, (QList<int>{2, 20, 38}));
        QCOMPARE(slotsShown, (QList<int>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1}));
    }

    // The loader from its start at 9 until the tick whose count is 65: the
    // 36 pictures position 1..6 x variant 0..5, each once, in that order.
    void picturesLoaderCounts()
    {
        QList<int> expected;
        for (int position = 1; position <= 6; ++position)
            for (int variant = 0; variant <= 5; ++variant)
                expected << position * 10 + variant;
        QList<int> counts;
        int count = kJokerPicturesFirstCount;
        while (counts.size() < 1000) {
            count = nextJokerPictureCount(count);
            counts << count;
            if (count == kJokerPicturesLastCount)
                break;
        }
        QCOMPARE(counts, expected);
    }

    void pictures_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<JokerPictureKey>("key");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("first") << 10 << JokerPictureKey{1, 0} << QStringLiteral("j_letters/joker10.png")
                               << QStringLiteral("Ошибка 197/10. Повторите попытку позднее.");
        QTest::newRow("position 3 variant 4") << 34 << JokerPictureKey{3, 4} << QStringLiteral("j_letters/joker34.png")
                                              << QStringLiteral("Ошибка 197/34. Повторите попытку позднее.");
        QTest::newRow("last") << 65 << JokerPictureKey{6, 5} << QStringLiteral("j_letters/joker65.png")
                              << QStringLiteral("Ошибка 197/65. Повторите попытку позднее.");
    }
    void pictures()
    {
        QFETCH(int, count);
        QFETCH(JokerPictureKey, key);
        QFETCH(QString, path);
        QFETCH(QString, error);
        QCOMPARE(jokerPictureKey(count), key);
        QCOMPARE(jokerPicturePath(count), path);
        QCOMPARE(jokerPictureError(count), error);
    }
};

QTEST_GUILESS_MAIN(JokerTest)
#include "tst_joker.moc"

// The row of answer tiles: the typed word, Esc, and the check and verdict
// sequences, tile by tile on a step's virtual clock.
#include "core/timerstep.h"
#include "minigames/answertiles.h"
#include "minigames/stepscript.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"
#include "widgets/palette.h"

#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace voreravu;

namespace {

// Typed КИТ for the answer КОТ.
const QString kAnswer = QStringLiteral("КОТ");
// Differs from the answer only in the middle letter, so the wrong sequence shows the typed И give
// way to the answer's О.
const QString kTyped = QStringLiteral("КИТ");

// A tile as "fill letter": O orange, S silver, W white, G green, R red, "_"
// for no letter; "-" for a hidden tile.
QString tileText(const Shape *tile)
{
    // A hidden tile is reported as "-" whatever its colours.
    if (tile->isHidden())
        return QStringLiteral("-");
    // A fill counts only when brush and pen both have that colour; any other mix shows as "?". An
    // orange tile with К is "OК", and an empty silver one is "S_".
    const QList<std::pair<QColor, QString>> fills{{kOrange, QStringLiteral("O")}, {kSilver, QStringLiteral("S")},
                                                  {kWhite, QStringLiteral("W")},  {kRightGreen, QStringLiteral("G")},
                                                  {kWrongRed, QStringLiteral("R")}};
    QString fill = QStringLiteral("?");
    for (const auto &[color, code] : fills) {
        if (tile->brushColor() == color && tile->penColor() == color)
            fill = code;
    }
    return fill + (tile->text().isEmpty() ? QStringLiteral("_") : tile->text());
}

} // namespace

// Tiles are found by object name among m_parent's children, so each test starts with a fresh row
// and ends by removing it.
class AnswerTilesTest : public QObject
{
    Q_OBJECT

    QWidget m_parent;
    std::unique_ptr<AnswerTiles> m_tiles;

    // Tiles are named from AnswerTile1, so i counts from 1.
    Shape *tile(int i) const { return test::require<Shape>(&m_parent, QStringLiteral("AnswerTile%1").arg(i)); }

    // Tiles 1 to 4.
    QString row() const
    {
        // Four tiles are enough: the answer has three letters, and tile 4 shows that tiles past
        // the word stay hidden.
        QStringList tiles;
        for (int i = 1; i <= 4; ++i)
            tiles << tileText(tile(i));
        return tiles.join(QLatin1Char(' '));
    }

    void typeWord(AnswerEntry &entry, const QString &word)
    {
        // Each letter becomes its key code and goes through the entry, and the entry's report is
        // handed to showPress so the tiles follow it.
        for (QChar letter : word)
            m_tiles->showPress(entry, entry.press(LetterToKey(letter)));
    }

private Q_SLOTS:
    // Runs before each test and builds a new row of tiles at left 8 and top 316.
    void init() { m_tiles = std::make_unique<AnswerTiles>(&m_parent, 8, 316); }
    void cleanup()
    {
        m_tiles.reset();
        // The Shapes left under m_parent are deleted so that the next test's name lookups find
        // only its own tiles.
        qDeleteAll(m_parent.findChildren<Shape *>());
    }

    // Nine tiles, 33 wide and 38 apart, all hidden at first; moveRow shifts only the row's left
    // edge, so tile 9 sits at 122 + 304.
    void rowOfNine()
    {
        for (int i = 1; i <= 9; ++i) {
            QCOMPARE(tile(i)->geometry(), QRect(8 + 38 * (i - 1), 316, 33, 33));
            QVERIFY(tile(i)->isHidden());
        }
        m_tiles->moveRow(122);
        QCOMPARE(tile(1)->geometry(), QRect(122, 316, 33, 33));
        QCOMPARE(tile(9)->geometry(), QRect(122 + 38 * 8, 316, 33, 33));
    }

    void typingAndEsc()
    {
        AnswerEntry entry(AnswerEntry::kGuessing);
        entry.setAnswer(kAnswer);
        typeWord(entry, kTyped.left(2));
        // Two typed letters show two orange tiles with peach letters, while the third tile stays
        // hidden.
        QCOMPARE(row(), QStringLiteral("OК OИ - -"));
        QCOMPARE(tile(1)->textColor(), kPeach);
        m_tiles->showPress(entry, entry.press(kKeyEscape));
        // Esc shows the answer's three tiles empty in silver, with black as the letter colour;
        // hide() then hides them all.
        QCOMPARE(row(), QStringLiteral("S_ S_ S_ -"));
        QCOMPARE(tile(3)->textColor(), kBlack);
        m_tiles->hide();
        QCOMPARE(row(), QStringLiteral("- - - -"));
    }

    // The step fires at 100 ms with the typed word on its tiles.
    void sequences_data()
    {
        // Times are absolute on the step's clock, and each row is what the tiles show at that
        // time. Empty starts 30 ms after the step, at 130; checking and right start at 100, and
        // each then turns one tile every 10 ms. Wrong turns all tiles red at once, empties them at
        // 600, and from 1100 shows the answer's letters one every 10 ms.
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QColor>("letterColor");
        QTest::newRow("empty, the first 30 ms in")
            << "empty" << QList<int>{129, 130, 139, 140, 150}
            << QStringList{"OК OИ OТ -", "S_ OИ OТ -", "S_ OИ OТ -", "S_ S_ OТ -", "S_ S_ S_ -"} << kBlack;
        QTest::newRow("checking") << "checking" << QList<int>{99, 100, 109, 110, 120}
                                  << QStringList{"OК OИ OТ -", "WК OИ OТ -", "WК OИ OТ -", "WК WИ OТ -", "WК WИ WТ -"}
                                  << kBlack;
        QTest::newRow("right") << "right" << QList<int>{99, 100, 109, 110, 120}
                               << QStringList{"OК OИ OТ -", "GК OИ OТ -", "GК OИ OТ -", "GК GИ OТ -", "GК GИ GТ -"}
                               << kMint;
        QTest::newRow("wrong") << "wrong" << QList<int>{99, 100, 599, 600, 1099, 1100, 1109, 1110, 1120}
                               << QStringList{"OК OИ OТ -", "RК RИ RТ -", "RК RИ RТ -", "R_ R_ R_ -", "R_ R_ R_ -",
                                              "RК R_ R_ -", "RК R_ R_ -", "RК RО R_ -", "RК RО RТ -"}
                               << kBlush;
    }
    void sequences()
    {
        QFETCH(QString, sequence);
        QFETCH(QList<int>, times);
        QFETCH(QStringList, rows);
        QFETCH(QColor, letterColor);
        AnswerEntry entry(AnswerEntry::kGuessing);
        entry.setAnswer(kAnswer);
        typeWord(entry, kTyped);

        QObject root;
        TimerStep *step = new TimerStep(100, &root);
        std::unique_ptr<StepScript> script;
        // first reads script through the reference, so it uses the StepScript that the assignment
        // below stores.
        const std::function<void()> first = [&] {
            if (sequence == QLatin1String("empty"))
                m_tiles->queueEmpty(*script, kAnswer, 30);
            else if (sequence == QLatin1String("checking"))
                m_tiles->queueChecking(*script, kAnswer);
            else if (sequence == QLatin1String("right"))
                m_tiles->queueRight(*script, kAnswer);
            else
                m_tiles->showWrong(*script, kAnswer);
        };
        script = std::make_unique<StepScript>(step, first);
        test::StepClock clock({&root});
        step->start();
        for (qsizetype i = 0; i < times.size(); ++i) {
            // Advances by the gap from the current time, so each listed time is reached exactly.
            clock.advance(int(times.at(i) - clock.now()));
            QCOMPARE(row(), rows.at(i));
        }
        // After the last listed time, the row must not change any more.
        QVERIFY(clock.settle());
        QCOMPARE(row(), rows.last());
        // The letter colour is checked on the answer's three tiles once the sequence has ended.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(tile(i)->textColor(), letterColor);
    }
};

QTEST_MAIN(AnswerTilesTest)
#include "tst_answertiles.moc"

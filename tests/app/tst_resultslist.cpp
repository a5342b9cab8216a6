// The finished-games list: its lines read into entries, and where the
// slots go.
#include "app/resultslist.h"
#include "tests/support/printers.h"

#include <QTest>

using namespace voreravu;

// Registers the entry vector with Qt's meta-type system, which QTest needs in order to hold it in
// a data column and fetch it.
Q_DECLARE_METATYPE(std::vector<voreravu::ResultsListEntry>)

class ResultsListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows pin parseResultsList's rules: four '|' fields per line with any further ones
    // dropped; the first line with fewer fields ends the list, discarding itself and every line
    // after it; an empty line counts as short; and at most seven entries are kept.
    void parse_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::vector<ResultsListEntry>>("expected");
        const ResultsListEntry game1{QStringLiteral("Игра №1"), QStringLiteral("11 февраля 2018"),
                                     QStringLiteral("short1.txt"), QStringLiteral("entire1.txt")};
        const ResultsListEntry game2{QStringLiteral("Игра №2"), QStringLiteral("18 февраля 2018"),
                                     QStringLiteral("short2.txt"), QStringLiteral("entire2.txt")};
        const QString line1 = QStringLiteral("Игра №1|11 февраля 2018|short1.txt|entire1.txt");
        const QString line2 = QStringLiteral("Игра №2|18 февраля 2018|short2.txt|entire2.txt");
        QTest::newRow("no lines") << QStringList() << std::vector<ResultsListEntry>();
        QTest::newRow("two games") << QStringList{line1, line2} << std::vector{game1, game2};
        QTest::newRow("a fifth field is ignored") << QStringList{line1 + QStringLiteral("|more")}
                                                  << std::vector{game1};
        QTest::newRow("a short line ends the list") << QStringList{line1, QStringLiteral("B|2|s.txt"), line2}
                                                    << std::vector{game1};
        QTest::newRow("a short first line leaves nothing") << QStringList{QStringLiteral("Игра №1|11 февраля"), line2}
                                                           << std::vector<ResultsListEntry>();
        QTest::newRow("an empty line is short") << QStringList{QString(), line1} << std::vector<ResultsListEntry>();
        // Three separators give four empty fields, which still make a full entry.
        QTest::newRow("empty fields count") << QStringList{QStringLiteral("|||")}
                                            << std::vector{ResultsListEntry{}};
        QStringList nine;
        for (int i = 0; i < 9; ++i)
            nine << line1;
        // Nine identical lines yield seven copies of the first entry.
        QTest::newRow("at most seven") << nine << std::vector<ResultsListEntry>(7, game1);
    }
    void parse()
    {
        QFETCH(QStringList, lines);
        QFETCH(std::vector<ResultsListEntry>, expected);
        QCOMPARE(parseResultsList(lines), expected);
    }

    void firstSlotTop_data()
    {
        // Each expected top is height / 2 minus 28.5 per line (20.5 + 8), cut toward zero; for a
        // height of 100 and 7 lines that is −149.5, which becomes −149 rather than −150.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("top");
        QTest::newRow("one line") << 527 << 1 << 235;   // 263.5 - 20.5 - 8 = 235
        QTest::newRow("three lines") << 527 << 3 << 178; // 263.5 - 61.5 - 24
        QTest::newRow("seven lines") << 527 << 7 << 64;  // 263.5 - 143.5 - 56
        QTest::newRow("half pixel truncated") << 526 << 2 << 206; // 263 - 41 - 16
        QTest::newRow("negative truncates toward zero") << 100 << 7 << -149; // 50 - 143.5 - 56 = -149.5
    }
    void firstSlotTop()
    {
        QFETCH(int, height);
        QFETCH(int, count);
        QFETCH(int, top);
        // firstResultSlotTop takes the window height and the number of entries and returns where
        // the first slot's top goes.
        QCOMPARE(firstResultSlotTop(height, count), top);
    }
};

QTEST_MAIN(ResultsListTest)
#include "tst_resultslist.moc"
